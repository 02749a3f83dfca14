/*
 * Plays effects through the shared source and runs the legacy migration, each skipped while its
 * target is null.
 */
#include "data/MenuScript.h"

#include "data/Migration.h"
#include "data/UserDataManager.h"
#include "platform/Audio.h"

void MenuScript::playOneShot(const tv::AudioClip* clip, float volume) {
    if (!isSoundEnabled || !SoundEffectsSource) return;
    SoundEffectsSource->playOneShot(clip, volume);
}

void MenuScript::convertPrefToJSONCLASS() {
    // The leading :: is needed: unqualified, the name finds this parameterless member and fails to
    // compile.
    if (SaveMGR) ::convertPrefToJSONCLASS(*SaveMGR);
}
