#include "platform/gl/Meshes.h"

#include <cmath>

namespace tv::gl {
namespace {

constexpr float kPi = 3.14159265358979f;
// Steps round a full circle. The sphere also uses half of this as its rings from pole to pole, so
// a change here alters its triangle count by the square.
constexpr int kRoundSegments = 32;

void tri(std::vector<MeshVertex>& out, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// A flat quad with corners in counter-clockwise order as seen from outside, its picture's u running
// from a to b unless `uBackward` (from b to a).
void quad(std::vector<MeshVertex>& out, vec3 a, vec3 b, vec3 c, vec3 d, vec3 n, bool uBackward = false) {
    const float u0 = uBackward ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const MeshVertex va{a, n, {u0, 0}}, vb{b, n, {u1, 0}}, vc{c, n, {u1, 1}}, vd{d, n, {u0, 1}};
    tri(out, va, vb, vc);
    tri(out, va, vc, vd);
}

// Axis-aligned face of the unit cube: `n` its outward normal, `u` and `v` span it
// so that cross(u, v) == n. The game's frame is left-handed (the view flips z), so seen from
// outside with v up the viewer's right is -u: the picture's u runs that way, and a label on
// any face reads the right way round.
void cubeFace(std::vector<MeshVertex>& out, vec3 n, vec3 u, vec3 v) {
    const vec3 c = n * 0.5f;
    quad(out, c - 0.5f * u - 0.5f * v, c + 0.5f * u - 0.5f * v, c + 0.5f * u + 0.5f * v, c - 0.5f * u + 0.5f * v, n,
         true);
}

void box(std::vector<MeshVertex>& out) {
    // The four upright faces take +y as `v`, so a picture stands upright on them. Swapping `u` and
    // `v` in a row would turn that face inside out.
    cubeFace(out, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    cubeFace(out, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    cubeFace(out, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
    cubeFace(out, {0, -1, 0}, {1, 0, 0}, {0, 0, 1});
    cubeFace(out, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    cubeFace(out, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0});
}

// A wheel: round in the y-z plane, its axle along x.
void cylinder(std::vector<MeshVertex>& out) {
    for (int i = 0; i < kRoundSegments; ++i) {
        const float a0 = 2 * kPi * i / kRoundSegments, a1 = 2 * kPi * (i + 1) / kRoundSegments;
        const vec3 n0{0, std::cos(a0), std::sin(a0)}, n1{0, std::cos(a1), std::sin(a1)};
        const vec3 p0 = n0 * 0.5f, p1 = n1 * 0.5f;
        // The last segment ends at u = 1 rather than wrapping to 0. Otherwise the whole picture
        // would be squeezed backwards into that one segment.
        const float u0 = static_cast<float>(i) / kRoundSegments, u1 = static_cast<float>(i + 1) / kRoundSegments;
        const vec3 l{-0.5f, 0, 0}, r{0.5f, 0, 0};
        // Side: with the angle running from +y toward +z, the outward side winds r0, l0, l1.
        const MeshVertex l0{p0 + l, n0, {u0, 0}}, r0{p0 + r, n0, {u0, 1}}, l1{p1 + l, n1, {u1, 0}},
            r1{p1 + r, n1, {u1, 1}};
        tri(out, r0, l0, l1);
        tri(out, r0, l1, r1);
        // Caps: fans about the axle.
        const vec2 c0 = vec2(n0.y, n0.z) * 0.5f + 0.5f, c1 = vec2(n1.y, n1.z) * 0.5f + 0.5f;
        // The two caps list their rim points in opposite orders, because the same turn from +y to
        // +z runs counter-clockwise seen from +x and clockwise seen from -x.
        tri(out, {r, {1, 0, 0}, {0.5f, 0.5f}}, {p0 + r, {1, 0, 0}, c0}, {p1 + r, {1, 0, 0}, c1});
        tri(out, {l, {-1, 0, 0}, {0.5f, 0.5f}}, {p1 + l, {-1, 0, 0}, c1}, {p0 + l, {-1, 0, 0}, c0});
    }
}

void sphere(std::vector<MeshVertex>& out) {
    const int rings = kRoundSegments / 2;
    auto at = [&](int i, int j) {
        const float theta = kPi * i / rings;                 // from the north pole
        const float phi = 2 * kPi * j / kRoundSegments;      // about y
        const vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        return MeshVertex{n * 0.5f, n, {static_cast<float>(j) / kRoundSegments, 1 - static_cast<float>(i) / rings}};
    };
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < kRoundSegments; ++j) {
            const MeshVertex a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            // At i = 0 `a` and `b` both lie on the north pole, and in the last ring `c` and `d`
            // both lie on the south pole. Leaving out those empty triangles gives 2 * 16 * 32 - 64
            // = 960 of them.
            if (i > 0) tri(out, a, b, d);
            if (i < rings - 1) tri(out, b, c, d);
        }
}

void cone(std::vector<MeshVertex>& out) {
    // Radius 0.5 over height 1. The side runs along (-0.5, 1) in (outward, up), and the normal (1,
    // 0.5) is perpendicular to it: -0.5 + 0.5 = 0.
    const float slope = 0.5f;  // radius over height: the side normal leans up by atan(r/h)
    for (int j = 0; j < kRoundSegments; ++j) {
        const float a0 = 2 * kPi * j / kRoundSegments, a1 = 2 * kPi * (j + 1) / kRoundSegments;
        const float am = 0.5f * (a0 + a1);
        const vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)}, dm{std::cos(am), 0, std::sin(am)};
        const vec3 n0 = glm::normalize(d0 + vec3(0, slope, 0)), n1 = glm::normalize(d1 + vec3(0, slope, 0)),
                   nm = glm::normalize(dm + vec3(0, slope, 0));
        const vec3 b0 = d0 * 0.5f + vec3(0, -0.5f, 0), b1 = d1 * 0.5f + vec3(0, -0.5f, 0), apex{0, 0.5f, 0};
        const float u0 = static_cast<float>(j) / kRoundSegments, u1 = static_cast<float>(j + 1) / kRoundSegments;
        // The tip has no single normal, so each segment has its own apex vertex with the normal
        // and u of the segment's middle. For j = 0 that u is 1/64.
        tri(out, {apex, nm, {0.5f * (u0 + u1), 1}}, {b1, n1, {u1, 0}}, {b0, n0, {u0, 0}});
        const vec3 down{0, -1, 0};
        tri(out, {{0, -0.5f, 0}, down, {0.5f, 0.5f}}, {b0, down, {0.5f + d0.x * 0.5f, 0.5f + d0.z * 0.5f}},
            {b1, down, {0.5f + d1.x * 0.5f, 0.5f + d1.z * 0.5f}});
    }
}

void plane(std::vector<MeshVertex>& out) {
    // A single sheet at y = 0 that faces up. It has no underside, so it is seen from below only
    // with face culling off, as the renderer draws it.
    quad(out, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {0, 1, 0});
}

// Full height at -z, sloping down to nothing at +z.
void wedge(std::vector<MeshVertex>& out) {
    const float h = 0.5f;
    const vec3 bl{-h, -h, -h}, br{h, -h, -h}, fl{-h, -h, h}, fr{h, -h, h}, tl{-h, h, -h}, tr{h, h, -h};
    quad(out, bl, br, fr, fl, {0, -1, 0});                           // bottom
    quad(out, br, bl, tl, tr, {0, 0, -1});                           // back
    // The slope climbs along (0, 1, -1), which is perpendicular to (0, 1, 1).
    quad(out, fl, fr, tr, tl, glm::normalize(vec3(0, 1, 1)));       // slope
    tri(out, {br, {1, 0, 0}, {0, 0}}, {tr, {1, 0, 0}, {0, 1}}, {fr, {1, 0, 0}, {1, 0}});
    tri(out, {bl, {-1, 0, 0}, {1, 0}}, {fl, {-1, 0, 0}, {0, 0}}, {tl, {-1, 0, 0}, {1, 1}});
}

// A flag's cloth: a unit square standing in the x-y plane, cut into a grid fine enough to wave, seen
// from both sides (each side wound outward with its own normal).
void banner(std::vector<MeshVertex>& out) {
    constexpr int kAlong = 8, kDown = 3;
    for (int i = 0; i < kAlong; ++i)
        for (int j = 0; j < kDown; ++j) {
            const float x0 = -0.5f + static_cast<float>(i) / kAlong, x1 = -0.5f + static_cast<float>(i + 1) / kAlong;
            const float y0 = -0.5f + static_cast<float>(j) / kDown, y1 = -0.5f + static_cast<float>(j + 1) / kDown;
            const vec2 t0{x0 + 0.5f, y0 + 0.5f}, t1{x1 + 0.5f, y1 + 0.5f};
            const vec3 front{0, 0, 1}, back{0, 0, -1};
            // The front (+z) reads the picture the right way round in the game's frame (u runs to -x seen
            // from +z); the back shows it mirrored, as a real flag does.
            const MeshVertex a{{x0, y0, 0}, front, {1 - t0.x, t0.y}}, b{{x1, y0, 0}, front, {1 - t1.x, t0.y}},
                c{{x1, y1, 0}, front, {1 - t1.x, t1.y}}, d{{x0, y1, 0}, front, {1 - t0.x, t1.y}};
            tri(out, a, b, c);
            tri(out, a, c, d);
            tri(out, {a.position, back, a.uv}, {c.position, back, c.uv}, {b.position, back, b.uv});
            tri(out, {a.position, back, a.uv}, {d.position, back, d.uv}, {c.position, back, c.uv});
        }
}

}  // namespace

Shape shapeFromName(std::string_view name) {
    if (name == "cylinder") return Shape::Cylinder;
    if (name == "sphere") return Shape::Sphere;
    if (name == "cone") return Shape::Cone;
    if (name == "plane") return Shape::Plane;
    if (name == "wedge") return Shape::Wedge;
    if (name == "banner") return Shape::Banner;
    return Shape::Box;
}

void buildShape(Shape shape, std::vector<MeshVertex>& out) {
    switch (shape) {
        case Shape::Box: box(out); break;
        case Shape::Cylinder: cylinder(out); break;
        case Shape::Sphere: sphere(out); break;
        case Shape::Cone: cone(out); break;
        case Shape::Plane: plane(out); break;
        case Shape::Wedge: wedge(out); break;
        case Shape::Banner: banner(out); break;
        case Shape::Count: break;
    }
}

}  // namespace tv::gl
