// A tiny anti-aliased vector rasteriser for Tovrel's UI pictures.
//
// Shapes are signed distance functions in pixels (negative inside, positive outside). Because every
// primitive is an exact distance and the combinators (min/max/offset/transforms) keep the 1-Lipschitz
// property, the pixel coverage of an edge is simply clamp(0.5 - d, 0, 1), which gives crisp
// one-pixel anti-aliasing, and a "soft" fill smooths the same edge over a wider band for shadows
// and glows. Paints are functions of the pixel position, so gradients and patterns are just lambdas.
//
// Coordinates: x to the right, y down, pixel centres at (i + 0.5, j + 0.5). Clock angles are in
// degrees with 0 at 12 o'clock and growing clockwise, which is how a steering wheel is read.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace art {

constexpr float kPi = 3.14159265358979f;

struct V2 {
    float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, float s) { return {a.x * s, a.y * s}; }
inline V2 operator*(float s, V2 a) { return {a.x * s, a.y * s}; }
inline float dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline float len(V2 a) { return std::sqrt(dot(a, a)); }
inline V2 norm(V2 a) {
    float l = len(a);
    return l > 0 ? a * (1.0f / l) : V2{0, 0};
}
inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float smoothstep(float e0, float e1, float x) {
    float t = clampf((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
inline float radians(float deg) { return deg * kPi / 180.0f; }

// Point at clock angle `deg` (0 = up, clockwise) and radius r around c.
inline V2 clock(V2 c, float r, float deg) {
    float a = radians(deg);
    return {c.x + r * std::sin(a), c.y - r * std::cos(a)};
}
// Clock angle of p seen from c, in [0, 360).
inline float clockAngle(V2 c, V2 p) {
    float a = std::atan2(p.x - c.x, -(p.y - c.y)) * 180.0f / kPi;
    return a < 0 ? a + 360.0f : a;
}
// Rotate p about c by `deg` clockwise (screen space).
inline V2 rotateAbout(V2 p, V2 c, float deg) {
    float a = radians(deg), cs = std::cos(a), sn = std::sin(a);
    V2 d = p - c;
    return {c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs};
}

// ---------------------------------------------------------------------------------------------
// Colours (straight alpha, sRGB values in 0..1)

struct Col {
    float r = 0, g = 0, b = 0, a = 1;
};
inline Col hex(uint32_t rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
inline Col mix(Col p, Col q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}
inline Col withAlpha(Col c, float a) { return {c.r, c.g, c.b, a}; }
// k < 1 darkens towards black, k > 1 lightens towards white (k = 2 is white).
inline Col shade(Col c, float k) {
    if (k <= 1) return {c.r * k, c.g * k, c.b * k, c.a};
    return mix(c, Col{1, 1, 1, c.a}, clampf(k - 1, 0, 1));
}
inline Col grey(Col c) {
    float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {l, l, l, c.a};
}

using Sdf = std::function<float(V2)>;
using Paint = std::function<Col(V2)>;

// ---------------------------------------------------------------------------------------------
// Paints

inline Paint solid(Col c) {
    return [c](V2) { return c; };
}
struct Stop {
    float t;
    Col c;
};
inline Col sampleStops(const std::vector<Stop>& stops, float t) {
    if (t <= stops.front().t) return stops.front().c;
    for (size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].t)
            return mix(stops[i - 1].c, stops[i].c, (t - stops[i - 1].t) / std::max(1e-6f, stops[i].t - stops[i - 1].t));
    return stops.back().c;
}
inline Paint linear(V2 a, V2 b, std::vector<Stop> stops) {
    V2 d = b - a;
    float dd = std::max(1e-6f, dot(d, d));
    return [=](V2 p) { return sampleStops(stops, dot(p - a, d) / dd); };
}
inline Paint linear(V2 a, V2 b, Col ca, Col cb) { return linear(a, b, {{0, ca}, {1, cb}}); }
inline Paint radial(V2 c, float r, std::vector<Stop> stops) {
    return [=](V2 p) { return sampleStops(stops, len(p - c) / r); };
}
inline Paint radial(V2 c, float r, Col ci, Col co) { return radial(c, r, {{0, ci}, {1, co}}); }

// ---------------------------------------------------------------------------------------------
// Shapes

inline Sdf circle(V2 c, float r) {
    return [=](V2 p) { return len(p - c) - r; };
}
// Rounded rectangle centred at c with half extents h and corner radius rad.
inline Sdf box(V2 c, V2 h, float rad = 0) {
    return [=](V2 p) {
        V2 q{std::fabs(p.x - c.x) - h.x + rad, std::fabs(p.y - c.y) - h.y + rad};
        V2 m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return len(m) + std::min(std::max(q.x, q.y), 0.0f) - rad;
    };
}
inline Sdf boxLTRB(float l, float t, float r, float b, float rad = 0) {
    return box({(l + r) * 0.5f, (t + b) * 0.5f}, {(r - l) * 0.5f, (b - t) * 0.5f}, rad);
}
inline float segDist(V2 p, V2 a, V2 b) {
    V2 pa = p - a, ba = b - a;
    float h = clampf(dot(pa, ba) / std::max(1e-9f, dot(ba, ba)), 0, 1);
    return len(pa - ba * h);
}
inline Sdf capsule(V2 a, V2 b, float r) {
    return [=](V2 p) { return segDist(p, a, b) - r; };
}
inline Sdf halfPlane(V2 at, V2 outward) {
    V2 n = norm(outward);
    return [=](V2 p) { return dot(p - at, n); };
}
// Filled polygon(s) with the even-odd rule: several contours make holes.
inline Sdf polygon(std::vector<std::vector<V2>> contours) {
    return [contours](V2 p) {
        float d = 1e30f, s = 1;
        for (const auto& v : contours) {
            size_t n = v.size();
            for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                V2 e = v[j] - v[i], w = p - v[i];
                V2 b = w - e * clampf(dot(w, e) / std::max(1e-9f, dot(e, e)), 0, 1);
                d = std::min(d, dot(b, b));
                bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
                if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
            }
        }
        return s * std::sqrt(d);
    };
}
inline Sdf polygon(std::vector<V2> pts) { return polygon(std::vector<std::vector<V2>>{std::move(pts)}); }
// A stroke of half width hw along a polyline (round joins and caps).
inline Sdf polyline(std::vector<V2> pts, float hw, bool closed = false) {
    return [=](V2 p) {
        float d = 1e30f;
        for (size_t i = 1; i < pts.size(); ++i) d = std::min(d, segDist(p, pts[i - 1], pts[i]));
        if (closed && pts.size() > 2) d = std::min(d, segDist(p, pts.back(), pts.front()));
        return d - hw;
    };
}
inline Sdf ring(V2 c, float r, float hw) {
    return [=](V2 p) { return std::fabs(len(p - c) - r) - hw; };
}
// Stroke of the arc of radius r from clock angle a0 clockwise to a1, round caps.
inline Sdf arc(V2 c, float r, float a0, float a1, float hw) {
    V2 e0 = clock(c, r, a0), e1 = clock(c, r, a1);
    float span = a1 - a0;
    return [=](V2 p) {
        float a = clockAngle(c, p) - a0;
        a = std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f);
        if (a <= span) return std::fabs(len(p - c) - r) - hw;
        return std::min(len(p - e0), len(p - e1)) - hw;
    };
}
// Regular star with n points, outer radius ro, inner radius ri, tip rounding rr, rotated by rot degrees.
inline std::vector<V2> starPoints(V2 c, float ro, float ri, int n = 5, float rot = 0) {
    std::vector<V2> pts;
    for (int i = 0; i < 2 * n; ++i) pts.push_back(clock(c, (i % 2) ? ri : ro, rot + i * 180.0f / n));
    return pts;
}
inline std::vector<V2> regularPoints(V2 c, float r, int n, float rot = 0) {
    std::vector<V2> pts;
    for (int i = 0; i < n; ++i) pts.push_back(clock(c, r, rot + i * 360.0f / n));
    return pts;
}

// Combinators
inline Sdf unite(std::initializer_list<Sdf> list) {
    std::vector<Sdf> v(list);
    return [v](V2 p) {
        float d = 1e30f;
        for (const auto& s : v) d = std::min(d, s(p));
        return d;
    };
}
inline Sdf uniteAll(std::vector<Sdf> v) {
    return [v](V2 p) {
        float d = 1e30f;
        for (const auto& s : v) d = std::min(d, s(p));
        return d;
    };
}
inline Sdf intersect(Sdf a, Sdf b) {
    return [a, b](V2 p) { return std::max(a(p), b(p)); };
}
inline Sdf subtract(Sdf a, Sdf b) {
    return [a, b](V2 p) { return std::max(a(p), -b(p)); };
}
inline Sdf offset(Sdf a, float r) {
    return [a, r](V2 p) { return a(p) - r; };
}
inline Sdf outline(Sdf a, float hw) {
    return [a, hw](V2 p) { return std::fabs(a(p)) - hw; };
}
inline Sdf translate(Sdf a, V2 d) {
    return [a, d](V2 p) { return a(p - d); };
}
inline Sdf rotate(Sdf a, V2 c, float deg) {
    return [a, c, deg](V2 p) { return a(rotateAbout(p, c, -deg)); };
}
inline Sdf scale(Sdf a, V2 c, float s) {
    return [a, c, s](V2 p) { return s * a(c + (p - c) * (1.0f / s)); };
}

// ---------------------------------------------------------------------------------------------
// Paths: polylines built from lines, arcs and curves, for silhouettes and letters.

struct Path {
    std::vector<V2> pts;
    Path& move(V2 p) {
        pts.push_back(p);
        return *this;
    }
    Path& line(V2 p) {
        pts.push_back(p);
        return *this;
    }
    // Arc around c from clock angle a0 to a1 (either direction), appended without its first point
    // if the path already ends there.
    Path& arcTo(V2 c, float r, float a0, float a1, int segs = 24) {
        for (int i = 0; i <= segs; ++i) {
            V2 p = clock(c, r, a0 + (a1 - a0) * i / segs);
            if (i == 0 && !pts.empty() && len(pts.back() - p) < 1e-3f) continue;
            pts.push_back(p);
        }
        return *this;
    }
    Path& quad(V2 ctrl, V2 to, int segs = 16) {
        V2 from = pts.back();
        for (int i = 1; i <= segs; ++i) {
            float t = float(i) / segs, u = 1 - t;
            pts.push_back(from * (u * u) + ctrl * (2 * u * t) + to * (t * t));
        }
        return *this;
    }
    Path& cubic(V2 c1, V2 c2, V2 to, int segs = 20) {
        V2 from = pts.back();
        for (int i = 1; i <= segs; ++i) {
            float t = float(i) / segs, u = 1 - t;
            pts.push_back(from * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + to * (t * t * t));
        }
        return *this;
    }
};

// ---------------------------------------------------------------------------------------------
// Hash noise (deterministic), tileable value noise and fBm for textures.

inline uint32_t hash3(int x, int y, int z) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(z) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
inline float hashf(int x, int y, int z = 0) { return (hash3(x, y, z) & 0xFFFFFF) / float(0xFFFFFF); }
// Value noise with the given integer period (the noise repeats every `period` lattice cells).
inline float valueNoise(float x, float y, int period, int seed) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - xi, fy = y - yi;
    auto w = [period](int v) { return ((v % period) + period) % period; };
    float a = hashf(w(xi), w(yi), seed), b = hashf(w(xi + 1), w(yi), seed);
    float c = hashf(w(xi), w(yi + 1), seed), d = hashf(w(xi + 1), w(yi + 1), seed);
    float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
    return (a + (b - a) * ux) + ((c + (d - c) * ux) - (a + (b - a) * ux)) * uy;
}
// Tileable fBm on an image of size `size`: u, v in pixels, base period `cells` lattice cells per tile.
inline float fbm(float u, float v, int size, int cells, int octaves, int seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        float f = float(cells << o) / size;
        sum += amp * valueNoise(u * f, v * f, cells << o, seed + o * 17);
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

// ---------------------------------------------------------------------------------------------
// The picture

class Image {
public:
    Image(int w, int h) : w_(w), h_(h), px_(size_t(w) * h, Col{0, 0, 0, 0}) {}
    int width() const { return w_; }
    int height() const { return h_; }
    V2 centre() const { return {w_ * 0.5f, h_ * 0.5f}; }

    // Paint `paint` through the shape. soft > 0 smooths the edge over +-soft pixels.
    void fill(const Sdf& sdf, const Paint& paint, float soft = 0, float opacity = 1) {
        forCoverage(sdf, soft, [&](int x, int y, float cov, V2 p) {
            Col c = paint(p);
            float a = c.a * cov * opacity;
            Col& d = px_[size_t(y) * w_ + x];
            d.r = c.r * a + d.r * (1 - a);
            d.g = c.g * a + d.g * (1 - a);
            d.b = c.b * a + d.b * (1 - a);
            d.a = a + d.a * (1 - a);
        });
    }
    // Paint only where the picture already has alpha (keeps the existing silhouette).
    void fillAtop(const Sdf& sdf, const Paint& paint, float soft = 0, float opacity = 1) {
        forCoverage(sdf, soft, [&](int x, int y, float cov, V2 p) {
            Col c = paint(p);
            Col& d = px_[size_t(y) * w_ + x];
            float a = c.a * cov * opacity;
            d.r = c.r * a * d.a + d.r * (1 - a);
            d.g = c.g * a * d.a + d.g * (1 - a);
            d.b = c.b * a * d.a + d.b * (1 - a);
        });
    }
    // Cut the shape out of the picture.
    void erase(const Sdf& sdf, float soft = 0, float amount = 1) {
        forCoverage(sdf, soft, [&](int x, int y, float cov, V2) {
            Col& d = px_[size_t(y) * w_ + x];
            float k = 1 - cov * amount;
            d.r *= k;
            d.g *= k;
            d.b *= k;
            d.a *= k;
        });
    }
    // Per-pixel function over the whole picture: f(x, y, premultiplied colour&).
    template <class F>
    void each(F f) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) f(x, y, px_[size_t(y) * w_ + x]);
    }
    // Draw another picture over this one at (dx, dy), scaled by s (bilinear).
    void draw(const Image& src, float dx, float dy, float s = 1, float opacity = 1);
    Col at(int x, int y) const { return px_[size_t(y) * w_ + x]; }

    bool savePng(const std::string& path) const;

private:
    template <class F>
    void forCoverage(const Sdf& sdf, float soft, F f) {
        const int T = 8;
        const float halfDiag = T * 0.7072f;
        const float reach = (soft > 0 ? soft : 0.5f) + 0.5f;
        for (int ty = 0; ty < h_; ty += T)
            for (int tx = 0; tx < w_; tx += T) {
                V2 tc{std::min(tx + T * 0.5f, float(w_)), std::min(ty + T * 0.5f, float(h_))};
                if (sdf(tc) > halfDiag + reach) continue;  // the whole tile is outside
                for (int y = ty; y < std::min(ty + T, h_); ++y)
                    for (int x = tx; x < std::min(tx + T, w_); ++x) {
                        V2 p{x + 0.5f, y + 0.5f};
                        float d = sdf(p);
                        float cov = soft > 0 ? 1 - smoothstep(-soft, soft, d) : clampf(0.5f - d, 0, 1);
                        if (cov > 0) f(x, y, cov, p);
                    }
            }
    }
    int w_, h_;
    std::vector<Col> px_;  // premultiplied
};

}  // namespace art
