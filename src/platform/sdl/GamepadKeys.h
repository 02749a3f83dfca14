#pragma once
// GamepadKeys: turns a game controller's buttons and axes into the keyboard
// keys the game already reads, so a pad presses the same pedals and turns the
// same wheel as the keyboard does. Controls are named as SDL's game-controller
// database names them ("a", "start", "dpleft", "leftx", "righttrigger").
//
// The one table of bindings (kGamepadBindings) is also listed in docs/rendering.md:
//   right trigger, d-pad up      -> "Up"      (gas)
//   left trigger, d-pad down     -> "Down"    (brake)
//   left stick left, d-pad left  -> "Left"    (steer)
//   left stick right, d-pad right-> "Right"
//   A                            -> "Pad A"   (gear)
//   Y                            -> "Pad Y"   (camera)
//   X, right shoulder            -> "Pad X"   (handbrake, held)
//   Start, B                     -> "Escape"  (back)
// Several controls may hold one key: it goes up when the last one lets go.
// The pad's own names for A, X and Y are no keyboard key's: they work whatever
// keys the player binds to the gear, the handbrake and the camera.
#include <array>
#include <string_view>

namespace tv {

class Input;

struct GamepadBinding {
    const char* control;  // a button name, or an axis name with '+' or '-' for its direction
    const char* key;      // SDL key name the game sees
};

inline constexpr std::array<GamepadBinding, 14> kGamepadBindings{{
    {"righttrigger+", "Up"},
    {"lefttrigger+", "Down"},
    {"leftx-", "Left"},
    {"leftx+", "Right"},
    {"dpup", "Up"},
    {"dpdown", "Down"},
    {"dpleft", "Left"},
    {"dpright", "Right"},
    {"a", "Pad A"},
    {"y", "Pad Y"},
    {"x", "Pad X"},
    {"rightshoulder", "Pad X"},
    {"start", "Escape"},
    {"b", "Escape"},
}};

class GamepadKeys {
public:
    // An axis pressed past this fraction of its travel holds its key; it lets go below kRelease.
    static constexpr float kPress = 0.35f;
    static constexpr float kRelease = 0.25f;

    // A button went down or up.
    void button(std::string_view name, bool down, Input& input);
    // An axis moved; value in [-1, 1] (triggers [0, 1]).
    void axis(std::string_view name, float value, Input& input);
    // Lets go of every key the pad holds (the pad was unplugged, the window lost focus).
    void releaseAll(Input& input);

private:
    void set(size_t binding, bool on, Input& input);
    std::array<bool, kGamepadBindings.size()> active_{};
};

}  // namespace tv
