/*
 * Turns a rectangle and an ImageLook into unindexed triangles appended to the caller's vector,
 * leaving the vertices already there in place. buildImage first settles the final rectangle, drops
 * empty ones, then picks a plain quad, the nine-part grid or the radial fan. The helpers keep no
 * state.
 */
#include "platform/gl/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace tv::gl {
namespace {

constexpr float kPi = 3.14159265358979f;

// Both triangles share the diagonal from p0 to p1 and wind counter-clockwise with y up, provided
// p0 is the lower left corner.
void quad(std::vector<UiVertex>& out, vec2 p0, vec2 p1, vec2 uv0, vec2 uv1, const glm::vec4& c) {
    const UiVertex a{p0, uv0, c}, b{{p1.x, p0.y}, {uv1.x, uv0.y}, c}, d{p1, uv1, c}, e{{p0.x, p1.y}, {uv0.x, uv1.y}, c};
    out.insert(out.end(), {a, b, d, a, d, e});
}

void sliced(const Rect& r, const ImageLook& look, std::vector<UiVertex>& out) {
    // A 64-pixel picture at pixelScale 2 gets 32-pixel borders.
    vec2 border = look.textureSize * 0.25f * look.pixelScale;
    // A plain colour has no texture size and ends here, which also keeps the divisions below from
    // dividing by zero.
    if (border.x <= 0 || border.y <= 0) {
        quad(out, {r.x, r.y}, {r.x + r.w, r.y + r.h}, {0, 0}, {1, 1}, look.color);
        return;
    }
    // Shrink the borders evenly when the rectangle is smaller than two of them.
    const float k = std::min({1.0f, 0.5f * r.w / border.x, 0.5f * r.h / border.y});
    // With 32-pixel borders in a rectangle 40 wide and tall enough, k is 0.625 and the borders
    // become 20. The middle column then has no width and is skipped below.
    border *= k;
    const float xs[4] = {r.x, r.x + border.x, r.x + r.w - border.x, r.x + r.w};
    const float ys[4] = {r.y, r.y + border.y, r.y + r.h - border.y, r.y + r.h};
    const float us[4] = {0, 0.25f, 0.75f, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            quad(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], us[j]}, {us[i + 1], us[j + 1]}, look.color);
        }
}

// Point on the rectangle's edge in direction `angle` (radians clockwise from up).
vec2 edgePoint(const Rect& r, float angle) {
    const vec2 c = r.center();
    const vec2 d{std::sin(angle), std::cos(angle)};
    const float hx = r.w * 0.5f, hy = r.h * 0.5f;
    // Takes the nearer of the side and the top or bottom edge along the direction. A nearly zero
    // component is left out, as that pair of edges is never reached.
    float t = 1e30f;
    if (std::abs(d.x) > 1e-6f) t = std::min(t, hx / std::abs(d.x));
    if (std::abs(d.y) > 1e-6f) t = std::min(t, hy / std::abs(d.y));
    return c + d * t;
}

void radial(const Rect& r, const ImageLook& look, std::vector<UiVertex>& out) {
    const float end = std::clamp(look.fillAmount, 0.0f, 1.0f) * 2 * kPi;
    if (end <= 0 || r.w <= 0 || r.h <= 0) return;
    // Break the sweep at the corners so each piece lies on one edge.
    const float cornerUpRight = std::atan2(r.w, r.h);
    // For a square these are 45, 135, 225 and 315 degrees.
    const float breaks[4] = {cornerUpRight, kPi - cornerUpRight, kPi + cornerUpRight, 2 * kPi - cornerUpRight};
    auto uvOf = [&](vec2 p) { return vec2((p.x - r.x) / r.w, (p.y - r.y) / r.h); };
    const vec2 c = r.center();
    const UiVertex centre{c, {0.5f, 0.5f}, look.color};
    float a0 = 0;
    vec2 p0 = edgePoint(r, 0);
    // The fifth round covers the stretch from the last corner back to the top. Half a square gives
    // three triangles: 0 to 45, 45 to 135 and 135 to 180 degrees.
    for (int k = 0; k <= 4; ++k) {
        const float a1 = k < 4 ? std::min(breaks[k], end) : end;
        if (a1 <= a0) continue;
        const vec2 p1 = edgePoint(r, a1);
        // Clockwise sweep: (centre, p1, p0) winds counter-clockwise on screen.
        out.insert(out.end(), {centre, UiVertex{p1, uvOf(p1), look.color}, UiVertex{p0, uvOf(p0), look.color}});
        a0 = a1, p0 = p1;
        if (a1 >= end) break;
    }
}

}  // namespace

// Unknown or empty names fall back to Simple; matching is case-sensitive.
ImageType imageTypeFromName(std::string_view name) {
    if (name == "sliced") return ImageType::Sliced;
    if (name == "filled") return ImageType::Filled;
    return ImageType::Simple;
}

FillMethod fillMethodFromName(std::string_view name) {
    if (name == "vertical") return FillMethod::Vertical;
    if (name == "radial" || name == "radial360") return FillMethod::Radial;
    return FillMethod::Horizontal;
}

Rect fitAspect(const Rect& r, vec2 tex) {
    if (tex.x <= 0 || tex.y <= 0 || r.w <= 0 || r.h <= 0) return r;
    // The smaller ratio fits both sides: a 100x50 picture in a 200x200 area becomes 200x100, moved
    // up by 50.
    const float k = std::min(r.w / tex.x, r.h / tex.y);
    const float w = tex.x * k, h = tex.y * k;
    return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}

void buildImage(const Rect& rect, const ImageLook& look, std::vector<UiVertex>& out) {
    // A sliced image ignores preserveAspect, since its middle is meant to stretch.
    const Rect r = look.preserveAspect && look.type != ImageType::Sliced ? fitAspect(rect, look.textureSize) : rect;
    if (r.w <= 0 || r.h <= 0) return;
    switch (look.type) {
        case ImageType::Simple: quad(out, {r.x, r.y}, {r.x + r.w, r.y + r.h}, {0, 0}, {1, 1}, look.color); break;
        case ImageType::Sliced: sliced(r, look, out); break;
        case ImageType::Filled: {
            const float f = std::clamp(look.fillAmount, 0.0f, 1.0f);
            if (f <= 0) break;
            // The texture coordinates are cut by the same fraction as the rectangle, so the
            // picture is cropped rather than squeezed.
            if (look.fill == FillMethod::Horizontal)
                quad(out, {r.x, r.y}, {r.x + r.w * f, r.y + r.h}, {0, 0}, {f, 1}, look.color);
            else if (look.fill == FillMethod::Vertical)
                quad(out, {r.x, r.y}, {r.x + r.w, r.y + r.h * f}, {0, 0}, {1, f}, look.color);
            else
                radial(r, look, out);
            break;
        }
    }
}

}  // namespace tv::gl
