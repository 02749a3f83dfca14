// Pictures as the renderer keeps them: how far a drawing shrinks a picture (and so which of its
// mip levels it reads), the mip levels made from a first level on, and white pictures kept as
// their alpha alone. That the levels are the driver's own, pixel for pixel, is shown with a real
// driver in RenderWindow_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/gl/Pictures.h"
#include "platform/gl/UiGeometry.h"

using namespace tv;
using namespace tv::gl;

namespace {

// A picture drawn as a plain quad over `rect`, turned by `degrees` about the rectangle's centre.
std::vector<UiVertex> quad(const Rect& rect, float degrees = 0) {
    std::vector<UiVertex> v;
    ImageLook look;
    look.textureSize = {256, 256};
    buildImage(rect, look, v);
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    const vec2 centre = rect.center();
    for (UiVertex& p : v) {
        const vec2 d = p.pos - centre;
        p.pos = centre + vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    }
    return v;
}

TEST(PictureDrawing, LevelOfDetailIsTexelsPerPixelAsTheRasteriserMeasuresIt) {
    struct Case {
        const char* what;
        std::vector<UiVertex> verts;
        vec2 textureSize;
        float levelOfDetail;
    };
    const Case cases[] = {
        {"a quarter of its size", quad({10, 10, 64, 64}), {256, 256}, 2.0f},
        {"its own size", quad({0, 0, 256, 256}), {256, 256}, 0.0f},
        {"twice its size", quad({0, 0, 512, 512}), {256, 256}, -1.0f},
        // Squeezed one way more than the other: the larger step counts.
        {"squeezed flat", quad({0, 0, 128, 32}), {256, 256}, 3.0f},
        // Turned by 45 degrees a step across the screen moves each texel coordinate by
        // scale / sqrt(2): the rasteriser's largest step is that, half a level below.
        {"turned 45 degrees", quad({0, 0, 64, 64}, 45), {256, 256}, 1.5f},
        {"turned 90 degrees", quad({0, 0, 64, 64}, 90), {256, 256}, 2.0f},
        {"a wide picture in a wide rectangle", quad({0, 0, 96, 160}), {192, 320}, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(smallestLevelOfDetail(c.verts.data(), c.verts.size(), c.textureSize), c.levelOfDetail, 1e-4f)
            << c.what;

    // The smallest over all triangles: a 9-slice's corners keep the picture's own size while its
    // middle is stretched.
    std::vector<UiVertex> sliced;
    ImageLook look;
    look.type = ImageType::Sliced;
    look.textureSize = {128, 128};
    buildImage({0, 0, 400, 300}, look, sliced);
    // The middle: 64 texels across 336 pixels and 64 up 236; its larger step counts.
    EXPECT_NEAR(smallestLevelOfDetail(sliced.data(), sliced.size(), {128, 128}), std::log2(64.0f / 236.0f), 1e-3f);

    // Triangles that cover no pixel do not count; with none left, nothing needs any level.
    std::vector<UiVertex> flat = quad({0, 0, 0, 50});
    EXPECT_GT(smallestLevelOfDetail(flat.data(), flat.size(), {256, 256}), 100.0f);
    // A picture whose coordinates do not move across a triangle is enlarged without end.
    std::vector<UiVertex> still = quad({0, 0, 50, 50});
    for (UiVertex& v : still) v.uv = {0.5f, 0.5f};
    EXPECT_LT(smallestLevelOfDetail(still.data(), still.size(), {256, 256}), -100.0f);
}

TEST(PictureDrawing, FirstLevelNeededIsTheLargestLevelTrilinearFilteringReads) {
    struct Case {
        float levelOfDetail;
        int levels, first;
    };
    const Case cases[] = {
        {2.3f, 9, 2},   // reads levels 2 and 3
        {2.0f, 9, 1},   // on the edge: one level more, for rounding in the hardware
        {1.99f, 9, 1},
        {0.5f, 9, 0},
        {-1.0f, 9, 0},  // enlarged: the full picture
        {-std::numeric_limits<float>::max(), 9, 0},
        {12.0f, 9, 8},  // smaller than a pixel: the 1x1 level
        {std::numeric_limits<float>::max(), 9, 8},
        {std::nanf(""), 9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstLevelNeeded(c.levelOfDetail, c.levels), c.first) << "level of detail " << c.levelOfDetail;
}

PictureLevel ramp(int w, int h, int channels) {
    PictureLevel l{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * channels))};
    for (size_t i = 0; i < l.pixels.size(); ++i) l.pixels[i] = static_cast<uint8_t>((i * 37 + i / 7) & 255);
    return l;
}

TEST(PictureLevels, EachLevelHalvesTheOneAboveDownToOnePixel) {
    // An even side averages pixels in pairs, rounding each step to nearest.
    const PictureLevel square{2, 2, {0, 1, 2, 3}};
    EXPECT_EQ(halve(square, 1).pixels, std::vector<uint8_t>{2});  // (0+1)/2 -> 1, (2+3)/2 -> 3, (1+3)/2 -> 2
    const PictureLevel bright{2, 2, {255, 254, 255, 254}};
    EXPECT_EQ(halve(bright, 1).pixels, std::vector<uint8_t>{255});
    // An odd side reads at the centre of each new pixel: three pixels to one is the middle one.
    const PictureLevel three{3, 1, {10, 200, 30}};
    EXPECT_EQ(halve(three, 1).pixels, std::vector<uint8_t>{200});
    // Channels stay apart.
    const PictureLevel rgba{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
    EXPECT_EQ(halve(rgba, 4).pixels, (std::vector<uint8_t>{128, 0, 128, 255}));

    struct Size {
        int w, h, levels;
    };
    for (const Size s : {Size{256, 256, 9}, Size{192, 320, 9}, Size{1, 5, 3}, Size{1, 1, 1}}) {
        EXPECT_EQ(levelCount(s.w, s.h), s.levels);
        const std::vector<PictureLevel> all = mipLevels(ramp(s.w, s.h, 4), 4, 0);
        ASSERT_EQ(static_cast<int>(all.size()), s.levels) << s.w << "x" << s.h;
        for (size_t i = 1; i < all.size(); ++i) {
            EXPECT_EQ(all[i].width, std::max(1, s.w >> i));
            EXPECT_EQ(all[i].height, std::max(1, s.h >> i));
            EXPECT_EQ(all[i].pixels, halve(all[i - 1], 4).pixels);
        }
        EXPECT_EQ(all.back().width * all.back().height, 1);
        // From a first level on: the same levels, without those above it.
        const int first = s.levels / 2;
        const std::vector<PictureLevel> some = mipLevels(ramp(s.w, s.h, 4), 4, first);
        ASSERT_EQ(some.size(), all.size() - static_cast<size_t>(first));
        for (size_t i = 0; i < some.size(); ++i) EXPECT_EQ(some[i].pixels, all[i + static_cast<size_t>(first)].pixels);
    }
}

TEST(PictureFiles, WhitePicturesAreKeptAsTheirAlphaAndOthersPremultiplied) {
    const std::filesystem::path images = std::filesystem::path(TOVREL_SOURCE_DIR) / "assets" / "Images" / "UI";
    Picture glyph, star;
    ASSERT_TRUE(readPicture(images / "Glyphs" / "Camera.png", glyph));
    ASSERT_TRUE(readPicture(images / "StarColor.png", star));
    EXPECT_EQ(glyph.channels, 1) << "a white icon with soft edges";
    EXPECT_EQ(glyph.full.pixels.size(), static_cast<size_t>(glyph.width * glyph.height));
    EXPECT_EQ(star.channels, 4) << "a coloured picture";
    ASSERT_EQ(star.full.pixels.size(), static_cast<size_t>(star.width * star.height * 4));
    bool someSoftEdge = false;
    for (size_t i = 0; i < star.full.pixels.size(); i += 4) {
        const uint8_t a = star.full.pixels[i + 3];
        EXPECT_LE(std::max({star.full.pixels[i], star.full.pixels[i + 1], star.full.pixels[i + 2]}), a)
            << "premultiplied: no colour brighter than its opacity";
        someSoftEdge = someSoftEdge || (a > 0 && a < 255);
    }
    EXPECT_TRUE(someSoftEdge);
    int w = 0, h = 0;
    ASSERT_TRUE(pictureSize(images / "GasPedal.png", w, h));
    EXPECT_EQ(glm::ivec2(w, h), glm::ivec2(192, 320));
    Picture none;
    EXPECT_FALSE(readPicture(images / "no-such-picture.png", none));
    EXPECT_FALSE(pictureSize(images / "no-such-picture.png", w, h));
}

// A picture read ahead is the picture read when asked for, taken once: asked for again, it is read
// anew. A file that cannot be read fails as it would have; one listed twice is read once.
TEST(PictureFiles, PicturesReadAheadAreTheOnesReadWhenAskedFor) {
    const std::filesystem::path images = std::filesystem::path(TOVREL_SOURCE_DIR) / "assets" / "Images" / "UI";
    const std::vector<std::filesystem::path> files = {images / "StarColor.png", images / "Glyphs" / "Camera.png",
                                                      images / "no-such-picture.png", images / "StarColor.png"};
    std::vector<Picture> plain(files.size());
    std::vector<bool> plainOk;
    for (size_t i = 0; i < files.size(); ++i) plainOk.push_back(readPicture(files[i], plain[i]));
    readAhead(files);
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].filename().string() + " #" + std::to_string(i));
        Picture ahead;
        ASSERT_EQ(readPicture(files[i], ahead), plainOk[i]);
        EXPECT_EQ(ahead.width, plain[i].width);
        EXPECT_EQ(ahead.height, plain[i].height);
        EXPECT_EQ(ahead.channels, plain[i].channels);
        EXPECT_EQ(ahead.full.pixels, plain[i].full.pixels);
    }
}

}  // namespace
