// Where a car's footprint lies against a bay, and the star clock's seconds left.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "play/LevelHud.h"
#include "play/ParkingBayArea.h"

namespace {

// The four ground corners of a 1.8 x 4.2 m car centred at (x, z), its length turned `deg` from +z.
std::array<tv::vec2, 4> car(float x, float z, float deg) {
    const float a = glm::radians(deg);
    const tv::vec2 along{std::sin(a), std::cos(a)}, across{along.y, -along.x};
    std::array<tv::vec2, 4> c{};
    int i = 0;
    for (float s : {-1.0f, 1.0f})
        for (float t : {-1.0f, 1.0f}) c[static_cast<size_t>(i++)] = tv::vec2(x, z) + along * (2.1f * s) + across * (0.9f * t);
    return c;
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
