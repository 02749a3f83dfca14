#pragma once
// MenuState: the two operations of the session that every layer may call (the
// menu controller, in screens/, inherits them). The session itself is
// reached through GameState::current().
#include "data/GameState.h"

struct MenuState {
    // Plays a sound effect once, only while sound is enabled. Every caller passes volume 1.
    static void playOneShot(const tv::AudioClip* clip, float volume);
    // The legacy per-key migration into SaveMGR.
    static void convertPrefToJSONCLASS();
};
