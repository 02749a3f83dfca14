// Text labels: alignment inside the rectangle, vertical centring, word wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "platform/gl/Font.h"

using namespace tv;
using namespace tv::gl;

namespace {

// Opens one font for each test and lays text out at a fixed size of 32 pixels. A skip in SetUp
// also keeps the test body from running, so the tests can use the font without checking it.
class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        if (!font.open(findFontFile(true))) GTEST_SKIP() << "no DejaVu font on this machine";
    }
    std::vector<PlacedGlyph> lay(std::string_view text, Rect r, TextAlign a) {
        std::vector<PlacedGlyph> out;
        layoutText(font, text, kPx, r, a, out);
        return out;
    }
    // The right edge of the last glyph placed: its pen plus its advance. The list must not be
    // empty, and the result is the text's edge only when all of it is on one line.
    float right(const std::vector<PlacedGlyph>& g) { return g.back().pen.x + font.advance(g.back().codepoint, kPx); }
    static constexpr int kPx = 32;
    Font font;
};

TEST_F(TextLayout, AlignsEachLineInsideTheRectangle) {
    // Spans x from 100 to 700, so the three alignments are checked against 100, 400 and 700.
    const Rect r{100, 100, 600, 80};
    const auto left = lay("Level 12", r, TextAlign::Left);
    const auto centre = lay("Level 12", r, TextAlign::Center);
    const auto rightAligned = lay("Level 12", r, TextAlign::Right);
    ASSERT_EQ(left.size(), 8u);
    EXPECT_NEAR(left.front().pen.x, 100, 0.5f);
    EXPECT_NEAR(right(rightAligned), 700, 1.0f);
    EXPECT_NEAR((centre.front().pen.x + right(centre)) * 0.5f, 400, 1.0f);
    EXPECT_LT(right(left), 400);  // short text: nothing wraps
    for (const auto& g : centre) EXPECT_EQ(g.pen.y, centre.front().pen.y);
}

TEST_F(TextLayout, CentresTheBlockVerticallyWhateverTheLineCount) {
    // Its middle is at y = 200, and it is wide enough that only the line feeds break the text.
    const Rect r{0, 0, 2000, 400};
    const auto one = lay("COINS", r, TextAlign::Center);
    const auto three = lay("A\nB\nC", r, TextAlign::Center);
    ASSERT_EQ(three.size(), 3u);
    // The middle line of three sits where a single line does.
    EXPECT_EQ(three[1].pen.y, one.front().pen.y);
    // Pen y grows upwards, so an earlier line has the larger value and both differences are
    // positive.
    EXPECT_NEAR(three[0].pen.y - three[1].pen.y, font.lineHeight(kPx), 1.0f);
    EXPECT_NEAR(three[1].pen.y - three[2].pen.y, font.lineHeight(kPx), 1.0f);
    // A capital's middle is near the rectangle's middle.
    EXPECT_NEAR(one.front().pen.y + 0.36f * kPx, 200, 0.12f * kPx);
}

TEST_F(TextLayout, WrapsAtSpacesWhenWiderThanTheRectangle) {
    const std::string text = "Watch a video to earn coins";
    const auto wide = lay(text, {0, 0, 4000, 100}, TextAlign::Left);
    const Rect narrow{0, 0, 220, 300};
    const auto wrapped = lay(text, narrow, TextAlign::Left);
    // Glyphs of one line share exactly the same pen y, so the number of different values is the
    // number of lines.
    std::set<float> baselines;
    for (const auto& g : wrapped) baselines.insert(g.pen.y);
    EXPECT_EQ(std::set<float>{wide.front().pen.y}.size(), 1u);
    EXPECT_GE(baselines.size(), 3u);
    // The text has 27 characters; on three lines, for example, two spaces go and 25 glyphs remain.
    EXPECT_EQ(wrapped.size(), text.size() - (baselines.size() - 1));  // the breaking spaces are dropped
    for (size_t i = 0; i < wrapped.size(); ++i) {
        // The rectangle starts at x = 0, so its width is also its right edge.
        EXPECT_LE(wrapped[i].pen.x + font.advance(wrapped[i].codepoint, kPx), narrow.w + 0.5f);
        EXPECT_GE(wrapped[i].pen.x, 0);
    }
    // Each line starts at the left edge with a letter.
    for (float y : baselines) {
        // Glyphs come in text order, so the first one found on a baseline is the one that begins
        // that line.
        auto first = std::find_if(wrapped.begin(), wrapped.end(), [&](const PlacedGlyph& g) { return g.pen.y == y; });
        EXPECT_NEAR(first->pen.x, 0, 0.5f);
        EXPECT_NE(first->codepoint, uint32_t(' '));
    }
}

TEST_F(TextLayout, AWordWiderThanTheRectangleStaysWhole) {
    // There is no space to break at, so all 15 letters stay on one line and run over the 50
    // pixels.
    const auto g = lay("Congratulations", {0, 0, 50, 100}, TextAlign::Center);
    ASSERT_EQ(g.size(), 15u);
    for (const auto& p : g) EXPECT_EQ(p.pen.y, g.front().pen.y);
}

TEST(Utf8, DecodesMultiByteCharactersAndReplacesBrokenOnes) {
    // C3 A9 gives 3 * 64 + 0x29 = 0xE9, a two-byte character; E2 82 AC is a three-byte one.
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE2\x82\xAC"), (std::vector<uint32_t>{'a', 0xE9, 0x20AC}));
    // A sequence cut off by the end of the text gives one replacement character, without reading
    // past the end.
    EXPECT_EQ(decodeUtf8("x\xC3"), (std::vector<uint32_t>{'x', 0xFFFD}));
    // FF can't begin a character; it is replaced alone and the z after it survives.
    EXPECT_EQ(decodeUtf8("\xFFz"), (std::vector<uint32_t>{0xFFFD, 'z'}));
}

}  // namespace

// Shaping: the font's kerning pulls "AV" together, and a letter with its accent is one glyph of the
// font, not a missing-glyph box.
TEST_F(TextLayout, ShapingKernsPairsAndFindsAccentedAndCyrillicLetters) {
    const auto a = lay("A", {0, 0, 600, 80}, TextAlign::Left), av = lay("AV", {0, 0, 600, 80}, TextAlign::Left);
    ASSERT_EQ(av.size(), 2u);
    EXPECT_LT(av[1].pen.x - av[0].pen.x, font.advance('A', kPx) - 0.5f) << "AV is kerned";
    // Kerning moves the pen only; the glyph chosen for the A stays the same.
    EXPECT_EQ(a[0].glyph, av[0].glyph);
    // Glyph 0 is what a font shows for a character it lacks.
    for (const auto& g : lay("ÄÉÑÇĞŞİŁŻÊЁЖЯ", {0, 0, 2000, 80}, TextAlign::Left)) EXPECT_NE(g.glyph, 0u) << g.codepoint;
}

// Every translation the game ships shows in the game's fonts: no letter of any catalogue is missing.
TEST_F(TextLayout, TheFontsHaveEveryLetterOfEveryLanguage) {
    Font regular;
    ASSERT_TRUE(regular.open(findFontFile(false)));
    std::ifstream linguas(std::string(TOVREL_SOURCE_DIR) + "/po/LINGUAS");
    std::string lang;
    int texts = 0;
    while (linguas >> lang) {
        std::ifstream po(std::string(TOVREL_SOURCE_DIR) + "/po/" + lang + ".po");
        for (std::string line; std::getline(po, line);) {
            // The prefix is 8 characters and the closing quote one more, so a line shorter than 10
            // holds an empty text.
            if (!line.starts_with("msgstr \"") || line.size() < 10) continue;
            // Cuts the prefix and the closing quote: a line of 12 characters leaves the 3 between
            // the quotes.
            const std::string text = line.substr(8, line.size() - 9);
            ++texts;
            // Both font files are checked, since a letter present in one may be missing in the
            // other.
            for (const Font* f : {&font, &regular})
                for (const auto& g : f->shape(text, kPx)) EXPECT_NE(g.glyph, 0u) << lang << ": " << text;
        }
    }
    // Without this count, unreadable catalogues would pass: the loops would simply check nothing.
    EXPECT_GT(texts, 8 * 100) << "the catalogues were read";
}
