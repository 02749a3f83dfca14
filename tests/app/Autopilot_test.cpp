// Routes the autopilot reads: what it takes and what it refuses.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Autopilot.h"

TEST(AutopilotRoute, ReadsLegsInOrderWithTheirGearSpeedAndPoints) {
    const auto j = nlohmann::json::parse(R"({"legs": [
        {"gear": "forward", "speed": 3.5, "points": [[0, 0], [10, 0]]},
        {"gear": "reverse", "points": [[10, 0], [5, -5], [5, -12]]}]})");
    Autopilot::Route r;
    std::string error;
    ASSERT_TRUE(Autopilot::parse(j, r, error)) << error;
    ASSERT_EQ(r.legs.size(), 2u);
    EXPECT_FALSE(r.legs[0].reverse);
    EXPECT_FLOAT_EQ(r.legs[0].speed, 3.5f);
    EXPECT_TRUE(r.legs[1].reverse);
    EXPECT_FLOAT_EQ(r.legs[1].speed, 4.0f);  // the default
    ASSERT_EQ(r.legs[1].points.size(), 3u);
    EXPECT_FLOAT_EQ(r.legs[1].points[2].y, -12.0f);
    EXPECT_FALSE(r.legs[1].hold);
    // A route into a bay on a slope ends held on the brake.
    ASSERT_TRUE(Autopilot::parse(nlohmann::json::parse(R"({"legs": [
        {"points": [[0, 0], [10, 0]]}, {"gear": "reverse", "points": [[10, 0], [4, 0]], "hold": true}]})"), r, error))
        << error;
    EXPECT_FALSE(r.legs[0].hold);
    EXPECT_TRUE(r.legs[1].hold);
}

TEST(AutopilotRoute, RefusesMalformedRoutesWithAReason) {
    const char* bad[] = {
        R"([])",
        R"({"legs": []})",
        R"({"legs": [{"gear": "sideways", "points": [[0, 0], [1, 0]]}]})",
        R"({"legs": [{"speed": 0, "points": [[0, 0], [1, 0]]}]})",
        R"({"legs": [{"speed": "fast", "points": [[0, 0], [1, 0]]}]})",
        R"({"legs": [{"points": [[0, 0]]}]})",
        R"({"legs": [{"points": [[0, 0], [1]]}]})",
        R"({"legs": [{"points": [[0, 0], ["a", 1]]}]})",
        R"({"legs": [{"points": [[0, 0], [1, 0]], "hold": 1}]})",
        // Only the end of the route is held: a held leg with legs after it would never end.
        R"({"legs": [{"points": [[0, 0], [1, 0]], "hold": true}, {"points": [[1, 0], [2, 0]]}]})",
        // A wait is a window inside its period, on a leg after the first; a checkpoint is not the last bay.
        R"({"legs": [{"points": [[0, 0], [1, 0]]}, {"points": [[1, 0], [2, 0]], "wait": 3}]})",
        R"({"legs": [{"points": [[0, 0], [1, 0]]}, {"points": [[1, 0], [2, 0]], "wait": {"period": 8, "from": 2}}]})",
        R"({"legs": [{"points": [[0, 0], [1, 0]]}, {"points": [[1, 0], [2, 0]], "wait": {"period": 0, "from": 0, "to": 0}}]})",
        R"({"legs": [{"points": [[0, 0], [1, 0]]}, {"points": [[1, 0], [2, 0]], "wait": {"period": 8, "from": 9, "to": 2}}]})",
        R"({"legs": [{"points": [[0, 0], [1, 0]]}, {"points": [[1, 0], [2, 0]], "wait": {"period": 8, "from": 2, "to": 2}}]})",
        R"({"legs": [{"points": [[0, 0], [1, 0]], "wait": {"period": 8, "from": 1, "to": 2}}]})",
        R"({"legs": [{"points": [[0, 0], [1, 0]], "checkpoint": "yes"}, {"points": [[1, 0], [2, 0]]}]})",
        R"({"legs": [{"points": [[0, 0], [1, 0]]}, {"points": [[1, 0], [2, 0]], "checkpoint": true}]})",
    };
    for (const char* text : bad) {
        Autopilot::Route r;
        std::string error;
        EXPECT_FALSE(Autopilot::parse(nlohmann::json::parse(text), r, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(AutopilotRoute, ReadsTheWaitsForMovingObstaclesAndTheCheckpointBays) {
    Autopilot::Route r;
    std::string error;
    ASSERT_TRUE(Autopilot::parse(nlohmann::json::parse(R"({"legs": [
        {"points": [[0, 0], [5, 0]], "checkpoint": true},
        {"points": [[5, 0], [9, 0]], "wait": {"period": 16, "from": 14.5, "to": 2}},
        {"points": [[9, 0], [12, 0]]}]})"), r, error)) << error;
    EXPECT_TRUE(r.legs[0].checkpoint);
    EXPECT_FALSE(r.legs[1].checkpoint);
    EXPECT_FLOAT_EQ(r.legs[0].wait.period, 0);  // no wait
    // A window may run round past its period's end.
    EXPECT_FLOAT_EQ(r.legs[1].wait.period, 16);
    EXPECT_FLOAT_EQ(r.legs[1].wait.from, 14.5f);
    EXPECT_FLOAT_EQ(r.legs[1].wait.to, 2);
}
