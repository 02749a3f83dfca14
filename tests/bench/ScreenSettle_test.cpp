// When the start-up benchmark takes a watched screen to have arrived: not at a loading picture that
// gives way, not before anything is drawn, and not later for a menu whose button pulses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../bench/ScreenSettle.h"

namespace {

using Grid = std::vector<unsigned long>;

// A picture of 40 points in 8 colours; pictures with another `seed` differ in every point.
Grid picture(unsigned long seed) {
    Grid g(40);
    for (size_t i = 0; i < g.size(); ++i) g[i] = seed * 100 + i % 8;
    return g;
}

const Grid kCleared(40, 7);

// `g` with its first `n` points changed (a pulse over a small part of the picture).
Grid pulsed(Grid g, size_t n, unsigned long phase) {
    for (size_t i = 0; i < n; ++i) g[i] += 1000 * (phase + 1);
    return g;
}

struct Case {
    std::string name;
    std::vector<Grid> looks;  // one every 10 ms from 0
    double settledAt;         // negative: never settles
};

TEST(ScreenSettle, TheScreenArrivesAtThePictureThatHolds) {
    // Three colours make a drawn picture; four of forty points may change; a picture must hold 50 ms.
    std::vector<Case> cases = {
        {"a cleared window never arrives", std::vector<Grid>(12, kCleared), -1},
        {"a picture drawn after a clear arrives when first shown",
         {kCleared, kCleared, picture(1), picture(1), picture(1), picture(1), picture(1), picture(1)}, 20},
        {"a loading picture that gives way is not the arrival",
         {kCleared, picture(1), picture(1), picture(1), picture(2), picture(2), picture(2), picture(2), picture(2),
          picture(2)},
         40},
        {"a pulse within the share of points keeps the picture",
         {picture(1), pulsed(picture(1), 4, 0), pulsed(picture(1), 3, 1), pulsed(picture(1), 4, 2),
          pulsed(picture(1), 2, 3), pulsed(picture(1), 4, 4), pulsed(picture(1), 1, 5)},
         0},
        {"a change beyond the share is another picture",
         {picture(1), picture(1), pulsed(picture(1), 5, 0), pulsed(picture(1), 5, 0), pulsed(picture(1), 5, 0),
          pulsed(picture(1), 5, 0), pulsed(picture(1), 5, 0), pulsed(picture(1), 5, 0)},
         20},
        {"a picture cleared away and drawn again arrives at the redraw",
         {picture(1), picture(1), picture(1), kCleared, picture(1), picture(1), picture(1), picture(1), picture(1),
          picture(1)},
         40},
        {"a screen that keeps changing never arrives",
         {picture(1), picture(2), picture(3), picture(4), picture(5), picture(6), picture(7), picture(8)}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bench::ScreenSettle settle(3, 0.1, 50);
        double settled = -1;
        for (size_t i = 0; i < c.looks.size() && settled < 0; ++i)
            if (settle.see(10.0 * static_cast<double>(i), c.looks[i])) settled = settle.settledAt(10.0 * static_cast<double>(i));
        EXPECT_EQ(settled, c.settledAt);
    }
}

TEST(ScreenSettle, TheFirstDrawnPictureIsKeptApartFromTheArrival) {
    bench::ScreenSettle settle(3, 0.1, 50);
    for (int i = 0; i < 10; ++i) settle.see(10.0 * i, i == 0 ? kCleared : i < 4 ? picture(1) : picture(2));
    EXPECT_EQ(settle.firstDrawnAt(), 10);
    EXPECT_EQ(settle.settledAt(90), 40);
}

}  // namespace
