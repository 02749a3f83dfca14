#pragma once
// KeyBindings: which keys drive the level's controls on a desktop. Each action
// (gas, brake, left, right, gear, camera, pause, handbrake) has one key the
// player chose plus the fixed ones that always work (the arrow keys, the mouse's
// right and middle buttons for gas and brake, so the left button can turn the
// wheel). The chosen keys live in the preference store under "KEY_" + the
// action's name, beside the record, not in it. The bindings in use belong to the
// level controller, which drives with them.
#include <array>
#include <string>
#include <string_view>

namespace tv {
class Input;
}

enum class KeyAction { Gas, Brake, Left, Right, Gear, Camera, Pause, Handbrake };

struct KeyBindings {
    static constexpr int kActions = 8;
    // The player's keys, by action; defaults W, S, A, D, Space, C, P, Left Shift.
    std::array<std::string, kActions> chosen = {"W", "S", "A", "D", "Space", "C", "P", "Left Shift"};

    static const char* name(KeyAction a);             // "Gas", "Brake", ...
    static std::string prefKey(KeyAction a);          // "KEY_Gas", ...
    // The keys that always work for an action besides the chosen one (a gamepad's A and Y among them).
    static std::array<const char*, 3> fixedKeys(KeyAction a);
    // Whether a key can be chosen for an action: not the back key, nor a gamepad button.
    static bool bindable(std::string_view key);
    const std::string& key(KeyAction a) const { return chosen[static_cast<size_t>(a)]; }

    bool held(const tv::Input& in, KeyAction a) const;
    bool pressed(const tv::Input& in, KeyAction a) const;

    // Binds `key` to `a`; a key bound to another action is taken from it (that
    // action gets this one's old key), so no key drives two actions.
    void bind(KeyAction a, std::string_view key);
    // Reads and writes the chosen keys in the preference store.
    void load();
    void save() const;

    // The bindings in use: the level controller's (null before it is made).
    static KeyBindings* inUse();
};
