#include "bench/ScreenWatch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <set>
#include <thread>

#include "bench/Spawn.h"

namespace bench {

namespace {

// The number of different colours on a grid of 64 x 36 points over the whole screen.
int coloursOnScreen(Display* display) {
    const Window root = DefaultRootWindow(display);
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, root, &a)) return 0;
    XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                              AllPlanes, ZPixmap);
    if (!image) return 0;
    std::set<unsigned long> seen;
    for (int gy = 0; gy < 36; ++gy)
        for (int gx = 0; gx < 64; ++gx)
            seen.insert(XGetPixel(image, (2 * gx + 1) * a.width / 128, (2 * gy + 1) * a.height / 72));
    XDestroyImage(image);
    return static_cast<int>(seen.size());
}

}  // namespace

double msUntilDrawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, int colours,
                    double timeoutMs) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return -1;
    const int before = coloursOnScreen(display);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = spawnQuietly(args, extraEnv);
    double at = -1;
    if (pid) {
        for (;;) {
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (ms > timeoutMs) break;
            if (coloursOnScreen(display) >= std::max(colours, before + 1)) {
                at = ms;
                break;
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }
    XCloseDisplay(display);
    return at;
}

}  // namespace bench
