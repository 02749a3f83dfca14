// PNG output and picture compositing for the rasteriser (see raster.h).
#include "raster.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace art {

void Image::draw(const Image& src, float dx, float dy, float s, float opacity) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // Maps the destination pixel centre back into source index space, where whole numbers
            // are texel centres. With dx = 0 and s = 2, x = 0 gives u = -0.25, so x0 = -1 and fx =
            // 0.75.
            float u = (x + 0.5f - dx) / s - 0.5f, v = (y + 0.5f - dy) / s - 0.5f;
            if (u < -1 || v < -1 || u > src.w_ || v > src.h_) continue;
            int x0 = int(std::floor(u)), y0 = int(std::floor(v));
            float fx = u - x0, fy = v - y0;
            Col acc{0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                int xi = x0 + (k & 1), yi = y0 + (k >> 1);
                // Neighbours outside the source add nothing and the weights are not renormalised,
                // so the border fades to transparent: in that example column 0 counts for only
                // 0.75.
                if (xi < 0 || yi < 0 || xi >= src.w_ || yi >= src.h_) continue;
                float w = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
                Col c = src.px_[size_t(yi) * src.w_ + xi];
                acc.r += c.r * w;
                acc.g += c.g * w;
                acc.b += c.b * w;
                acc.a += c.a * w;
            }
            Col& d = px_[size_t(y) * w_ + x];
            // Source colours are already premultiplied, so opacity scales colour and alpha alike,
            // and colour is not multiplied by alpha again.
            float a = acc.a * opacity;
            d.r = acc.r * opacity + d.r * (1 - a);
            d.g = acc.g * opacity + d.g * (1 - a);
            d.b = acc.b * opacity + d.b * (1 - a);
            d.a = a + d.a * (1 - a);
        }
}

bool Image::savePng(const std::string& path) const {
    std::vector<unsigned char> out(size_t(w_) * h_ * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
        const Col& c = px_[i];
        float a = clampf(c.a, 0, 1);
        // PNG stores straight alpha, so the premultiplication is divided out; nearly transparent
        // pixels become black instead of dividing by zero.
        float inv = a > 1e-6f ? 1.0f / a : 0.0f;
        auto to8 = [](float v) { return (unsigned char)std::lround(clampf(v, 0, 1) * 255.0f); };
        out[i * 4 + 0] = to8(c.r * inv);
        out[i * 4 + 1] = to8(c.g * inv);
        out[i * 4 + 2] = to8(c.b * inv);
        out[i * 4 + 3] = to8(a);
    }
    // This is a library global, so the setting persists for later PNG writes.
    stbi_write_png_compression_level = 9;
    return stbi_write_png(path.c_str(), w_, h_, 4, out.data(), w_ * 4) != 0;
}

}  // namespace art
