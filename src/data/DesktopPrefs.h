#pragma once
// DesktopPrefs: the settings a desktop player adjusts that are not part of the
// progress record: how loud the sound effects and the music are (0 to 1). They
// live in the preference store ("VOLUME_EFFECTS", "VOLUME_MUSIC"), read at
// start-up and written when changed.
#include <string>

struct DesktopPrefs {
    float effectsVolume = 1;
    float musicVolume = 1;
    bool rearViewInReverse = true;  // the rear camera with guide lines while reversing
    std::string language;           // the texts' language chosen ("de", "ru"); empty: the system's

    static constexpr const char* kEffectsKey = "VOLUME_EFFECTS";
    static constexpr const char* kMusicKey = "VOLUME_MUSIC";
    static constexpr const char* kRearViewKey = "REAR_VIEW";
    static constexpr const char* kLanguageKey = "LANGUAGE";

    // A stored volume as the game uses it: within 0..1, and 1 for anything that is not a number.
    static float sane(float v);
    void load();
    void save() const;

    // The running game's, in its state (a restart reads them again from the store).
    static DesktopPrefs& current();
};
