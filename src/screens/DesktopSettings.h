#pragma once
// The settings a desktop player expects beyond the phone's: volume sliders for
// the effects and the music, and the keys that drive a level, on a panel of the
// settings screen ("ControlsPanel", opened from the settings panel); and sound
// and music icons that show whether each is on, wherever they appear (the
// settings, the pause menu).
//
//   DesktopSettings  on the settings screen: opens and closes the panel
//                    ("DesktopSettings.openControls", "DesktopSettings.closeControls"), switches the rear
//                    view and the language ("DesktopSettings.toggleRearView", "DesktopSettings.nextLanguage").
//   VolumeSlider     a bar the finger sets from 0 to 100 % (its "Fill" image and "Value" text show it).
//   KeyBindingButton a key of one action; tapped, it takes the next key pressed (tapped again, or
//                    the back key, it keeps the old one). The back key otherwise closes the panel.
//   SoundIcon        an icon showing the sound (or the music) on or off.
#include <string>

#include "platform/Component.h"

namespace tv {
class Image;
class Text;
}

class DesktopSettings : public tv::Component {
    TV_COMPONENT(DesktopSettings)
public:
    DesktopSettings();
    void openControls();
    void closeControls();
    // The rear view with guide lines while reversing: on or off.
    void toggleRearView();
    static const char* rearViewLabel(bool on);
    // The language of the texts: each tap the next one the game ships, English after the last.
    void nextLanguage();
    // "LANGUAGE : DEUTSCH": the language the texts are shown in, by its own name.
    static std::string languageLabel();
    void onEnable() override;
    // Reads the volumes and keys from the preference store and puts the music at its volume.
    static void applyStored();
    // Puts the music at the stored volume.
    static void applyMusicVolume();
    // The back key on the settings screen while the keys panel is open: it cancels a key being bound,
    // else closes the panel. False when the panel is not open (the back key is the screen's).
    static bool backKey(tv::GameObject* settingsScreen);
};

class VolumeSlider : public tv::Component {
    TV_COMPONENT(VolumeSlider)
public:
    void load(const nlohmann::json& j) override;
    void onEnable() override;
    uint32_t pointerEvents() const override;
    void onPointer(tv::PointerKind kind, tv::PointerEvent& e) override;

    bool music = false;  // false: the sound effects
    // The volume for a finger at x over a bar from left to left + width: 0..1 in steps of 5 %.
    static float valueAt(float x, float left, float width);
    static std::string percent(float v);

private:
    void show(float v);
};

class KeyBindingButton : public tv::Component {
    TV_COMPONENT(KeyBindingButton)
public:
    void load(const nlohmann::json& j) override;
    void onEnable() override;
    void update() override;
    uint32_t pointerEvents() const override;
    void onPointer(tv::PointerKind kind, tv::PointerEvent& e) override;

    int action = 0;  // a KeyAction
    bool listening = false;
    // Stops waiting for a key; the old one stays.
    void cancel();
    static constexpr const char* kListening = "PRESS A KEY";

private:
    void show();
    bool skipFrame_ = false;
};

class SoundIcon : public tv::Component {
    TV_COMPONENT(SoundIcon)
public:
    void load(const nlohmann::json& j) override;
    void update() override;
    bool music = false;
};
