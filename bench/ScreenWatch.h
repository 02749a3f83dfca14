#pragma once
// When a program's window shows the picture it means to show, seen from outside the program: the X
// server's screen is read every few milliseconds, on a coarse grid of points, from the moment the
// program is started. A screen counts as drawn once the grid shows at least `colours` different
// colours (a window that only clears shows one), and as arrived once one drawn picture has held
// (bench/ScreenSettle.h): a loading picture that gives way to a menu is not the menu. The same
// watch serves the game and the peer it is compared with, so that neither is timed by what it says
// of itself.
#include <string>
#include <vector>

namespace bench {

struct ScreenTimes {
    double firstDrawnMs = -1;  // the first drawn picture, whatever it shows
    double settledMs = -1;     // the first look at the picture that then held
};

// Milliseconds from the spawn (negative: not seen within `timeoutMs`). The program is ended once the
// screen has settled.
ScreenTimes watchUntilSettled(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                              int colours = 24, double tolerance = 0.025, double holdMs = 2000,
                              double timeoutMs = 20000);

}  // namespace bench
