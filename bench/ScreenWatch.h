#pragma once
// When a program's window first shows a drawn picture, seen from outside the program: the X
// server's screen is read every few milliseconds, on a coarse grid of points, from the moment the
// program is started. A screen counts as drawn once the grid shows at least `colours` different
// colours: a window that only clears shows one. The same watch serves the game and the peer it is
// compared with, so that neither is timed by what it says of itself.
#include <string>
#include <vector>

namespace bench {

// Milliseconds from the spawn to the first drawn screen, or a negative number if none was seen
// within `timeoutMs`. The program is ended afterwards.
double msUntilDrawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                    int colours = 24, double timeoutMs = 20000);

}  // namespace bench
