#pragma once
// Window: the desktop window with its OpenGL context, and the bridge from
// SDL's events to the engine's Input.
//
//   tv::Window window;
//   if (!window.open({.width = 1280, .height = 720})) ...;   // no display: run headless
//   while (window.pollEvents(world)) {                       // false once the player closes it
//       world.frame(dt);
//       renderer.render(world);
//       window.swap();
//   }
//
// Input: the left mouse button is finger 0; touchscreen fingers get ids 1, 2, ...
// in the order they touch (an id is free again when its finger lifts). Positions
// are drawable pixels, origin bottom left, as World::screenSize() counts them.
// Keys arrive under SDL's key names ("Up", "W", "Space", "Escape"); a game
// controller's buttons and sticks arrive as keys too (see GamepadKeys.h).
// The window's class (X11's WM_CLASS, Wayland's app id) is the game's desktop id, org.tovrel.Tovrel, so
// that the desktop shows the menu entry's name and icon for it.
// F11 and Alt+Enter switch between a window and fullscreen; they are not passed on, nor is F12 (the
// screenshot key, see takeScreenshotRequest).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace tv {

class World;

struct WindowOptions {
    std::string title = "Tovrel";
    std::filesystem::path icon;      // a PNG for the window's icon (none: the desktop's default)
    int width = 1280, height = 720;  // window size in screen units (pixels unless the desktop scales)
    bool fullscreen = false;         // desktop-sized borderless fullscreen
    bool vsync = true;
    bool resizable = true;
    bool hidden = false;             // for tests: render without showing a window
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window and an OpenGL 3.3 core context and makes it current;
    // false (logged) when there is no display or no such context.
    bool open(const WindowOptions& options);
    void close();
    bool isOpen() const;

    // Moves the pending events into world.input(), keeps world.screenSize() equal
    // to the drawable size, and handles the window's own keys. False once the
    // player asked to close the window.
    bool pollEvents(World& world);
    // Sleeps until an event is waiting or `seconds` have passed (what an idle game does
    // instead of drawing); true if an event is waiting.
    bool waitForEvent(double seconds);
    // Whether the last pollEvents() saw any event (a key, the mouse, a finger, the window).
    bool hadEvents() const;
    // True once after the window was shown again, resized or uncovered: what was on
    // screen is gone and a frame must be drawn even if the scene did not change.
    bool takeRedrawRequest();
    // True once after the player pressed F12 (the screenshot key, not passed on to the game).
    bool takeScreenshotRequest();
    bool minimised() const;
    void swap();

    vec2 drawableSize() const;  // pixels (larger than the window size on high-DPI screens)
    vec2 windowSize() const;
    // The size the window has, or has when it leaves fullscreen: what a next start opens at.
    vec2 windowedSize() const;

    bool fullscreen() const;
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    // Brings the window back from minimised and in front of the others (a second game started on the
    // same data folder asks for it).
    void raise();
    void minimise();

    // Saves what has been drawn since the last swap (call after rendering, before
    // swap()) as a PNG of the drawable size.
    bool saveScreenshot(const std::string& path);
    // The same picture in memory: rows top to bottom, three bytes a pixel (red, green, blue);
    // empty without a window.
    std::vector<unsigned char> readPixels(int& width, int& height);

    // The game went to the background (the app's pause: the window minimised or another window given
    // the focus) and came back (its resume).
    std::function<void()> onPause;
    std::function<void()> onResume;
    // The window was minimised (true, after onPause) or shown again (false, before onResume).
    std::function<void(bool hidden)> onHidden;

    // The open window, if any (for the operating-system hooks).
    static Window* current();
    // Puts a key press or release (an SDL key name, "Up", "Space") into the window's event queue, as the
    // keyboard would; the next pollEvents hands it to the game. False for a name SDL does not know.
    static bool pushKeyEvent(const std::string& name, bool down);

private:
    void setAway(bool minimised, bool unfocused);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tv
