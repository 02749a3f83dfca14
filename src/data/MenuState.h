#pragma once
// MenuState: the two operations of the session that every layer may call, and the
// steering wheel the car still reads under a class-level name (a reference
// into the game state; the menu controller MenuScript, in screens/, inherits it).
// Everything else of the session is reached through GameState::current().
#include "data/GameState.h"

struct MenuState {
    // ---- the game screen's steering wheel ----
    static tv::GameObject*& steeringWheel;

    // Plays a sound effect once, only while sound is enabled. Every caller passes volume 1.
    static void playOneShot(const tv::AudioClip* clip, float volume);
    // The legacy per-key migration into SaveMGR.
    static void convertPrefToJSONCLASS();
};
