/*
 * Moves the player's volume, rear-view and language settings between the preference store and
 * memory; load also puts the language into effect, while save only stores the fields as they
 * stand.
 */
#include "data/DesktopPrefs.h"

#include <cmath>

#include "data/GameState.h"
#include "data/PreferenceGenerator.h"
#include "platform/Translations.h"

float DesktopPrefs::sane(float v) {
    // Tested first because NaN fails both comparisons below and would come back unchanged;
    // negative infinity therefore gives 1, while -0.5 gives 0.
    if (!std::isfinite(v)) return 1;
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

void DesktopPrefs::load() {
    effectsVolume = sane(PreferenceGenerator::getFloatValue(kEffectsKey, 1));
    musicVolume = sane(PreferenceGenerator::getFloatValue(kMusicKey, 1));
    rearViewInReverse = PreferenceGenerator::getIntvalue(kRearViewKey, 1) != 0;
    // A language the game does not ship (a hand-edited store) is the system's.
    language = PreferenceGenerator::getStringValue(kLanguageKey, "");
    bool shipped = false;
    for (const tv::Language& l : tv::shippedLanguages()) shipped = shipped || language == l.code;
    // Only the field is cleared; the store keeps the unknown code until the next save.
    if (!shipped) language.clear();
    tv::setLanguage(language);
}

void DesktopPrefs::save() const {
    PreferenceGenerator::setFloatValue(kEffectsKey, effectsVolume);
    PreferenceGenerator::setFloatValue(kMusicKey, musicVolume);
    PreferenceGenerator::setIntvalue(kRearViewKey, rearViewInReverse ? 1 : 0);
    PreferenceGenerator::setStringValue(kLanguageKey, language);
}

DesktopPrefs& DesktopPrefs::current() { return GameState::current().desktopPrefs; }
