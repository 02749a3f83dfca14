/*
 * Turns a font file and UTF-8 text into placed glyphs and grey bitmaps. FreeType reads the face
 * and draws glyphs, HarfBuzz chooses and spaces them, and layoutText breaks the shaped text into
 * lines and aligns them in a rectangle whose y axis points up. Font::open has to succeed first;
 * until then the measuring and drawing methods return empty or fallback values. The const methods
 * still change shared state (the face's current size, its glyph slot, the shaping buffer, the
 * advance cache), so one Font must not be used from two threads at once.
 */
#include "platform/gl/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace tv::gl {

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;  // HarfBuzz on the FreeType face
    mutable hb_buffer_t* buffer = nullptr;
    mutable int currentSize = 0;
    mutable std::unordered_map<uint64_t, float> advances;  // (size << 32 | codepoint) -> pixels

    // Must run before anything that loads or shapes glyphs at a pixel size, since the face holds
    // one size at a time. HarfBuzz keeps its own copy of the scale and has to be told, or it would
    // go on shaping at the former size.
    void setSize(int px) const {
        if (px != currentSize) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
            if (shaper) hb_ft_font_changed(shaper);
            currentSize = px;
        }
    }
    void closeFace() {
        // The shaper holds a reference to the face, so it is let go first. Both pointers are
        // cleared, which makes a second call harmless and isOpen() false.
        if (shaper) hb_font_destroy(shaper);
        if (face) FT_Done_Face(face);
        shaper = nullptr;
        face = nullptr;
    }
    // Pixels per font design unit: with 2048 units to the em and a size of 16 it is 1/128, so a
    // kerning of -256 units is -2 pixels.
    float scale(int px) const { return static_cast<float>(px) / static_cast<float>(face->units_per_EM); }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}

Font::~Font() {
    impl_->closeFace();
    if (impl_->buffer) hb_buffer_destroy(impl_->buffer);
    // The library goes last, because the face was made from it.
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool Font::open(const std::filesystem::path& file) {
    if (!impl_->library && FT_Init_FreeType(&impl_->library) != 0) {
        logWarning("fonts: FreeType did not start");
        return false;
    }
    // The old face is closed before the new file is tried, so a failed open leaves no font at all.
    // The size and the cached advances belonged to the old face and go with it.
    impl_->closeFace();
    impl_->currentSize = 0;
    impl_->advances.clear();
    if (FT_New_Face(impl_->library, file.string().c_str(), 0, &impl_->face) != 0) {
        impl_->face = nullptr;
        logWarning("fonts: cannot read " + file.string());
        return false;
    }
    impl_->shaper = hb_ft_font_create_referenced(impl_->face);
    return true;
}

bool Font::isOpen() const { return impl_->face != nullptr; }

float Font::ascender(int px) const {
    if (!impl_->face) return 0;
    return static_cast<float>(impl_->face->ascender) * impl_->scale(px);
}

float Font::lineHeight(int px) const {
    // Without a font the size itself serves as line height, so a caller never gets lines of height
    // 0.
    if (!impl_->face) return static_cast<float>(px);
    return std::round(static_cast<float>(impl_->face->height) * impl_->scale(px));
}

float Font::advance(uint32_t cp, int px) const {
    if (!impl_->face) return 0;
    const uint64_t key = (static_cast<uint64_t>(px) << 32) | cp;
    if (auto it = impl_->advances.find(key); it != impl_->advances.end()) return it->second;
    impl_->setSize(px);
    float a = 0;
    // FreeType measures in 1/64 pixel: an advance of 608 is 9.5 pixels. A character that fails to
    // load is cached as 0 and not tried again.
    if (FT_Load_Char(impl_->face, cp, FT_LOAD_DEFAULT) == 0)
        a = static_cast<float>(impl_->face->glyph->advance.x) / 64.0f;
    impl_->advances.emplace(key, a);
    return a;
}

float Font::kerning(uint32_t left, uint32_t right, int px) const {
    FT_Face f = impl_->face;
    if (!f || !FT_HAS_KERNING(f)) return 0;
    FT_Vector k{0, 0};
    // Unscaled kerning is in design units and does not depend on the face's size, so no setSize is
    // needed and fractions of a pixel survive.
    if (FT_Get_Kerning(f, FT_Get_Char_Index(f, left), FT_Get_Char_Index(f, right), FT_KERNING_UNSCALED, &k) != 0)
        return 0;
    return static_cast<float>(k.x) * impl_->scale(px);
}

GlyphBitmap Font::rasterise(uint32_t cp, int px) const {
    if (!impl_->face) return {};
    return rasteriseGlyph(FT_Get_Char_Index(impl_->face, cp), px);
}

std::vector<Font::Shaped> Font::shape(std::string_view line, int px) const {
    std::vector<Shaped> out;
    if (!impl_->shaper || line.empty()) return out;
    impl_->setSize(px);
    if (!impl_->buffer) impl_->buffer = hb_buffer_create();
    hb_buffer_t* b = impl_->buffer;
    // The buffer is kept between calls to save allocations; the reset empties it of the previous
    // line.
    hb_buffer_reset(b);
    hb_buffer_add_utf8(b, line.data(), static_cast<int>(line.size()), 0, static_cast<int>(line.size()));
    // Fills in direction, script and language from the text; hb_shape needs a direction to work
    // with.
    hb_buffer_guess_segment_properties(b);
    hb_shape(impl_->shaper, b, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(b, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(b, &n);
    out.reserve(n);
    for (unsigned i = 0; i < n; ++i)
        out.push_back({info[i].codepoint, info[i].cluster, static_cast<float>(pos[i].x_advance) / 64.0f,
                       vec2(static_cast<float>(pos[i].x_offset), static_cast<float>(pos[i].y_offset)) / 64.0f});
    return out;
}

GlyphBitmap Font::rasteriseGlyph(uint32_t glyphIndex, int px) const {
    GlyphBitmap g;
    if (!impl_->face) return g;
    impl_->setSize(px);
    // A failed load returns an empty bitmap. A space loads well but has no pixels, only an
    // advance.
    if (FT_Load_Glyph(impl_->face, glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return g;
    const FT_GlyphSlot s = impl_->face->glyph;
    g.width = static_cast<int>(s->bitmap.width);
    g.height = static_cast<int>(s->bitmap.rows);
    g.bearing = vec2(static_cast<float>(s->bitmap_left), static_cast<float>(s->bitmap_top));
    g.advance = static_cast<float>(s->advance.x) / 64.0f;
    g.pixels.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
    // Copied row by row because FreeType's rows may be padded (pitch larger than width), while
    // `pixels` is packed. The copy is needed: the next load overwrites the glyph slot.
    for (int y = 0; y < g.height; ++y)
        std::copy_n(s->bitmap.buffer + static_cast<ptrdiff_t>(y) * s->bitmap.pitch, g.width,
                    g.pixels.begin() + static_cast<ptrdiff_t>(y) * g.width);
    return g;
}

std::filesystem::path findFontFile(bool bold) {
    // The system's DejaVu (Debian's fonts-dejavu-core) where it is installed, else the game's own copy.
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    const std::filesystem::path system = std::filesystem::path("/usr/share/fonts/truetype/dejavu") / name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(system, ec)) return system;
    return Resources::root() / "Fonts" / name;
}

namespace {

// Reads one code point at `i` and moves past it.
uint32_t nextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text gives one U+FFFD and uses up the rest.
    if (i + static_cast<size_t>(extra) >= s.size()) {
        i = s.size();
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + static_cast<size_t>(k));
        // The offending byte is not consumed, as it may start a character: 0xC3 followed by 'A'
        // gives U+FFFD and then 'A'.
        if ((b & 0xC0) != 0x80) {
            i += static_cast<size_t>(k);
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: 0xC3 0xA9 gives 3 * 64 + 41 = 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace

std::vector<uint32_t> decodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    // Ends for any input, since nextCodepoint moves `i` on by at least one byte.
    for (size_t i = 0; i < text.size();) out.push_back(nextCodepoint(text, i));
    return out;
}

TextAlign textAlignFromName(std::string_view name) {
    if (name == "left") return TextAlign::Left;
    if (name == "right") return TextAlign::Right;
    // Any other name, an empty one included, means centred.
    return TextAlign::Center;
}

void layoutText(const Font& font, std::string_view text, int px, const Rect& rect, TextAlign align,
                std::vector<PlacedGlyph>& out) {
    if (!font.isOpen() || text.empty() || px <= 0) return;
    const float lineH = font.lineHeight(px);

    // Pass 1: place glyphs on lines starting at x = 0; remember where each line starts.
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    lines.reserve(8);
    float x = 0;
    // Glyphs are appended after what `out` already holds, so line bounds are indexes into the
    // whole vector and earlier content is not touched.
    size_t lineBegin = out.size();
    size_t lastSpace = SIZE_MAX;  // index in `out` of the last space on this line
    float widthBeforeSpace = 0;
    auto endLine = [&](size_t end, float width) { lines.push_back({lineBegin, end, width}); };

    // Each paragraph (the text between line breaks) is shaped whole, so that the font's kerning and
    // glyph choices apply across words; it is broken into lines at its spaces afterwards.
    for (size_t start = 0; start <= text.size();) {
        size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos) stop = text.size();
        std::string_view para = text.substr(start, stop - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        for (const Font::Shaped& sg : font.shape(para, px)) {
            size_t at = sg.cluster;
            const uint32_t cp = at < para.size() ? nextCodepoint(para, at) : 0xFFFD;
            if (cp == ' ') {
                lastSpace = out.size();
                widthBeforeSpace = x;
            } else if (x + sg.advance > rect.w && lastSpace != SIZE_MAX && rect.w > 0) {
                // Wrap at the last space: the word moves down to a new line.
                endLine(lastSpace, widthBeforeSpace);
                // Example with advances of 10 and a width of 50: in "aaa bbb" the second b would
                // end at 60. The line ends before the space with width 30, the shift is 30 + 10 =
                // 40, the first b moves from 40 to 0 and the second lands at 10. A word with no
                // space before it on its line is not broken and may stick out.
                const float shift = out[lastSpace].pen.x + out[lastSpace].advance;
                for (size_t k = lastSpace + 1; k < out.size(); ++k) out[k].pen.x -= shift;
                x -= shift;
                out.erase(out.begin() + static_cast<ptrdiff_t>(lastSpace));  // the space itself is dropped
                // With the space erased, its index is now that of the next line's first glyph.
                // Bounds of earlier lines lie before it and stay valid.
                lineBegin = lastSpace;
                lastSpace = SIZE_MAX;
            }
            out.push_back({cp, {x + sg.offset.x, sg.offset.y}, sg.glyph, sg.advance});
            x += sg.advance;
        }
        if (stop >= text.size()) break;
        endLine(out.size(), x);
        lineBegin = out.size();
        x = 0, lastSpace = SIZE_MAX;
        start = stop + 1;
    }
    // Closes the last line, even an empty one, so text ending in a line break gets a blank line
    // that counts in the height.
    endLine(out.size(), x);

    // Pass 2: align each line and centre the block vertically.
    const float blockH = lineH * static_cast<float>(lines.size());
    // The top edge of the block, with y upwards: for a rectangle from 0 to 100 and two lines of 20
    // it is 50 + 20 = 70, and each further baseline lies 20 lower.
    const float top = rect.y + rect.h * 0.5f + blockH * 0.5f;
    for (size_t l = 0; l < lines.size(); ++l) {
        float w = lines[l].width;
        // Trailing spaces do not count for alignment.
        for (size_t k = lines[l].end; k > lines[l].begin && out[k - 1].codepoint == ' ';) {
            --k;
            // The width shrinks to where the trailing space began; a line of spaces alone ends at
            // 0.
            w = out[k].pen.x;
        }
        float left = rect.x;
        if (align == TextAlign::Center) left = rect.x + (rect.w - w) * 0.5f;
        else if (align == TextAlign::Right) left = rect.x + rect.w - w;
        const float baseline = top - font.ascender(px) - lineH * static_cast<float>(l);
        for (size_t k = lines[l].begin; k < lines[l].end; ++k) {
            // Rounded to whole pixels so that the glyph bitmaps are not drawn between pixels and
            // blurred.
            out[k].pen.x = std::round(out[k].pen.x + left);
            out[k].pen.y = std::round(baseline + out[k].pen.y);
        }
    }
}

}  // namespace tv::gl
