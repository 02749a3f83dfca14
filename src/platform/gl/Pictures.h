#pragma once
// Pictures as the renderer keeps them, free of GL: read from a PNG, premultiplied by their
// alpha, bottom row first (as GL counts rows), and stored in as few channels as show them
// exactly (a white picture with soft edges is its alpha alone). Mip levels are made here, from
// a first level on: a picture the screens only ever draw at a quarter of its size or less never
// needs its full-size level, so it is not kept. Making the levels here spares the driver's own
// mipmap program, which a software renderer keeps.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/Math.h"
#include "platform/gl/UiGeometry.h"

namespace tv::gl {

struct PictureLevel {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height * channels, bottom row first
};

struct Picture {
    int width = 0, height = 0;  // the full-size picture's own size, whichever levels are kept
    int channels = 4;           // 4: premultiplied RGBA; 1: a white picture's alpha (read as RGBA = a,a,a,a)
    PictureLevel full;          // the full-size level
};

// The size of the picture in a PNG file without decoding it; false if it is not a picture.
bool pictureSize(const std::filesystem::path& file, int& width, int& height);

// Decodes a PNG file as it stands: RGBA, not premultiplied, top row first (for the window's icon).
bool readPlainPicture(const std::filesystem::path& file, int& width, int& height, std::vector<uint8_t>& rgba);

// Decodes a PNG file; false if it cannot be read. A picture read ahead is taken as it was read
// (waiting for it, when it is still being read).
bool readPicture(const std::filesystem::path& file, Picture& out);

// Decodes these PNG files on a thread of its own, ahead of their first use: the home menu's pictures
// while the start-up scene waits. Each is held until readPicture takes it.
void readAhead(std::vector<std::filesystem::path> files);

// One mip level from the one above it, each pixel read from the level above at its centre
// with linear filtering (weights in 256ths, rounded), as GL drivers make mipmaps: an even side
// averages pixels in pairs, an odd one blends the nearest two; a side of one pixel stays one.
PictureLevel halve(const PictureLevel& level, int channels);

// The levels from `first` down to 1x1: what a texture starting at that level holds. The full
// level is given up as soon as the next is made.
std::vector<PictureLevel> mipLevels(PictureLevel full, int channels, int first);

// The number of mip levels of a picture of this size (down to 1x1).
int levelCount(int width, int height);

// How far the triangles of `verts` (screen pixels, three vertices each) shrink a picture of
// `textureSize` texels: the smallest level of detail (log2 of texels per pixel) any of them is
// drawn at, measured as the rasteriser does (the largest change of a texel coordinate for a
// step of one pixel across or up). Negative when the picture is enlarged somewhere; a large
// number when no triangle covers any pixel.
float smallestLevelOfDetail(const UiVertex* verts, size_t count, vec2 textureSize);

// The first mip level a picture needs when drawn no smaller than `levelOfDetail`: trilinear
// filtering at a level of detail d reads levels floor(d) and the one below it, so the levels
// above floor(d) are never read. Kept with a little margin for rounding in the hardware.
int firstLevelNeeded(float levelOfDetail, int levels);

}  // namespace tv::gl
