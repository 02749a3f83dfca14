#pragma once
// Touch, mouse and key input as the game reads it each frame.
//
// Raw events (from SDL in a window, from the automation script headless) are
// queued with the push* calls and turned into this frame's state by
// beginFrame(): touches with their phase and movement, and keys that went
// down or up during the frame. The mouse is finger 0.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace tv {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    vec2 position{0};       // screen pixels, origin bottom left
    vec2 deltaPosition{0};  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    enum class EventKind { Down, Move, Up, KeyDown, KeyUp, Text, Erase };
    struct Event {
        EventKind kind;
        int finger = 0;
        vec2 position{0};
        std::string key;  // SDL key name ("Escape", "Up", "W", ...); the typed text (UTF-8) of Text
    };

    void pushPointerDown(int finger, vec2 pos) { queue_.push_back({EventKind::Down, finger, pos, {}}); }
    void pushPointerMove(int finger, vec2 pos) { queue_.push_back({EventKind::Move, finger, pos, {}}); }
    void pushPointerUp(int finger) { queue_.push_back({EventKind::Up, finger, lastPosition(finger), {}}); }
    void pushKeyDown(std::string key) { queue_.push_back({EventKind::KeyDown, 0, {}, std::move(key)}); }
    void pushKeyUp(std::string key) { queue_.push_back({EventKind::KeyUp, 0, {}, std::move(key)}); }
    // Text typed (or pasted) while a text field asked for text input, and the erasing of one character
    // by a held backspace key (its first press is the key "Backspace").
    void pushText(std::string utf8) { queue_.push_back({EventKind::Text, 0, {}, std::move(utf8)}); }
    void pushErase() { queue_.push_back({EventKind::Erase, 0, {}, {}}); }

    // Applies the queued events; returns them (in order) for the UI dispatcher.
    const std::vector<Event>& beginFrame();

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& getTouch(int i) const { return touches_.at(static_cast<size_t>(i)); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool isFingerDown(int finger) const;
    vec2 lastPosition(int finger) const;

    bool getKey(std::string_view key) const;
    bool getKeyDown(std::string_view key) const;
    bool getKeyUp(std::string_view key) const;
    // Whether any key is held: a frame with none need not look each one up by name.
    bool anyKeyHeld() const { return !held_.empty(); }
    // The keys that went down during this frame, in order.
    const std::vector<std::string>& keysDown() const { return downs_; }
    // The device back key: Escape on a desktop (also "AC Back").
    bool backKeyDown() const { return getKeyDown("Escape") || getKeyDown("AC Back"); }

    // This frame's typed text, and how many characters it erased (backspace presses and repeats).
    const std::string& typedText() const { return typed_; }
    int erased() const { return erased_; }
    // A focused text field asks for text input every frame; the window turns the system's text input
    // (and its on-screen keyboard or input method) on while the last frame asked.
    void requestTextInput() { textRequested_ = true; }
    bool textInputRequested() const { return textRequested_; }

    void reset();

private:
    std::vector<Event> queue_, frameEvents_;
    std::vector<Touch> touches_;
    std::vector<std::pair<int, vec2>> fingerPos_;
    std::vector<std::string> held_, downs_, ups_;
    std::string typed_;
    int erased_ = 0;
    bool textRequested_ = false;
};

}  // namespace tv
