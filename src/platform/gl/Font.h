#pragma once
// Fonts for the UI's text labels: FreeType faces rasterised to grey-level
// glyph bitmaps at a pixel size, and the layout of a label's text inside its
// rectangle (alignment, vertical centring, word wrap), shaped by HarfBuzz (the
// font's own kerning and glyph choices, accents, Cyrillic). Free of GL: the
// renderer copies the bitmaps into its glyph atlases.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/ui/Widgets.h"

namespace tv::gl {

// One glyph at one pixel size. Metrics in pixels; `bearing` is the offset of the
// bitmap's top-left corner from the pen position on the baseline (y up).
struct GlyphBitmap {
    int width = 0, height = 0;
    vec2 bearing{0};
    float advance = 0;
    std::vector<uint8_t> pixels;  // width * height coverage values, top row first
};

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Opens a TrueType file; false (and a logged warning) if it cannot be read.
    bool open(const std::filesystem::path& file);
    bool isOpen() const;

    // Line metrics at a pixel size.
    float ascender(int pixelSize) const;
    float lineHeight(int pixelSize) const;
    float advance(uint32_t codepoint, int pixelSize) const;
    float kerning(uint32_t left, uint32_t right, int pixelSize) const;
    GlyphBitmap rasterise(uint32_t codepoint, int pixelSize) const;
    // The same for a glyph of the font by its index (as shaping gives them).
    GlyphBitmap rasteriseGlyph(uint32_t glyphIndex, int pixelSize) const;

    // One line of text shaped at a pixel size: the font's glyphs in order, each with the byte offset
    // of the character it starts at and its advance (kerning included), in pixels.
    struct Shaped {
        uint32_t glyph;
        uint32_t cluster;
        float advance;
        vec2 offset;
    };
    std::vector<Shaped> shape(std::string_view line, int pixelSize) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The system's DejaVu fonts where they are installed, else the copy the game ships (assets/Fonts).
std::filesystem::path findFontFile(bool bold);

// Decodes UTF-8 (malformed bytes become U+FFFD).
std::vector<uint32_t> decodeUtf8(std::string_view text);

// A glyph placed by the layout: pen position on its baseline, screen pixels, y up.
struct PlacedGlyph {
    uint32_t codepoint;  // the character it shows (the first of its cluster)
    vec2 pen;
    uint32_t glyph = 0;  // the font's glyph index
    float advance = 0;   // pixels to the next glyph's pen
};

enum class TextAlign { Left, Center, Right };
TextAlign textAlignFromName(std::string_view name);

// Lays `text` out inside `rect`: lines broken at '\n' and wrapped at spaces
// when wider than the rectangle (a single word wider than it stays whole),
// each line aligned horizontally, the block centred vertically. Appends to `out`.
void layoutText(const Font& font, std::string_view text, int pixelSize, const Rect& rect, TextAlign align,
                std::vector<PlacedGlyph>& out);

}  // namespace tv::gl
