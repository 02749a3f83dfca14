#pragma once
// The game in a window: the desktop loop (events, frame, draw, swap), or an
// automation script played in the window (for screenshots).
#include <filesystem>
#include <iosfwd>
#include <string>

struct DesktopOptions {
    std::filesystem::path dataDir;
    int width = 1280, height = 720;
    bool fullscreen = false;
    // Given on the command line: else a player's game opens as the window was left (window.json).
    bool sizeGiven = false, modeGiven = false;
    std::string screenshot;  // save after `frames` frames and quit
    int frames = 120;
    std::istream* script = nullptr;
    bool videoReel = true;  // the tip reel plays the rewarded videos; off: no video is ever ready
    bool desktopServices = false;  // a script in the window plays on the desktop's service backends
};

int runDesktop(const DesktopOptions& options);
