// The triangles of UI images: fills (the draining stars), 9-slices, aspect fitting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/gl/UiGeometry.h"

using namespace tv;
using namespace tv::gl;

namespace {

float area(const std::vector<UiVertex>& v) {
    float a = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const vec2 p = v[i].pos, q = v[i + 1].pos, r = v[i + 2].pos;
        a += 0.5f * ((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x));  // signed: CCW positive
    }
    return a;
}

Rect bounds(const std::vector<UiVertex>& v) {
    vec2 lo(1e9f), hi(-1e9f);
    for (const auto& p : v) lo = glm::min(lo, p.pos), hi = glm::max(hi, p.pos);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

const Rect kRect{100, 50, 200, 100};

struct FillCase {
    FillMethod method;
    float amount;
    Rect covered;  // the part of kRect the fill covers (its bounding box)
    float areaFraction;
};

const FillCase kFills[] = {
    {FillMethod::Horizontal, 0.3f, {100, 50, 60, 100}, 0.3f},
    {FillMethod::Vertical, 0.25f, {100, 50, 200, 25}, 0.25f},
    {FillMethod::Radial, 0.5f, {200, 50, 100, 100}, 0.5f},     // clockwise from twelve: the right half
    {FillMethod::Radial, 0.25f, {200, 100, 100, 50}, 0.25f},   // the top-right quarter
    {FillMethod::Radial, 0.125f, {200, 100, 50, 50}, 0.0625f}, // by angle: 45 degrees meet the top edge
    {FillMethod::Radial, 1.0f, {100, 50, 200, 100}, 1.0f},
    {FillMethod::Horizontal, 1.5f, {100, 50, 200, 100}, 1.0f},  // clamped
};

TEST(UiImage, FillCoversTheRightShareOfTheRectangle) {
    for (const FillCase& c : kFills) {
        std::vector<UiVertex> v;
        ImageLook look;
        look.type = ImageType::Filled;
        look.fill = c.method;
        look.fillAmount = c.amount;
        buildImage(kRect, look, v);
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " amount " << c.amount);
        EXPECT_NEAR(area(v), c.areaFraction * kRect.w * kRect.h, 1.0f);  // also: every triangle CCW
        const Rect b = bounds(v);
        EXPECT_NEAR(b.x, c.covered.x, 0.01f);
        EXPECT_NEAR(b.y, c.covered.y, 0.01f);
        EXPECT_NEAR(b.w, c.covered.w, 0.01f);
        EXPECT_NEAR(b.h, c.covered.h, 0.01f);
        for (const auto& p : v) {  // the picture is cropped, not squeezed
            EXPECT_NEAR(p.uv.x, (p.pos.x - kRect.x) / kRect.w, 1e-4f);
            EXPECT_NEAR(p.uv.y, (p.pos.y - kRect.y) / kRect.h, 1e-4f);
        }
    }
}

TEST(UiImage, EmptyFillDrawsNothing) {
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial}) {
        std::vector<UiVertex> v;
        ImageLook look;
        look.type = ImageType::Filled;
        look.fill = m;
        look.fillAmount = 0;
        buildImage(kRect, look, v);
        EXPECT_TRUE(v.empty());
    }
}

TEST(UiImage, SlicedKeepsCornersUnstretchedAndShrinksThemInSmallRects) {
    ImageLook look;
    look.type = ImageType::Sliced;
    look.textureSize = {64, 64};  // borders of 16 picture pixels
    look.pixelScale = 1.5f;       // 24 screen pixels
    std::vector<UiVertex> v;
    buildImage(kRect, look, v);
    EXPECT_NEAR(area(v), kRect.w * kRect.h, 0.5f);
    // The vertex at uv (0.25, 0.25) sits one border in from the bottom-left corner.
    auto at = [&](vec2 uv) {
        for (const auto& p : v)
            if (glm::length(p.uv - uv) < 1e-5f) return p.pos;
        return vec2(-1);
    };
    EXPECT_EQ(at({0.25f, 0.25f}), vec2(124, 74));
    EXPECT_EQ(at({0.75f, 0.75f}), vec2(276, 126));
    // A 30x20 rect: borders shrink evenly to 10 (half the height).
    v.clear();
    buildImage({0, 0, 30, 20}, look, v);
    EXPECT_NEAR(area(v), 600, 0.5f);
    EXPECT_EQ(at({0.25f, 0.25f}), vec2(10, 10));
    EXPECT_EQ(at({0.75f, 0.75f}), vec2(20, 10));
}

TEST(UiImage, PreserveAspectCentresThePicture) {
    ImageLook look;
    look.preserveAspect = true;
    look.textureSize = {50, 50};
    std::vector<UiVertex> v;
    buildImage(kRect, look, v);
    const Rect b = bounds(v);
    EXPECT_FLOAT_EQ(b.x, 150);
    EXPECT_FLOAT_EQ(b.y, 50);
    EXPECT_FLOAT_EQ(b.w, 100);
    EXPECT_FLOAT_EQ(b.h, 100);
}

}  // namespace
