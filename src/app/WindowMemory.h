#pragma once
// The window as the player left it, kept in window.json of the data folder, so that the next start
// opens the same size of window, or fullscreen again. Only a player's game remembers; a screenshot
// run or a script opens at the size it is told.
//
//   {"width": 1600, "height": 900, "fullscreen": false}
#include <filesystem>
#include <optional>

struct RememberedWindow {
    int width = 1280, height = 720;  // the windowed size, in screen units
    bool fullscreen = false;
};

// What the file keeps; empty when there is no file, and (with a log line) when it holds no whole
// window of a size the game accepts (64 to 16384 on each side).
std::optional<RememberedWindow> readRememberedWindow(const std::filesystem::path& file);

// Keeps `w` in `file`, replacing the old one whole; false (logged) when it cannot be written.
bool rememberWindow(const std::filesystem::path& file, const RememberedWindow& w);
