#pragma once
// MenuState: the two operations of the session that every layer may call, and the
// game screen's controls the car still reads under class-level names (references
// into the game state; the menu controller MenuScript, in screens/, inherits them).
// Everything else of the session is reached through GameState::current().
#include "data/GameState.h"

struct MenuState {
    // ---- the game screen's controls ----
    static tv::GameObject*& steeringWheel;
    static ButtonLongPress*& gasPedal;
    static ButtonLongPress*& brakePedal;
    static tv::Button*& gearBox;

    // Plays a sound effect once, only while sound is enabled. Every caller passes volume 1.
    static void playOneShot(const tv::AudioClip* clip, float volume);
    // The legacy per-key migration into SaveMGR.
    static void convertPrefToJSONCLASS();
};
