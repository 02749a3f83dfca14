// The save after a completed level and the settings screen's restore: the record is stored locally,
// then uploaded to the cloud copy when signed in; a restore downloads it, signing in first if needed.
#include "data/PreferenceGenerator.h"
#include "data/UserDataManager.h"
#include "platform/GameObject.h"
#include "platform/services/Services.h"
#include "screens/MenuScript.h"
#include "services/AchievementManager.h"
#include "services/CloudSaveManager.h"
#include "services/ServiceManagers.h"

void MenuScript::saveDataToCloud() {
    if (GameState::current().records.SaveMGR) GameState::current().records.SaveMGR->SaveData();
    if (ServiceManagers::current().cloudOBJ) ServiceManagers::current().cloudOBJ->SaveToCloud();
}

// The cloud copy wins as a whole: a fresh record read from the text, normalised, the downloaded text
// itself stored, and the header totals recomputed. The settings mirrored in the session stay as they
// are until the next start.
void MenuScript::adoptCloudRecord(const std::string& text) {
    GameState::current().records.SaveMGR = std::make_unique<UserDataManager>(UserDataManager::fromStoredText(text, "cloud.rejected"));
    GameState::current().records.SaveMGR->performMergeOperation();
    PreferenceGenerator::setStringValue("JSON_DATA", text);
    GameState::current().session.StarCount = calculateStarCollected();
    GameState::current().session.CoinCount = getCoinCollected();
    refreshHeaders();
}

void MenuScript::onRestoreCloudYes() {
    playOneShot(GameState::current().objects.SoundClip, 1);
    tv::GamesService& games = *tv::services().games;
    if (games.isSignedIn()) {
        if (ServiceManagers::current().cloudOBJ) ServiceManagers::current().cloudOBJ->LoadFromCloud();
    } else {
        games.signIn([](bool ok) {
            if (ok) {
                AchievementManager::signedIn();
                if (ServiceManagers::current().cloudOBJ) ServiceManagers::current().cloudOBJ->LoadFromCloud();
            } else if (MenuScript* m = MenuScript::instance()) {
                m->showToast("NOT LOGGED INTO CLOUD SAVE");
            }
        });
    }
    if (MenuScript* m = MenuScript::instance(); m && m->RestoreMenu) m->RestoreMenu->setActive(false);
}
