// Driving a level through the automation mode, in process: the numbers a story
// cannot state (distances, velocities), read from `print car`.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <cmath>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/Automation.h"
#include "../data/TempDataDir.h"

namespace {

// Runs a script; returns every JSON object line it printed (the `print car` lines).
std::vector<nlohmann::json> play(const std::string& script, int* code = nullptr) {
    // Declared before the Automation, so the directory outlives it; a fresh one for each call
    // keeps saved progress from leaking between scripts.
    tvtest::TempDataDir dir;
    Automation a({dir.path(), nullptr, nullptr});
    std::istringstream in(script);
    std::ostringstream out, err;
    const int rc = a.run(in, out, err);
    if (code) *code = rc;
    // An ASSERT cannot be used in a function that returns a value, so a failed script still
    // returns its cars. Callers therefore assert the count before they index.
    EXPECT_EQ(rc, 0) << err.str();
    std::vector<nlohmann::json> cars;
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);) {
        // With exceptions turned off, a line that is not JSON parses to a discarded value, which
        // is_object() turns away.
        auto j = nlohmann::json::parse(l, nullptr, false);
        if (j.is_object() && j.contains("position")) cars.push_back(j);
    }
    return cars;
}

glm::vec3 vec(const nlohmann::json& a) { return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()}; }

TEST(Driving, AtRestWithTheBrakeHeldTheCarMovesLessThanACentimetreInTenSeconds) {
    const auto cars = play("level 1 1\nwait 1\nkeydown Down\nwait 1.5\nprint car\nwait 10\nprint car\n");
    ASSERT_EQ(cars.size(), 2u);
    EXPECT_EQ(cars[0]["wheels"]["backLeft"]["brake"], 1000.0);
    // A frozen car would pass the distance check without the brake doing anything, so the body
    // must still be simulated.
    EXPECT_FALSE(cars[1]["kinematic"].get<bool>());
    EXPECT_LT(glm::length(vec(cars[1]["position"]) - vec(cars[0]["position"])), 0.01f);
}

TEST(Driving, PauseWhileRollingThenResumeKeepsTheVelocity) {
    const auto cars = play(
        "level 1 1\nwait 1\nkeydown Up\nwait 2\nkeyup Up\nprint car\nkey back\nexpect screen PausedScreen\n"
        "print car\nwait 2\nkey back\nexpect screen GameScreen\nframes 1\nprint car\n");
    ASSERT_EQ(cars.size(), 3u);
    const glm::vec3 before = vec(cars[0]["velocity"]);
    // The car has to be rolling properly before the pause, or a velocity that came back as zero
    // would pass the comparison below.
    ASSERT_GT(before.x, 1.0f);
    EXPECT_TRUE(cars[1]["kinematic"].get<bool>());
    EXPECT_EQ(vec(cars[1]["velocity"]), glm::vec3(0.0f));
    EXPECT_FALSE(cars[2]["kinematic"].get<bool>());
    // Two frames of rolling with the gas let go lie between; the velocity comes back, then slows a little.
    const glm::vec3 after = vec(cars[2]["velocity"]);
    // From 5 m/s, for example, anything between 4.85 and 5.001 passes both checks: a little
    // slowing is allowed, a push from resuming is not.
    EXPECT_NEAR(after.x, before.x, 0.15f);
    EXPECT_LE(after.x, before.x + 1e-3f);
}

TEST(Driving, TheGearRuleHoldsWhileRollingAndAtAStandstill) {
    const auto cars = play(
        "level 1 1\nwait 1\nkey Space\nprint car\nkey Space\nprint car\n"
        "keydown Up\nwait 2\nkeyup Up\nkey Space\nprint car\n");
    ASSERT_EQ(cars.size(), 3u);
    EXPECT_EQ(cars[0]["gear"], "Reverse");
    EXPECT_TRUE(cars[0]["lights"].get<bool>());
    EXPECT_EQ(cars[0]["lightSprite"], "Images/UI/Headlight_Reverse");
    EXPECT_EQ(cars[1]["gear"], "Forward");
    // The third press counts only if the car is at or above the 1 m/s from which the gear rule
    // refuses reverse.
    EXPECT_GE(cars[2]["velocity"][0].get<float>(), 1.0f);
    EXPECT_EQ(cars[2]["gear"], "Forward");  // rolling forward: no reverse
}

TEST(Driving, RetryReplaysTheOpeningSweepWithTheCarFrozen) {
    const auto cars = play(
        "level 1 4\nwait 1\nkeydown Up\nwait 6\nkeyup Up\nexpect screen GameOverScreen\n"
        "tap GameOverCanvas/CrashedMenu/RetryButton\nexpect screen GameScreen\nprint car\nwait 0.5\nprint car\n");
    ASSERT_EQ(cars.size(), 2u);
    // The first print follows the retry at once and finds the car held at the origin; half a
    // second later it has been handed back to the physics.
    EXPECT_TRUE(cars[0]["kinematic"].get<bool>());
    EXPECT_EQ(vec(cars[0]["position"]), glm::vec3(0.0f));
    EXPECT_FALSE(cars[1]["kinematic"].get<bool>());
}

// The wheels' meshes roll as the car drives (turned when the frame is drawn or looked at), once for each
// stretch rolled, and stand while the car stands.
TEST(Driving, TheWheelsRollWhileTheCarDrivesAndStandWithIt) {
    const std::string mesh = "print object Car_0/HQ_CAR_WHEEL_BL/BL_MESH\n";
    const auto seen = play("level 1 1\nwait 1\n" + mesh + "keydown Up\nwait 1\nkeyup Up\n" + mesh + mesh +
                           "keydown Down\nwait 1.5\n" + mesh + "wait 1\n" + mesh);
    ASSERT_EQ(seen.size(), 5u);
    auto pitch = [&](size_t i) { return seen[i]["rotation"][0].get<float>(); };
    EXPECT_EQ(pitch(0), 0.0f);
    EXPECT_GT(pitch(1), 5.0f) << "rolled forward";
    EXPECT_EQ(pitch(2), pitch(1)) << "looked at twice, turned once";
    // Standing, the wheel turns by no more than the physics' rounding (a rolling one turns degrees a step).
    EXPECT_NEAR(pitch(4), pitch(3), 1e-3f) << "braked to a stand";
}

// The body leans as it is looked at, over the time since it was last: braking dips the nose, standing
// brings it back level.
TEST(Driving, TheBodyDipsUnderTheBrakeAndSettlesStanding) {
    const std::string body = "print object Car_0/Body\n";
    const auto seen = play("level 1 1\nwait 1\n" + body + "keydown Up\nwait 1.2\nkeyup Up\nkeydown Down\nwait 0.25\n" +
                           body + "wait 3\n" + body);
    ASSERT_EQ(seen.size(), 3u);
    auto pitch = [&](size_t i) { return seen[i]["rotation"][0].get<float>(); };
    EXPECT_LT(std::abs(pitch(0)), 0.05f) << "level before driving";
    EXPECT_GT(pitch(1), 0.1f) << "the nose dips under the brake";
    EXPECT_LT(std::abs(pitch(2)), 0.5f * pitch(1)) << "back toward level, standing";
}

TEST(Driving, TwoRunsOfTheSameScriptEndWithinAMillimetre) {
    const std::string script =
        "level 1 2\nwait 1\nkeydown Up\nwait 1.5\nkeydown Right\nwait 1.2\nkeyup Right\nwait 0.8\nkeyup Up\n"
        "keydown Down\nwait 1\nprint car\n";
    // Each run is a process of its own, so nothing left in memory by the first can make the second
    // agree. The process id in the file name keeps test programs running side by side apart.
    auto runBinary = [&] {
        const std::string file = ::testing::TempDir() + "/tovrel-drive-" + std::to_string(::getpid()) + ".story";
        // The unnamed stream closes at the end of this statement, so the script is fully written
        // before the command opens it.
        std::ofstream(file) << script;
        const std::string cmd = std::string(TOVREL_BINARY) + " --headless --script " + file + " 2>/dev/null";
        std::string out;
        FILE* p = popen(cmd.c_str(), "r");
        std::array<char, 8192> buf{};
        while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
        // pclose waits for the program to end, so the script file is removed only after that.
        if (p) pclose(p);
        std::remove(file.c_str());
        // The string stream holds its own copy of the output, which lets out be reused as the line
        // buffer.
        for (std::istringstream lines(out); std::getline(lines, out);)
            if (auto j = nlohmann::json::parse(out, nullptr, false); j.is_object() && j.contains("position"))
                return vec(j["position"]);
        return glm::vec3(NAN);
    };
    const glm::vec3 a = runBinary(), b = runBinary();
    // Not a number means no car line was printed. Checking a is enough here: if b failed, the
    // distance below would be NaN and its comparison false.
    ASSERT_FALSE(std::isnan(a.x));
    EXPECT_GT(glm::length(a), 3.0f);  // it went somewhere
    EXPECT_LT(glm::length(a - b), 0.001f);
}

}  // namespace
