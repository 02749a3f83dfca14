// The renderer's shapes: closed solids wound outward with normals that agree,
// so back-face culling keeps the outside and lighting faces the right way.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gl/Meshes.h"

using namespace tv;
using namespace tv::gl;

namespace {

constexpr float kPi = 3.14159265f;

struct ShapeCase {
    const char* name;
    bool closed;
    float volume;  // of the unit shape (closed ones); area of the top for the plane
    float tolerance;
};

const ShapeCase kShapes[] = {
    {"box", true, 1.0f, 1e-4f},
    {"cylinder", true, kPi / 4, 0.01f},    // r 0.5, length 1
    {"sphere", true, kPi / 6, 0.02f},      // d 1
    {"cone", true, kPi / 12, 0.005f},      // r 0.5, h 1
    {"wedge", true, 0.5f, 1e-4f},          // half the cube
    {"plane", false, 1.0f, 1e-4f},
    {"banner", true, 0.0f, 1e-4f},         // both sides of one sheet: it encloses nothing
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, WindsOutwardWithMatchingNormalsAndEnclosesItsVolume) {
    const ShapeCase& c = GetParam();
    std::vector<MeshVertex> v;
    buildShape(shapeFromName(c.name), v);
    ASSERT_FALSE(v.empty());
    ASSERT_EQ(v.size() % 3, 0u);
    double volume = 0, upArea = 0;
    for (size_t i = 0; i < v.size(); i += 3) {
        const vec3 a = v[i].position, b = v[i + 1].position, d = v[i + 2].position;
        const vec3 n = glm::cross(b - a, d - a);
        if (glm::length(n) < 1e-9f) continue;  // a sliver at a pole
        for (int k = 0; k < 3; ++k) {
            EXPECT_GT(glm::dot(n, v[i + k].normal), 0.0f) << c.name << " triangle " << i / 3 << " vertex " << k;
            EXPECT_NEAR(glm::length(v[i + k].normal), 1.0f, 1e-4f);
            for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(v[i + k].position[axis]), 0.5f + 1e-5f);
        }
        volume += glm::dot(a, glm::cross(b, d)) / 6.0;  // signed: positive when wound outward
        upArea += 0.5 * n.y;
    }
    if (c.closed) EXPECT_NEAR(volume, c.volume, c.tolerance) << c.name;
    else EXPECT_NEAR(upArea, c.volume, c.tolerance) << c.name;
}

INSTANTIATE_TEST_SUITE_P(AllShapes, ShapeTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshShapes, NamesMatchTheirShapesAndUnknownOnesAreBoxes) {
    EXPECT_EQ(shapeFromName("cylinder"), Shape::Cylinder);
    EXPECT_EQ(shapeFromName("wedge"), Shape::Wedge);
    EXPECT_EQ(shapeFromName("teapot"), Shape::Box);
}

TEST(MeshShapes, CylinderAxleRunsAlongXAndWedgeSlopesDownTowardPlusZ) {
    std::vector<MeshVertex> v;
    buildShape(Shape::Cylinder, v);
    for (const auto& p : v)  // round in y-z: every point within the radius of the axle
        EXPECT_LE(p.position.y * p.position.y + p.position.z * p.position.z, 0.25f + 1e-5f);
    v.clear();
    buildShape(Shape::Wedge, v);
    for (const auto& p : v)  // the roof: y falls from 0.5 at z = -0.5 to -0.5 at z = +0.5
        EXPECT_LE(p.position.y, -p.position.z + 1e-5f);
}

TEST(MeshShapes, EveryBoxFaceShowsItsPictureTheRightWayRoundFromOutside) {
    // The game's frame is left-handed (the view flips z): a viewer looking along -n with v up has
    // cross(up, forward) on the right, and a label's text must run that way, not mirrored.
    std::vector<MeshVertex> v;
    buildShape(Shape::Box, v);
    ASSERT_EQ(v.size(), 36u);
    for (size_t face = 0; face < 6; ++face) {
        const MeshVertex* f = &v[face * 6];
        const vec3 n = f[0].normal;
        // Along the face, the directions in which the picture's u and v grow.
        vec3 uDir{0}, vDir{0};
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) {
                const vec2 d = f[j].uv - f[i].uv;
                if (d.x > 0.5f && std::abs(d.y) < 1e-6f) uDir = f[j].position - f[i].position;
                if (d.y > 0.5f && std::abs(d.x) < 1e-6f) vDir = f[j].position - f[i].position;
            }
        ASSERT_GT(glm::length(uDir), 0.5f) << "face " << face;
        ASSERT_GT(glm::length(vDir), 0.5f) << "face " << face;
        const vec3 right = glm::cross(glm::normalize(vDir), -n);
        EXPECT_GT(glm::dot(glm::normalize(uDir), right), 0.99f) << "face with normal " << n.x << " " << n.y << " " << n.z;
    }
}

}  // namespace
