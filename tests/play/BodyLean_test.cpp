// The body's lean on its springs follows the car's accelerations: the nose dips under braking and lifts
// pulling away, the body rolls away from a turn, never past the limit, settling over a fraction of a second.
#include <gtest/gtest.h>

#include "play/BodyLean.h"

using tv::vec2;

namespace {

struct LeanCase {
    const char* name;
    float along, across;  // m/s² along the car and across it
    float pitch, roll;    // where the lean settles, degrees
};

TEST(BodyLean, SettlesWhereTheAccelerationsSayWithinTheLimit) {
    const float most = BodyLean::kMostDegrees;
    const LeanCase cases[] = {
        {"braking dips the nose", -5, 0, 5 * BodyLean::kPitchPerAcceleration, 0},
        {"pulling away lifts it", 3, 0, -3 * BodyLean::kPitchPerAcceleration, 0},
        {"a pull toward +x rolls the top toward -x", 0, 4, 0, 4 * BodyLean::kRollPerAcceleration},
        {"a crash's jolt stops at the limit", -80, -60, most, -most},
        {"standing still stays level", 0, 0, 0, 0},
    };
    for (const LeanCase& c : cases) {
        vec2 lean{0};
        for (int i = 0; i < 120; ++i) lean = BodyLean::follow(lean, c.along, c.across, 1.0f / 60);
        EXPECT_NEAR(lean.x, c.pitch, 1e-3f) << c.name;
        EXPECT_NEAR(lean.y, c.roll, 1e-3f) << c.name;
    }
}

TEST(BodyLean, FollowsGraduallyAndNotAtAllInAFrameWithoutTime) {
    const vec2 first = BodyLean::follow(vec2(0), -5, 0, 1.0f / 60);
    EXPECT_GT(first.x, 0.0f);
    EXPECT_LT(first.x, 0.25f * 5 * BodyLean::kPitchPerAcceleration);  // a frame moves it only part of the way
    EXPECT_EQ(BodyLean::follow(vec2(1, -1), -5, 3, 0), vec2(1, -1));
}

}  // namespace
