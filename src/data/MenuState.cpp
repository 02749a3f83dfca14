// The two operations of the session that every layer may call.
#include "data/MenuState.h"

#include "data/DesktopPrefs.h"
#include "data/Migration.h"
#include "data/UserDataManager.h"
#include "platform/Audio.h"

// Effects are dropped while sound is off or no source exists; otherwise the caller's volume is
// multiplied by the desktop effects volume.
void MenuState::playOneShot(const tv::AudioClip* clip, float volume) {
    if (!GameState::current().session.isSoundEnabled || !GameState::current().objects.SoundEffectsSource) return;
    GameState::current().objects.SoundEffectsSource->playOneShot(clip, volume * DesktopPrefs::current().effectsVolume);
}

void MenuState::convertPrefToJSONCLASS() {
    // The leading :: selects the free function; unqualified, the name would find this member,
    // which takes no arguments.
    if (GameState::current().records.SaveMGR) ::convertPrefToJSONCLASS(*GameState::current().records.SaveMGR);
}
