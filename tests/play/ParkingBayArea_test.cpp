// Where a car's footprint lies against a bay, and the star clock's seconds left.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "play/LevelHud.h"
#include "play/ParkingBayArea.h"
#include "play/ParkingCameras.h"
#include "play/ParkingSensors.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace {

// The four ground corners of a 1.8 x 4.2 m car centred at (x, z), its length turned `deg` from +z: rear left,
// rear right, front left, front right.
std::array<tv::vec2, 4> car(float x, float z, float deg) {
    const float a = glm::radians(deg);
    const tv::vec2 along{std::sin(a), std::cos(a)}, across{along.y, -along.x};
    std::array<tv::vec2, 4> c{};
    int i = 0;
    for (float s : {-1.0f, 1.0f})
        for (float t : {-1.0f, 1.0f}) c[static_cast<size_t>(i++)] = tv::vec2(x, z) + along * (2.1f * s) + across * (0.9f * t);
    return c;
}

// A game that ends as a killed one does (the automation's restart) calls no hooks; the next game must not find
// the ended game's bays among its own (they are freed: the slope hint read one and showed on level 1).
TEST(ParkingBayArea, TheBaysOfAnEndedGameAreNotLive) {
    {
        tv::World world;
        tv::GameObject* bay = world.createObject("ParkingSpot");
        bay->addComponent<ParkingBayArea>();
        ASSERT_EQ(ParkingBayArea::live().size(), 1u);
        bay->setActive(false);
        EXPECT_TRUE(ParkingBayArea::live().empty()) << "a hidden bay is not live";
        bay->setActive(true);
        EXPECT_EQ(ParkingBayArea::live().size(), 1u);
    }
    EXPECT_TRUE(ParkingBayArea::live().empty());
    tv::World next;
    EXPECT_TRUE(ParkingBayArea::live().empty());
}

TEST(ParkingBayArea, InsideOnlyWhenTheWholeCarIsWithinTheLinesOverAsSoonAsAnyOfItIs) {
    // A 2.8 x 5.6 m bay at (14.8, 0) that a car drives into heading +x (turned 90° about y).
    const tv::mat4 bay = glm::rotate(glm::translate(tv::mat4(1), tv::vec3(14.8f, 0, 0)), glm::radians(90.0f), tv::vec3(0, 1, 0));
    struct Case {
        float x, z, deg;
        bool over, inside;
    };
    const Case cases[] = {
        {14.8f, 0, 90, true, true},       // centred
        {14.2f, 0, 90, true, true},       // well back from the head: still in
        {13.9f, 0, 90, true, false},      // the tail over the open end
        {15.6f, 0, 90, true, false},      // the nose over the head line
        {14.8f, 0.6f, 90, true, false},   // over a side line
        {14.8f, 0.4f, 90, true, true},    // close to it, inside
        {14.8f, 0, 100, true, true},      // a little askew fits
        {14.8f, 0, 125, true, false},     // too askew does not
        {9.0f, 0, 90, false, false},      // still on the road
        {14.8f, 3.3f, 90, false, false},  // in the next bay
    };
    for (const Case& c : cases) {
        const auto p = ParkingBayArea::place(bay, {2.8f, 5.6f}, car(c.x, c.z, c.deg));
        EXPECT_EQ(p.over, c.over) << c.x << "," << c.z << " " << c.deg;
        EXPECT_EQ(p.inside, c.inside) << c.x << "," << c.z << " " << c.deg;
    }
}

// Which end of the car is still out: each edge of a 1.8 x 4.2 m car against a 2.8 x 5.6 m bay, in the bay's frame
// (the car's corners rear left, rear right, front left, front right; its right is +x).
TEST(ParkingBayArea, EachEdgeOfTheCarIsInsideAcrossOrOutOfTheLines) {
    using E = ParkingBayArea::Edge;
    struct Case {
        const char* what;
        float x, z, deg;
        E front, rear, left, right;
    };
    const Case cases[] = {
        {"centred", 0, 0, 0, E::Inside, E::Inside, E::Inside, E::Inside},
        {"stopped a metre short: the tail out", 0, -1.0f, 0, E::Inside, E::Out, E::Across, E::Across},
        {"a metre too far: the nose out", 0, 1.0f, 0, E::Out, E::Inside, E::Across, E::Across},
        {"over the right line", 0.6f, 0, 0, E::Across, E::Across, E::Inside, E::Out},
        {"over the left line", -0.6f, 0, 0, E::Across, E::Across, E::Out, E::Inside},
        {"askew: one corner over each side line", 0, 0, 20, E::Across, E::Across, E::Across, E::Across},
        {"reversed in, centred", 0, 0, 180, E::Inside, E::Inside, E::Inside, E::Inside},
        {"reversed in too far: the tail over the far line", 0, 1.0f, 180, E::Inside, E::Out, E::Across, E::Across},
        {"still on the road", 0, -9, 0, E::Out, E::Out, E::Out, E::Out},
    };
    for (const Case& c : cases) {
        const auto e = ParkingBayArea::edges({2.8f, 5.6f}, car(c.x, c.z, c.deg));
        EXPECT_EQ(e.front, c.front) << c.what;
        EXPECT_EQ(e.rear, c.rear) << c.what;
        EXPECT_EQ(e.left, c.left) << c.what;
        EXPECT_EQ(e.right, c.right) << c.what;
    }
}

TEST(ParkingBayArea, ABayOnASlopeMeasuresTheCarInItsOwnTiltedPlane) {
    // A bay at (15.8, 0.756, 0) entered heading +x up a 4-degree slope: turned 90 degrees about y, then tilted
    // nose up, as a scene turns an object by [-4, 90, 0].
    const float tilt = glm::radians(4.0f);
    const tv::mat4 bay = glm::rotate(
        glm::rotate(glm::translate(tv::mat4(1), tv::vec3(15.8f, 0.756f, 0)), glm::radians(90.0f), tv::vec3(0, 1, 0)),
        -tilt, tv::vec3(1, 0, 0));
    // The car's base corners on the slope surface (height rises 0.07 m a metre along x), centred at x.
    auto onSlope = [&](float x) {
        std::array<tv::vec3, 4> c{};
        int i = 0;
        for (float s : {-1.0f, 1.0f})
            for (float t : {-1.0f, 1.0f}) {
                const float cx = x + 2.1f * std::cos(tilt) * s;
                c[static_cast<size_t>(i++)] = {cx, 0.756f + (cx - 15.8f) * std::tan(tilt), 0.9f * t};
            }
        return c;
    };
    struct Case {
        float x;
        bool inside;
    };
    // The lines lie 2.8 m either side of the middle along the slope; the car is 4.2 m long.
    for (const Case& c : {Case{15.8f, true}, Case{15.2f, true}, Case{16.4f, true}, Case{16.6f, false},
                          Case{14.95f, false}, Case{11.0f, false}}) {
        const auto p = ParkingBayArea::place(bay, {2.8f, 5.6f}, onSlope(c.x));
        EXPECT_EQ(p.inside, c.inside) << c.x;
    }
}

// Parked means stopped in the bay: the time a car has stood in the lines, step by step, as the bay counts it.
TEST(ParkingBayArea, ACarIsParkedOnlyOnceItHasStoodInTheLinesForItsTime) {
    constexpr float dt = 0.02f;
    struct Case {
        const char* what;
        bool inside;
        float speed;
        bool braking;
        float hold;
        bool parks;  // after a second of such steps
    };
    const Case cases[] = {
        {"driven through the flat bay at a walking pace", true, 3.4f, false, 0, false},
        {"rolling through at just over the limit", true, 0.35f, false, 0, false},
        {"creeping to a stop in the lines", true, 0.25f, false, 0, true},
        {"standing in the lines off the brake", true, 0.0f, false, 0, true},
        {"standing half out of the lines", false, 0.0f, true, 0, false},
        {"on a slope, standing on the engine's braking", true, 0.0f, false, 1, false},
        {"on a slope, braked but still sliding", true, 0.2f, true, 1, false},
        {"on a slope, held on the brake", true, 0.0f, true, 1, true},
    };
    for (const Case& c : cases) {
        float t = 0;
        for (int i = 0; i < 50; ++i) t = ParkingBayArea::settle(t, dt, c.inside, c.speed, c.braking, c.hold);
        const float needed = c.hold > 0 ? c.hold : ParkingBayArea::kSettle;
        EXPECT_EQ(t + 1e-4f >= needed, c.parks) << c.what << ": stood " << t << " s";
    }
    // The half second is stood in one go: a car that speeds up again starts from nothing.
    float t = 0;
    for (int i = 0; i < 20; ++i) t = ParkingBayArea::settle(t, dt, true, 0.1f, false, 0);
    EXPECT_NEAR(t, 0.4f, 1e-4f);
    EXPECT_EQ(ParkingBayArea::settle(t, dt, true, 1.0f, false, 0), 0.0f);
    EXPECT_EQ(ParkingBayArea::settle(t, dt, false, 0.1f, false, 0), 0.0f) << "out of the lines";
}

TEST(LevelHud, SecondsLeftOfTheRunningStarAndThePadlockLine) {
    struct Case {
        int t, left;
    };
    for (const Case& c : {Case{0, 30}, Case{1, 29}, Case{20, 10}, Case{29, 1}, Case{30, 0}, Case{31, 29}, Case{61, 29}})
        EXPECT_EQ(LevelHud::secondsLeft(c.t, 30), c.left) << c.t;
    EXPECT_EQ(LevelHud::padlockHint(2), "This car can earn 2 stars; better cars in the garage earn 3");
    EXPECT_EQ(LevelHud::padlockHint(1), "This car can earn 1 star; better cars in the garage earn 3");
}

}  // namespace

namespace {

TEST(ParkingCameras, GuideLinesRunStraightBackOrBendWithTheWheels) {
    // Straight wheels: straight back at the line's side.
    const tv::vec2 p = ParkingCameras::guidePoint(0.9f, 3, 0, 2.6f);
    EXPECT_NEAR(p.x, 0.9f, 1e-5);
    EXPECT_NEAR(p.y, -3, 1e-5);
    // Wheels to the right: going back, both lines bend to the right, the inner (right) one more tightly,
    // and each stays on its circle about the turning point.
    for (float steer : {15.0f, 35.0f}) {
        const float R = 2.6f / std::tan(glm::radians(steer));
        for (float side : {-0.9f, 0.9f}) {
            const tv::vec2 q = ParkingCameras::guidePoint(side, 2, steer, 2.6f);
            EXPECT_GT(q.x, side) << steer;
            EXPECT_LT(q.y, 0) << steer;
            EXPECT_NEAR(glm::length(q - tv::vec2(R, 0)), std::abs(R - side), 1e-4) << steer << " " << side;
        }
        // Mirror image to the left.
        const tv::vec2 r = ParkingCameras::guidePoint(-0.9f, 2, -steer, 2.6f);
        const tv::vec2 l = ParkingCameras::guidePoint(0.9f, 2, steer, 2.6f);
        EXPECT_NEAR(r.x, -l.x, 1e-4);
        EXPECT_NEAR(r.y, l.y, 1e-4);
    }
}

TEST(ParkingCameras, TheOverheadViewRisesToFitTheSpanInTheNarrowerDirection) {
    EXPECT_EQ(ParkingCameras::overheadHeight(2, 16.0f / 9, 60), 8) << "never lower than the usual top view";
    const float wide = ParkingCameras::overheadHeight(30, 16.0f / 9, 60);
    const float upright = ParkingCameras::overheadHeight(30, 9.0f / 16, 60);
    EXPECT_GT(upright, wide) << "an upright screen is narrow across";
    // 30 m with a quarter's margin in a 60° view: half of 37.5 m over tan 30°.
    EXPECT_NEAR(wide, 18.75f / std::tan(glm::radians(30.0f)), 1e-3);
}

}  // namespace

namespace {

TEST(ParkingSensors, BeepsQuickenAsTheObstacleNearsAndTheBarsFill) {
    EXPECT_LT(ParkingSensors::beepInterval(2.5f), 0) << "out of range: silent";
    EXPECT_LT(ParkingSensors::beepInterval(-1), 0) << "nothing found: silent";
    float last = 10;
    for (float d : {2.0f, 1.5f, 1.0f, 0.6f, 0.31f}) {
        const float i = ParkingSensors::beepInterval(d);
        EXPECT_GT(i, 0) << d;
        EXPECT_LT(i, last) << d;
        last = i;
    }
    EXPECT_FLOAT_EQ(ParkingSensors::beepInterval(0.1f), ParkingSensors::beepInterval(0.3f)) << "steady when close";
    EXPECT_FLOAT_EQ(ParkingSensors::barFill(-1), 0);
    EXPECT_FLOAT_EQ(ParkingSensors::barFill(2), 0);
    EXPECT_FLOAT_EQ(ParkingSensors::barFill(1), 0.5f);
    EXPECT_FLOAT_EQ(ParkingSensors::barFill(0), 1);
    int grain = 0;
    for (float rpm : {0.0f, 20.0f, 50.0f, 100.0f, 200.0f}) {
        EXPECT_GE(ParkingSensors::engineGrain(rpm), grain) << rpm;
        EXPECT_EQ(ParkingSensors::engineGrain(-rpm), ParkingSensors::engineGrain(rpm)) << "backward the same";
        grain = ParkingSensors::engineGrain(rpm);
    }
    EXPECT_EQ(grain, 4);
}

}  // namespace

TEST(LevelHud, NamesTheBayDueInALevelOfSeveral) {
    struct Case {
        int due, last;
        const char* line;
    };
    const Case cases[] = {{1, 1, ""}, {1, 2, "Bay 1 of 2"}, {2, 2, "Bay 2 of 2"}, {3, 3, "Bay 3 of 3"}, {4, 3, "Bay 3 of 3"}};
    for (const Case& c : cases) EXPECT_EQ(LevelHud::stageLine(c.due, c.last), c.line) << c.due << " of " << c.last;
}
