// The garage's figures of how each car drives are what the car does: each car driven again on the open test
// ground with the gas held, its top speed and its time from a standstill to 3 m/s read from `print car`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../data/TempDataDir.h"
#include "app/Automation.h"
#include "garage/VehicleScreenScript.h"

namespace {

// The car's speed on the ground every tenth of a second for 12 s of gas.
std::vector<float> speedsWithTheGasHeld(int car) {
    std::string script = "car " + std::to_string(car) + "\nlevel 9 1\nwait 1\nkeydown Up\n";
    for (int i = 0; i < 120; ++i) script += "frames 6\nprint car\n";
    tvtest::TempDataDir dir;
    Automation a({dir.path(), nullptr, nullptr});
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(a.run(in, out, err), 0) << err.str();
    std::vector<float> speeds;
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);) {
        const auto j = nlohmann::json::parse(l, nullptr, false);
        if (j.is_object() && j.contains("velocity"))
            speeds.push_back(std::hypot(j["velocity"][0].get<float>(), j["velocity"][2].get<float>()));
    }
    return speeds;
}

TEST(CarFeel, TheGaragesFiguresAreWhatEachCarDoes) {
    for (int car = 1; car <= VehicleScreenScript::MAX_SHOP_CARS; ++car) {
        const VehicleScreenScript::Feel* shown = VehicleScreenScript::feelOf(car);
        ASSERT_NE(shown, nullptr) << car;
        const std::vector<float> v = speedsWithTheGasHeld(car);
        ASSERT_EQ(v.size(), 120u) << car;
        const float top = *std::max_element(v.begin(), v.end());
        const auto at3 = std::find_if(v.begin(), v.end(), [](float s) { return s >= 3; });
        ASSERT_NE(at3, v.end()) << "car " << car << " never reaches 3 m/s";
        const float to3 = 0.1f * static_cast<float>(at3 - v.begin() + 1);
        EXPECT_NEAR(top, shown->topSpeed, 0.05f * shown->topSpeed) << "car " << car;
        EXPECT_NEAR(to3, shown->secondsTo3, 0.25f) << "car " << car;
    }
    EXPECT_EQ(VehicleScreenScript::feelOf(0), nullptr);
    EXPECT_EQ(VehicleScreenScript::feelOf(VehicleScreenScript::MAX_SHOP_CARS + 1), nullptr);
}

}  // namespace
