/*
 * Feeds pad controls to Input as key presses: button and axis find the matching bindings, and set
 * records their state and pushes an event only when the key as a whole changes.
 */
#include "platform/sdl/GamepadKeys.h"

#include <string>

#include "platform/Input.h"

namespace tv {

void GamepadKeys::set(size_t b, bool on, Input& input) {
    if (active_[b] == on) return;
    const std::string_view key = kGamepadBindings[b].key;
    // With dpup and righttrigger both on, releasing one leaves "Up" held, so nothing is pushed.
    bool heldByOther = false;
    for (size_t i = 0; i < kGamepadBindings.size(); ++i)
        if (i != b && active_[i] && key == kGamepadBindings[i].key) heldByOther = true;
    active_[b] = on;
    if (heldByOther) return;
    if (on) input.pushKeyDown(std::string(key));
    else input.pushKeyUp(std::string(key));
}

void GamepadKeys::button(std::string_view name, bool down, Input& input) {
    for (size_t i = 0; i < kGamepadBindings.size(); ++i)
        if (name == kGamepadBindings[i].control) set(i, down, input);
}

void GamepadKeys::axis(std::string_view name, float value, Input& input) {
    for (size_t i = 0; i < kGamepadBindings.size(); ++i) {
        const std::string_view control = kGamepadBindings[i].control;
        // "leftx" matches both "leftx-" and "leftx+", so one event can release Left and press
        // Right.
        if (control.size() != name.size() + 1 || control.substr(0, name.size()) != name) continue;
        const float along = control.back() == '+' ? value : -value;
        // Two thresholds stop flicker: at 0.30 a held key stays down and a free one stays up.
        const float threshold = active_[i] ? kRelease : kPress;
        set(i, along > threshold, input);
    }
}

void GamepadKeys::releaseAll(Input& input) {
    for (size_t i = 0; i < kGamepadBindings.size(); ++i) set(i, false, input);
}

}  // namespace tv
