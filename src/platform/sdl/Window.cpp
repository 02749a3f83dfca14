/*
 * Owns the game's SDL window and its OpenGL context, and turns SDL's events into the game's input.
 * A loop calls pollEvents, which drains SDL's queue, passes keys, pointers, text and pad controls
 * to the World's Input and hands over the current drawable size; swap then shows the drawn frame.
 * Pointer positions leave here in drawable pixels with y counted upwards, whatever units SDL used.
 * What is held down is remembered in Impl, so that it can be let go when the focus leaves and a
 * late release is not passed on twice. Redraw and screenshot requests stay set until they are
 * taken.
 */
#include "platform/sdl/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/gl/Pictures.h"
#include "platform/sdl/GamepadKeys.h"

namespace tv {
namespace {
// The window opened last, set only once open has fully succeeded and cleared when that window
// closes. It is a plain pointer that owns nothing.
Window* g_current = nullptr;

// The key a mouse button other than the left one reports ("Mouse Right", "Mouse Middle"), or null.
const char* otherButtonKey(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_RIGHT: return "Mouse Right";
        case SDL_BUTTON_MIDDLE: return "Mouse Middle";
        default: return nullptr;
    }
}
}

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // True once open has started SDL's video system, so close knows it has that start to undo,
    // also after an open that failed halfway.
    bool ownsVideo = false;
    bool minimised = false;
    bool unfocused = false;  // another window has the keyboard: the game is in the background
    bool mouseDown = false;
    // The window's place and size before it went fullscreen, put back when it leaves (without a window
    // manager nobody else would).
    int restoreX = 0, restoreY = 0, restoreW = 0, restoreH = 0;
    bool hadEvents = false;
    bool redraw = true;
    bool screenshotKey = false;
    // Also holds the right and middle mouse buttons under their key names, so they are released
    // the same way.
    std::vector<std::string> heldKeys;       // keyboard keys down, released when focus goes
    std::vector<SDL_FingerID> fingers;       // index + 1 is the finger's id for the game
    std::vector<SDL_GameController*> pads;
    GamepadKeys padKeys;

    // Window coordinates count y downwards and may be coarser than pixels on a high-DPI screen. In
    // an 800x600 window with a 1600x1200 drawable, the point (100, 50) becomes (200, 1100): x is
    // 100 * 2 and y is (600 - 50) * 2.
    vec2 toDrawable(float wx, float wy) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        const float sx = static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
        const float sy = static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
        return {wx * sx, (static_cast<float>(wh) - wy) * sy};
    }
    // Gives a finger the same small id from touch to lift. Ids start at 1 because the mouse is
    // pointer 0. If fingers 1 and 2 are down and the first lifts, its slot becomes -1 and the next
    // new finger is 1 again, while the second stays 2. With add false, an unknown finger gives -1.
    int fingerId(SDL_FingerID f, bool add) {
        auto it = std::find(fingers.begin(), fingers.end(), f);
        if (it != fingers.end()) return static_cast<int>(it - fingers.begin()) + 1;
        if (!add) return -1;
        // Reuse the lowest free slot, so ids stay small.
        auto freeSlot = std::find(fingers.begin(), fingers.end(), SDL_FingerID{-1});
        if (freeSlot != fingers.end()) {
            *freeSlot = f;
            return static_cast<int>(freeSlot - fingers.begin()) + 1;
        }
        fingers.push_back(f);
        return static_cast<int>(fingers.size());
    }
    // Clearing the list matters as much as the key-ups: a release that SDL reports later finds no
    // entry and is ignored by pollEvents.
    void releaseKeys(Input& input) {
        for (const std::string& k : heldKeys) input.pushKeyUp(k);
        heldKeys.clear();
        padKeys.releaseAll(input);
    }
    void openPad(int index) {
        if (!SDL_IsGameController(index)) return;
        if (SDL_GameController* c = SDL_GameControllerOpen(index)) {
            pads.push_back(c);
            logInfo(std::string("game controller: ") + (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?"));
        }
    }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() { close(); }

Window* Window::current() { return g_current; }

// Queues a key press as if it came from the keyboard, so it takes effect at the next pollEvents.
// The modifiers stay 0: Alt or Ctrl combinations cannot be made this way. Names SDL does not know,
// such as "Mouse Right", return false, and so does an event SDL does not accept.
bool Window::pushKeyEvent(const std::string& name, bool down) {
    const SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
    if (k == SDLK_UNKNOWN) return false;
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = k;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
    if (g_current && g_current->impl_->window) e.key.windowID = SDL_GetWindowID(g_current->impl_->window);
    return SDL_PushEvent(&e) == 1;
}

namespace {
// Sets the window's icon from a PNG; a picture that cannot be read leaves the desktop's own.
void setWindowIcon(SDL_Window* window, const std::filesystem::path& file) {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    if (!gl::readPlainPicture(file, w, h, pixels)) {
        logWarning("window: no icon in " + file.string());
        return;
    }
    // The surface borrows the pixels instead of copying them, so the vector has to outlive it. A
    // row is w * 4 bytes, one byte for each of red, green, blue and alpha.
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window, s);
        SDL_FreeSurface(s);
    }
}
}  // namespace

// Starts from a closed state, so it can be called again on an open window. The order is fixed:
// environment and hints before the video system starts, GL attributes before the window is
// created, and the context before anything that needs it. A failure without video or a context
// returns false; missing game controllers or a missing icon only leave a line in the log.
bool Window::open(const WindowOptions& o) {
    close();
    // Read when the video system starts; a player's own setting is kept.
    setenv("SDL_VIDEO_X11_WMCLASS", "org.tovrel.Tovrel", 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", "org.tovrel.Tovrel", 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "Tovrel");
    // A fullscreen window stays up when another window takes the focus, instead of being minimised
    // by SDL.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as fingers only
    // SIGTERM and SIGINT are the game's own (tv::Signals): SDL's handlers would turn them into a quit
    // event that only a player's loop reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logWarning(std::string("window: no display (") + SDL_GetError() + ")");
        return false;
    }
    // Set at once, so that each close from here on, including the one on a failed context, also
    // shuts the video system down.
    impl_->ownsVideo = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        logInfo(std::string("window: no game controllers (") + SDL_GetError() + ")");

    // High DPI lets the drawable have more pixels than the window has units, which is why pointer
    // positions go through toDrawable. FULLSCREEN_DESKTOP keeps the desktop's own resolution.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Colour only: the renderer draws the 3D view into a picture of its own (with its depth and its
    // antialiasing) and copies it here, so a depth buffer or multisampling here would be memory for nothing.
    SDL_GL_ResetAttributes();
#ifdef TOVREL_GLES
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    // A core, forward-compatible 3.3 context leaves out the old fixed-function calls; the other
    // branch asks for OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    impl_->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(o.width, 1), std::max(o.height, 1), flags);
    if (impl_->window && !o.icon.empty()) setWindowIcon(impl_->window, o.icon);
    // Started fullscreen, the window leaves it at the size asked for.
    impl_->restoreX = impl_->restoreY = SDL_WINDOWPOS_CENTERED;
    // Zero means there is no size to put back: a window started at 1280x720 without fullscreen
    // keeps 0 here until setFullscreen records its real size.
    impl_->restoreW = o.fullscreen ? o.width : 0;
    impl_->restoreH = o.fullscreen ? o.height : 0;
    if (impl_->window) impl_->context = SDL_GL_CreateContext(impl_->window);
    // Covers a failed window too, since no context is tried without one. The error text is read
    // before close, whose SDL calls could replace it.
    if (!impl_->context) {
        logWarning(std::string("window: no OpenGL 3.3 context (") + SDL_GetError() + ")");
        close();
        return false;
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    // Adaptive vsync if the driver has it, else plain vsync.
    if (o.vsync) {
        // SDL returns non-zero when the driver has no adaptive vsync (-1), and only then is plain
        // vsync (1) asked for.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) impl_->openPad(i);
    g_current = this;
    const vec2 d = drawableSize();
    logInfo("window: " + std::to_string(static_cast<int>(d.x)) + "x" + std::to_string(static_cast<int>(d.y)) +
            " pixels" + (o.fullscreen ? ", fullscreen" : ""));
    return true;
}

// Can be called at any time, also twice or after a failed open, because each handle is checked or
// cleared. It goes in reverse order of creation: the pads and the context need their subsystems
// and window to be there still.
void Window::close() {
    for (SDL_GameController* c : impl_->pads) SDL_GameControllerClose(c);
    impl_->pads.clear();
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    impl_->context = nullptr;
    impl_->window = nullptr;
    if (impl_->ownsVideo) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        impl_->ownsVideo = false;
    }
    if (g_current == this) g_current = nullptr;
}

bool Window::isOpen() const { return impl_->window != nullptr; }

vec2 Window::drawableSize() const {
    if (!impl_->window) return vec2(0);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

vec2 Window::windowSize() const {
    if (!impl_->window) return vec2(0);
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// The size the window has, or will go back to, outside fullscreen. Started fullscreen with
// 1280x720 asked for, it gives 1280x720 and not the desktop's size.
vec2 Window::windowedSize() const {
    if (fullscreen() && impl_->restoreW > 0 && impl_->restoreH > 0)
        return {static_cast<float>(impl_->restoreW), static_cast<float>(impl_->restoreH)};
    return windowSize();
}

bool Window::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the one test finds both kinds of
    // fullscreen.
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::setFullscreen(bool on) {
    if (!impl_->window || on == fullscreen()) return;
    Impl& m = *impl_;
    if (on) {
        // Recorded before the switch, because afterwards SDL reports the fullscreen place and
        // size.
        SDL_GetWindowPosition(m.window, &m.restoreX, &m.restoreY);
        SDL_GetWindowSize(m.window, &m.restoreW, &m.restoreH);
    }
    if (SDL_SetWindowFullscreen(m.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logWarning(std::string("window: cannot change fullscreen (") + SDL_GetError() + ")");
        return;
    }
    if (!on && m.restoreW > 0 && m.restoreH > 0) {
        SDL_SetWindowSize(m.window, m.restoreW, m.restoreH);
        SDL_SetWindowPosition(m.window, m.restoreX, m.restoreY);
    }
}

void Window::minimise() {
    if (impl_->window) SDL_MinimizeWindow(impl_->window);
}

// Sleeps until an event arrives or the time runs out, and tells which. The null pointer leaves the
// event in the queue for pollEvents to handle. 0.25 seconds become 250 ms; a negative time or one
// under a millisecond becomes 0 and does not wait.
bool Window::waitForEvent(double seconds) {
    if (!impl_->window) return false;
    const int ms = std::max(0, static_cast<int>(seconds * 1000.0));
    return SDL_WaitEventTimeout(nullptr, ms) == 1;
}

bool Window::hadEvents() const { return impl_->hadEvents; }

// Reading the request also clears it, so one exposure or resize gives one redraw. It starts out
// true, which gets the first frame drawn.
bool Window::takeRedrawRequest() {
    const bool r = impl_->redraw;
    impl_->redraw = false;
    return r;
}

// Taken like the redraw request: F12 pressed several times between two calls still gives one
// screenshot.
bool Window::takeScreenshotRequest() {
    const bool r = impl_->screenshotKey;
    impl_->screenshotKey = false;
    return r;
}

bool Window::minimised() const { return impl_->minimised; }

void Window::swap() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

namespace {

// While a text field has the focus: a held backspace keeps erasing, and Ctrl+V pastes the clipboard's
// text (its first line).
void textKey(const SDL_KeyboardEvent& key, Input& input) {
    // Only the repeats are handled here. The first press reaches the game as an ordinary key, and
    // pollEvents drops repeated keys further on, so this is the one way a held backspace gets
    // through.
    if (key.keysym.sym == SDLK_BACKSPACE && key.repeat) input.pushErase();
    if (key.keysym.sym == SDLK_v && (key.keysym.mod & KMOD_CTRL) && !key.repeat && SDL_HasClipboardText()) {
        char* clip = SDL_GetClipboardText();
        std::string text = clip ? clip : "";
        SDL_free(clip);
        // "ab\r\ncd" pastes "ab". Without a line break find_first_of gives npos and the whole text
        // stays; a text that begins with a break is empty and pastes nothing.
        text = text.substr(0, text.find_first_of("\r\n"));
        if (!text.empty()) input.pushText(std::move(text));
    }
}

// The system's text input is on only while a focused field asks for it (SDL starts it on by default).
void syncTextInput(const Input& input) {
    const bool want = input.textInputRequested();
    // Acts only on a change, so text input is not started or stopped anew at each poll.
    if (want == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (want) SDL_StartTextInput();
    else SDL_StopTextInput();
}

}  // namespace

// The game is away (the app's pause) while its window is minimised or another window has the
// focus, as a phone game is while another app is in front; it comes back when neither holds.
void Window::setAway(bool minimised, bool unfocused) {
    // Two reasons to be away, but one pause and one resume. If the focus goes first and the window
    // is then minimised, the first calls onPause and the second only onHidden(true). Coming back,
    // a restore without the focus calls onHidden(false), and onResume waits for the focus. The new
    // state is stored before the callbacks run, so minimised() already gives the new answer inside
    // them.
    const bool wasAway = impl_->minimised || impl_->unfocused;
    const bool wasHidden = impl_->minimised;
    impl_->minimised = minimised;
    impl_->unfocused = unfocused;
    const bool away = minimised || unfocused;
    if (away && !wasAway && onPause) onPause();
    if (minimised != wasHidden && onHidden) onHidden(minimised);
    if (!away && wasAway && onResume) onResume();
}

void Window::raise() {
    if (!impl_->window) return;
    // A minimised window has to be restored first, since raising alone does not bring it back. The
    // away state follows when pollEvents reads the resulting events.
    SDL_RestoreWindow(impl_->window);
    SDL_RaiseWindow(impl_->window);
}

// Handles all waiting events and returns false once a quit was among them; the rest of the queue
// is still worked through. Without a window it returns false as well, which ends a loop that runs
// on its result. The onPause, onHidden and onResume callbacks run from inside this call.
bool Window::pollEvents(World& world) {
    if (!impl_->window) return false;
    Input& input = world.input();
    bool keepGoing = true;
    impl_->hadEvents = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        impl_->hadEvents = true;
        switch (e.type) {
            case SDL_QUIT: keepGoing = false; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        setAway(true, impl_->unfocused);
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        impl_->redraw = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        impl_->redraw = true;
                        setAway(false, impl_->unfocused);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // From here on the other window gets the key-ups, so a key held now would
                        // stay down for the game: a car would go on accelerating. The mouse press
                        // is ended for the same reason.
                        impl_->releaseKeys(input);
                        if (impl_->mouseDown) {
                            impl_->mouseDown = false;
                            input.pushPointerUp(0);
                        }
                        setAway(impl_->minimised, true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        setAway(impl_->minimised, false);
                        break;
                    default: break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:  // phones: the app goes to the background
                setAway(true, impl_->unfocused);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                setAway(false, impl_->unfocused);
                break;
            case SDL_TEXTINPUT: input.pushText(e.text.text); break;
            case SDL_KEYDOWN: {
                const SDL_Keycode k = e.key.keysym.sym;
                const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                // Comes before the repeat check below, because textKey needs the repeats.
                if (SDL_IsTextInputActive()) textKey(e.key, input);
                // The window's own shortcuts end here and never enter heldKeys, so the game sees
                // neither their press nor their release. Holding the key does not switch back and
                // forth, as repeats are swallowed too.
                if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
                    if (!e.key.repeat) toggleFullscreen();
                    break;
                }
                if (k == SDLK_F12) {
                    if (!e.key.repeat) impl_->screenshotKey = true;
                    break;
                }
                if (e.key.repeat) break;
                std::string name = SDL_GetKeyName(k);
                if (name.empty()) break;
                if (std::find(impl_->heldKeys.begin(), impl_->heldKeys.end(), name) == impl_->heldKeys.end())
                    impl_->heldKeys.push_back(name);
                input.pushKeyDown(std::move(name));
                break;
            }
            case SDL_KEYUP: {
                std::string name = SDL_GetKeyName(e.key.keysym.sym);
                auto it = std::find(impl_->heldKeys.begin(), impl_->heldKeys.end(), name);
                if (it == impl_->heldKeys.end()) break;  // e.g. the F11 we kept to ourselves
                impl_->heldKeys.erase(it);
                input.pushKeyUp(std::move(name));
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                // Mouse events that SDL makes up from touches are skipped; the finger events below
                // already report them, and one touch would otherwise press twice.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (const char* name = otherButtonKey(e.button.button)) {
                    // The other buttons are keys, so a mouse alone can hold the gas while the left button steers.
                    if (std::find(impl_->heldKeys.begin(), impl_->heldKeys.end(), name) == impl_->heldKeys.end()) {
                        // Listed with the keyboard's keys, so losing the focus lets go of the
                        // button as well.
                        impl_->heldKeys.emplace_back(name);
                        input.pushKeyDown(name);
                    }
                    break;
                }
                if (e.button.button != SDL_BUTTON_LEFT) break;
                impl_->mouseDown = true;
                input.pushPointerDown(0, impl_->toDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (const char* name = otherButtonKey(e.button.button)) {
                    auto it = std::find(impl_->heldKeys.begin(), impl_->heldKeys.end(), name);
                    if (it != impl_->heldKeys.end()) {
                        impl_->heldKeys.erase(it);
                        input.pushKeyUp(name);
                    }
                    break;
                }
                // A release without a recorded press is ignored, for example when the focus was
                // lost in between and the pointer has already been lifted.
                if (e.button.button != SDL_BUTTON_LEFT || !impl_->mouseDown) break;
                impl_->mouseDown = false;
                // Moves the pointer to the place of release first, because pushPointerUp carries
                // no position.
                input.pushPointerMove(0, impl_->toDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                input.pushPointerUp(0);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // Sent whether or not a button is down, so the game also hears of a hovering
                // mouse.
                input.pushPointerMove(0, impl_->toDrawable(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const vec2 d = drawableSize();
                // SDL gives touches as fractions of the window with y downwards. On a 1000x500
                // drawable, (0.25, 0.2) becomes (250, 400).
                const vec2 p{e.tfinger.x * d.x, (1.0f - e.tfinger.y) * d.y};
                // Only a touch going down may take a new id; a move or lift of an unknown finger
                // gives -1 and is dropped.
                const int id = impl_->fingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                if (e.type == SDL_FINGERDOWN) {
                    input.pushPointerDown(id, p);
                } else if (e.type == SDL_FINGERMOTION) {
                    input.pushPointerMove(id, p);
                } else {
                    input.pushPointerMove(id, p);
                    input.pushPointerUp(id);
                    // The slot is marked free and not erased: erasing would shift the later
                    // fingers and change their ids in mid-touch.
                    impl_->fingers[static_cast<size_t>(id - 1)] = -1;
                }
                break;
            }
            case SDL_CONTROLLERDEVICEADDED: impl_->openPad(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: {
                SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which);
                auto it = std::find(impl_->pads.begin(), impl_->pads.end(), c);
                if (it != impl_->pads.end()) {
                    SDL_GameControllerClose(c);
                    impl_->pads.erase(it);
                    impl_->padKeys.releaseAll(input);
                }
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
                if (name) impl_->padKeys.button(name, e.type == SDL_CONTROLLERBUTTONDOWN, input);
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
                // Scales SDL's 16-bit range so that full travel is 1. A stick passes
                // GamepadKeys::kPress (0.35) at about 11469.
                if (name) impl_->padKeys.axis(name, static_cast<float>(e.caxis.value) / 32767.0f, input);
                break;
            }
            default: break;
        }
    }
    syncTextInput(input);
    // Passed on at each poll, so a resize or a change to fullscreen reaches the world without an
    // event of its own.
    world.setScreenSize(drawableSize());
    return keepGoing;
}

// Reads the frame just drawn as tightly packed RGB, top row first. Call it before swap, since the
// back buffer's contents are undefined afterwards. Without a window, w and h are 0 and the result
// is empty; a drawable with no area gives an empty result too.
std::vector<unsigned char> Window::readPixels(int& w, int& h) {
    w = h = 0;
    if (!impl_->window) return {};
    const vec2 d = drawableSize();
    w = static_cast<int>(d.x), h = static_cast<int>(d.y);
    if (w <= 0 || h <= 0) return {};
    std::vector<unsigned char> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // Read as RGBA, a format that OpenGL ES also guarantees for reading such a buffer; the alpha
    // is dropped below.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL counts rows from the bottom; pictures from the top. The picture is opaque: three channels.
    const size_t inRow = static_cast<size_t>(w) * 4, outRow = static_cast<size_t>(w) * 3;
    std::vector<unsigned char> rgb(outRow * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        // Turns the picture over: with h = 3, output row 0 comes from GL row 2 and output row 2
        // from GL row 0.
        const unsigned char* in = px.data() + static_cast<size_t>(h - 1 - y) * inRow;
        unsigned char* out = rgb.data() + static_cast<size_t>(y) * outRow;
        for (int x = 0; x < w; ++x, in += 4, out += 3) out[0] = in[0], out[1] = in[1], out[2] = in[2];
    }
    return rgb;
}

// Saves the back buffer as a PNG, so it has the same place in the frame as readPixels: after
// drawing and before swap. It returns false without a log line when there is nothing to read, and
// with a warning when the file cannot be written.
bool Window::saveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    const std::vector<unsigned char> rgb = readPixels(w, h);
    if (rgb.empty()) return false;
    const size_t outRow = static_cast<size_t>(w) * 3;
    // Quick compression: a screenshot is for looking at, not for keeping small.
    stbi_write_png_compression_level = 2;
    if (!stbi_write_png(path.c_str(), w, h, 3, rgb.data(), static_cast<int>(outRow))) {
        logWarning("screenshot: cannot write " + path);
        return false;
    }
    logInfo("screenshot: " + path);
    return true;
}

}  // namespace tv
