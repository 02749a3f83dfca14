// The garage's figures of how each car drives are what the car does: each car driven again on the open test
// ground, with the gas held straight ahead and from a standstill at full lock, its top speed, its time from a
// standstill to 3 m/s and its turning circle read from `print car`.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../data/TempDataDir.h"
#include "app/Automation.h"
#include "garage/VehicleScreenScript.h"

namespace {

const char* const kTemplates[] = {"Car1_Sedan", "Car2_SUV", "Car3_Sport", "Car4_Video"};

// The car's `print car` lines of a drive: the gas held for `samples` prints `frames` frames apart, the wheel
// first turned to full lock from a standstill when `lock` is set.
std::vector<nlohmann::json> drive(int car, bool lock, int samples, int frames) {
    std::string script = "car " + std::to_string(car) + "\nlevel 9 1\nwait 1\n";
    if (lock) script += "keydown Right\nwait 2\nkeyup Right\n";
    script += "keydown Up\n";
    for (int i = 0; i < samples; ++i) script += "frames " + std::to_string(frames) + "\nprint car\n";
    tvtest::TempDataDir dir;
    Automation a({dir.path(), nullptr, nullptr});
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(a.run(in, out, err), 0) << err.str();
    std::vector<nlohmann::json> cars;
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);) {
        auto j = nlohmann::json::parse(l, nullptr, false);
        if (j.is_object() && j.contains("velocity")) cars.push_back(std::move(j));
    }
    return cars;
}

float groundSpeed(const nlohmann::json& c) {
    return std::hypot(c["velocity"][0].get<float>(), c["velocity"][2].get<float>());
}

struct Circle {
    double x, z, r;
};

// The circle nearest the points, least squares.
Circle circleThrough(const std::vector<std::pair<double, double>>& p) {
    double mx = 0, mz = 0;
    for (const auto& [x, z] : p) mx += x, mz += z;
    mx /= double(p.size()), mz /= double(p.size());
    double suu = 0, svv = 0, suv = 0, ru = 0, rv = 0;
    for (const auto& [x, z] : p) {
        const double u = x - mx, v = z - mz;
        suu += u * u, svv += v * v, suv += u * v;
        ru += u * (u * u + v * v) / 2, rv += v * (u * u + v * v) / 2;
    }
    const double det = suu * svv - suv * suv;
    const double uc = (ru * svv - rv * suv) / det, vc = (suu * rv - suv * ru) / det;
    return {uc + mx, vc + mz, std::sqrt(uc * uc + vc * vc + (suu + svv) / double(p.size()))};
}

// The diameter the car's body sweeps at full lock, kerb to kerb: the farthest corner of its collider from the
// turning centre, while it drives at walking pace (before the tyres could slide).
double turningCircle(int car) {
    std::ifstream f(std::string(TOVREL_ASSET_DIR) + "/Objects/Cars/" + kTemplates[car - 1] + ".json");
    const auto tpl = nlohmann::json::parse(f, nullptr, false);
    double length = 0, width = 0;
    for (const auto& c : tpl["components"])
        if (c["type"] == "BoxCollider") length = c["size"][2], width = c["size"][0];
    std::vector<nlohmann::json> slow;
    for (auto& c : drive(car, true, 60, 3))
        if (const float s = groundSpeed(c); s >= 0.3f && s <= 1.5f) slow.push_back(c);
    EXPECT_GT(slow.size(), 5u) << "car " << car;
    if (slow.size() <= 5) return 0;
    std::vector<std::pair<double, double>> path;
    for (const auto& c : slow) path.emplace_back(c["position"][0].get<double>(), c["position"][2].get<double>());
    const Circle turn = circleThrough(path);
    double swept = 0;
    for (const auto& c : slow) {
        const double hx = c["heading"][0], hz = c["heading"][2], h = std::hypot(hx, hz);
        double far = 0;
        for (double a : {-0.5, 0.5})
            for (double b : {-0.5, 0.5})
                far = std::max(far, std::hypot(c["position"][0].get<double>() + (hx * a * length - hz * b * width) / h - turn.x,
                                               c["position"][2].get<double>() + (hz * a * length + hx * b * width) / h - turn.z));
        swept += far;
    }
    return 2 * swept / double(slow.size());
}

struct Measured {
    float topSpeed, secondsTo3;
    double turningCircle;
};

Measured measure(int car) {
    std::vector<float> v;
    for (const auto& c : drive(car, false, 120, 6)) v.push_back(groundSpeed(c));
    EXPECT_EQ(v.size(), 120u) << car;
    const auto at3 = std::find_if(v.begin(), v.end(), [](float s) { return s >= 3; });
    EXPECT_NE(at3, v.end()) << "car " << car << " never reaches 3 m/s";
    return {v.empty() ? 0 : *std::max_element(v.begin(), v.end()), 0.1f * static_cast<float>(at3 - v.begin() + 1),
            turningCircle(car)};
}

// Each car is driven once for both tests.
const std::vector<Measured>& measuredCars() {
    static const std::vector<Measured> cars = [] {
        std::vector<Measured> m;
        for (int car = 1; car <= VehicleScreenScript::MAX_SHOP_CARS; ++car) m.push_back(measure(car));
        return m;
    }();
    return cars;
}

TEST(CarFeel, TheGaragesFiguresAreWhatEachCarDoes) {
    for (int car = 1; car <= VehicleScreenScript::MAX_SHOP_CARS; ++car) {
        const VehicleScreenScript::Feel* shown = VehicleScreenScript::feelOf(car);
        ASSERT_NE(shown, nullptr) << car;
        const Measured& m = measuredCars()[car - 1];
        EXPECT_NEAR(m.topSpeed, shown->topSpeed, 0.05f * shown->topSpeed) << "car " << car;
        EXPECT_NEAR(m.secondsTo3, shown->secondsTo3, 0.25f) << "car " << car;
        EXPECT_NEAR(m.turningCircle, shown->turningCircle, 0.1) << "car " << car;
    }
    EXPECT_EQ(VehicleScreenScript::feelOf(0), nullptr);
    EXPECT_EQ(VehicleScreenScript::feelOf(VehicleScreenScript::MAX_SHOP_CARS + 1), nullptr);
}

// No car is a copy of another: any two differ by a tenth in top speed or pick-up, and by at least 0.3 m in
// the circle they turn in unless one is far the quicker.
TEST(CarFeel, EachCarDrivesUnlikeTheOthers) {
    const auto& m = measuredCars();
    for (size_t a = 0; a < m.size(); ++a)
        for (size_t b = a + 1; b < m.size(); ++b) {
            const bool speed = std::abs(m[a].topSpeed - m[b].topSpeed) >= 0.1f * std::min(m[a].topSpeed, m[b].topSpeed);
            const bool pickUp =
                std::abs(m[a].secondsTo3 - m[b].secondsTo3) >= 0.1f * std::min(m[a].secondsTo3, m[b].secondsTo3);
            const bool turn = std::abs(m[a].turningCircle - m[b].turningCircle) >= 0.3;
            EXPECT_GE(int(speed) + int(pickUp) + int(turn), 2) << "cars " << a + 1 << " and " << b + 1 << " drive alike";
        }
}

}  // namespace
