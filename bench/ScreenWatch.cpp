/*
 * Starts a program and times its picture by sampling the X root window until ScreenSettle reports
 * that one picture has held, the time runs out or the program exits. The screen is read once
 * before the spawn, so that what was already there does not count as the program's drawing. A
 * result that was not reached stays at -1.
 */
#include "bench/ScreenWatch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "bench/ScreenSettle.h"
#include "bench/Spawn.h"

namespace bench {

namespace {

constexpr int kColumns = 64, kRows = 36;

// The screen's colours on a grid of 64 x 36 points over the whole screen, read one row of pixels at
// a time: a few kilobytes a look rather than the whole screen, so the watch hardly loads the X
// server that the watched program draws through.
std::vector<unsigned long> gridOnScreen(Display* display) {
    std::vector<unsigned long> points;
    const Window root = DefaultRootWindow(display);
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, root, &a)) return points;
    points.reserve(kColumns * kRows);
    for (int gy = 0; gy < kRows; ++gy) {
        // Samples the middle of each grid cell: at a height of 1080 the rows read are 15, 45 and
        // so on to 1065. A failed read returns an empty grid, which never counts as drawn.
        XImage* row = XGetImage(display, root, 0, (2 * gy + 1) * a.height / (2 * kRows),
                                static_cast<unsigned>(a.width), 1, AllPlanes, ZPixmap);
        if (!row) return {};
        for (int gx = 0; gx < kColumns; ++gx) points.push_back(XGetPixel(row, (2 * gx + 1) * a.width / (2 * kColumns), 0));
        XDestroyImage(row);
    }
    return points;
}

}  // namespace

ScreenTimes watchUntilSettled(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                              int colours, double tolerance, double holdMs, double timeoutMs) {
    ScreenTimes times;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return times;
    const auto before = gridOnScreen(display);
    const int coloursBefore = static_cast<int>(std::set<unsigned long>(before.begin(), before.end()).size());
    // Demands at least one colour more than the screen showed before: with 30 colours already
    // there, the default 24 becomes 31.
    ScreenSettle settle(std::max(colours, coloursBefore + 1), tolerance, holdMs);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = spawnQuietly(args, extraEnv);
    if (pid) {
        for (;;) {
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (ms > timeoutMs) break;
            if (settle.see(ms, gridOnScreen(display))) {
                // This is when the held picture first appeared, not when the hold was complete:
                // seen from 600 ms and held until 2600, it gives 600.
                times.settledMs = settle.settledAt(ms);
                break;
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                // The child is already reaped here, so its pid is cleared to keep the code below
                // from signalling or waiting for it again.
                pid = 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        times.firstDrawnMs = settle.firstDrawnAt();
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }
    XCloseDisplay(display);
    return times;
}

}  // namespace bench
