// The track a moving obstacle keeps to: where it is at each moment of the level's clock.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "play/MovingObstacle.h"

namespace {
std::vector<MovingObstacle::Key> armTrack() {
    // An arm down for 3 s, up over 1.5 s, up for 4 s, down over 1.5 s: a period of 10 s.
    return {{0, {1, 0.9f, 0}, {0, 0, 0}},
            {3, {1, 0.9f, 0}, {0, 0, 0}},
            {4.5f, {1, 0.9f, 0}, {0, 0, 84}},
            {8.5f, {1, 0.9f, 0}, {0, 0, 84}},
            {10, {1, 0.9f, 0}, {0, 0, 0}}};
}
}  // namespace

TEST(MovingObstacle, FollowsItsTrackRoundAndRoundOnTheClock) {
    const auto track = armTrack();
    struct Case {
        double t;
        float angle;
    };
    const Case cases[] = {
        {0, 0},        {2.99, 0},   {3.75, 42},  // half way up
        {4.5, 84},     {8, 84},     {9.25, 42},  // half way down
        {10, 0},       {13.75, 42},              // the next period
        {-6.25, 42},                             // before the clock's start, as the track ran then
        {1e6 + 3.75, 42},                        // far on, still on the track
    };
    for (const Case& c : cases) {
        const auto p = MovingObstacle::poseAt(track, c.t);
        EXPECT_NEAR(p.angles.z, c.angle, 1e-2) << "at " << c.t;
        EXPECT_EQ(p.position, tv::vec3(1, 0.9f, 0)) << "at " << c.t;
    }
    EXPECT_FLOAT_EQ(MovingObstacle::period(track), 10);
}

TEST(MovingObstacle, ACarOnItsLoopMovesEvenlyBetweenKeysAndTurnsPastAHalfTurn) {
    // Round a square of 10 m sides at 5 m/s, heading written on past 180 degrees.
    const std::vector<MovingObstacle::Key> loop = {{0, {0, 0, 0}, {0, 0, 0}},   {2, {0, 0, 10}, {0, 90, 0}},
                                                   {4, {10, 0, 10}, {0, 180, 0}}, {6, {10, 0, 0}, {0, 270, 0}},
                                                   {8, {0, 0, 0}, {0, 360, 0}}};
    const auto a = MovingObstacle::poseAt(loop, 1);
    EXPECT_NEAR(a.position.z, 5, 1e-4);
    const auto b = MovingObstacle::poseAt(loop, 5);
    EXPECT_NEAR(b.position.x, 10, 1e-4);
    EXPECT_NEAR(b.position.z, 5, 1e-4);
    EXPECT_NEAR(b.angles.y, 225, 1e-3) << "no jump back through 0 on the way round";
    // Every run of the clock finds it in the same place at the same moment.
    EXPECT_EQ(MovingObstacle::poseAt(loop, 3.02).position, MovingObstacle::poseAt(loop, 3.02).position);
}

TEST(MovingObstacle, ABrokenTrackStandsStill) {
    const char* bad[] = {
        R"({"track": [[0, 0, 0, 0, 0, 0, 0], [2, 1, 0, 0, 0, 0, 0], [1, 2, 0, 0, 0, 0, 0]]})",  // times fall
        R"({"track": [[1, 0, 0, 0, 0, 0, 0], [2, 1, 0, 0, 0, 0, 0]]})",                          // not from 0
        R"({"track": [[0, 0, 0, 0, 0, 0], [2, 1, 0, 0, 0, 0]]})",                                // no angles
        R"({"track": [[0, 0, 0, 0, 0, 0, 0], [2, "a", 0, 0, 0, 0, 0]]})",
    };
    for (const char* text : bad) {
        MovingObstacle m;
        m.load(nlohmann::json::parse(text));
        EXPECT_TRUE(m.track.empty()) << text;
        EXPECT_FLOAT_EQ(MovingObstacle::period(m.track), 0);
    }
    MovingObstacle good;
    good.load(nlohmann::json::parse(R"({"track": [[0, 0, 0, 0, 0, 0, 0], [2, 1, 0, 0, 0, 0, 0]], "phase": 0.5})"));
    EXPECT_EQ(good.track.size(), 2u);
    EXPECT_FLOAT_EQ(good.phase, 0.5f);
}
