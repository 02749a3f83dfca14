/*
 * Answers whether an action's keys are down or were just pressed, and keeps the player's choices
 * in the preference store. held() and pressed() try the chosen key first and then the fixed ones.
 * An action's enum value is the index into both the names and the chosen keys, and its name also
 * builds the preference key that load() and save() share.
 */
#include "play/KeyBindings.h"

#include "data/PreferenceGenerator.h"
#include "platform/Input.h"
#include "play/MainScript.h"

namespace {
// The order must match KeyAction. Renaming an entry changes its preference key, so a choice saved
// under the old name would no longer be found.
const char* const kNames[KeyBindings::kActions] = {"Gas", "Brake", "Left", "Right", "Gear", "Camera", "Pause", "Handbrake"};
}

const char* KeyBindings::name(KeyAction a) { return kNames[static_cast<size_t>(a)]; }

std::string KeyBindings::prefKey(KeyAction a) { return std::string("KEY_") + name(a); }

std::array<const char*, 3> KeyBindings::fixedKeys(KeyAction a) {
    switch (a) {
        case KeyAction::Gas: return {"Up", "Mouse Right", nullptr};
        case KeyAction::Brake: return {"Down", "Mouse Middle", nullptr};
        case KeyAction::Left: return {"Left", nullptr, nullptr};
        case KeyAction::Right: return {"Right", nullptr, nullptr};
        case KeyAction::Gear: return {"Tab", "Pad A", nullptr};
        case KeyAction::Camera: return {"Pad Y", nullptr, nullptr};
        case KeyAction::Pause: return {nullptr, nullptr, nullptr};  // Escape is the back key
        case KeyAction::Handbrake: return {"Right Shift", "Pad X", nullptr};
    }
    return {nullptr, nullptr, nullptr};
}

bool KeyBindings::bindable(std::string_view k) {
    // rfind from position 0 tests only the start of the name, so "Pad A" is refused.
    return !k.empty() && k != "Escape" && k != "AC Back" && k.rfind("Pad ", 0) != 0;
}

bool KeyBindings::held(const tv::Input& in, KeyAction a) const {
    if (!in.anyKeyHeld()) return false;  // driving with fingers: no key to look for
    if (!key(a).empty() && in.getKey(key(a))) return true;
    for (const char* k : fixedKeys(a))
        if (k && in.getKey(k)) return true;
    return false;
}

bool KeyBindings::pressed(const tv::Input& in, KeyAction a) const {
    if (in.keysDown().empty()) return false;
    if (!key(a).empty() && in.getKeyDown(key(a))) return true;
    for (const char* k : fixedKeys(a))
        if (k && in.getKeyDown(k)) return true;
    return false;
}

void KeyBindings::bind(KeyAction a, std::string_view k) {
    const size_t i = static_cast<size_t>(a);
    // Whichever action has the new key gets this one's old key before that is overwritten: with
    // Gas on W and Brake on S, binding Gas to S leaves Brake on W.
    for (size_t j = 0; j < chosen.size(); ++j)
        if (j != i && chosen[j] == k) chosen[j] = chosen[i];
    chosen[i] = std::string(k);
}

void KeyBindings::load() {
    // Fallbacks come from a fresh object, not from the keys chosen now.
    KeyBindings defaults;
    for (int i = 0; i < kActions; ++i) {
        const auto a = static_cast<KeyAction>(i);
        std::string k = PreferenceGenerator::getStringValue(prefKey(a), defaults.key(a));
        // A stored name that is empty or absurdly long is not a key: keep the default.
        chosen[static_cast<size_t>(i)] = k.empty() || k.size() > 32 ? defaults.key(a) : k;
    }
}

void KeyBindings::save() const {
    for (int i = 0; i < kActions; ++i) {
        const auto a = static_cast<KeyAction>(i);
        PreferenceGenerator::setStringValue(prefKey(a), key(a));
    }
}

KeyBindings* KeyBindings::inUse() {
    MainScript* m = MainScript::instance();
    // Points into the controller, so it is valid only as long as the controller lives.
    return m ? &m->keys : nullptr;
}
