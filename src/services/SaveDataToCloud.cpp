// The save after a completed level and the settings screen's restore: the record is stored locally,
// then uploaded to the cloud copy when signed in; a restore downloads it, signing in first if needed.
#include "data/MenuScript.h"
#include "data/UserDataManager.h"
#include "platform/GameObject.h"
#include "platform/services/Services.h"
#include "services/CloudSaveManager.h"

void MenuScript::saveDataToCloud() {
    if (SaveMGR) SaveMGR->SaveData();
    if (cloudOBJ) cloudOBJ->SaveToCloud();
}

void MenuScript::onRestoreCloudYes() {
    playOneShot(SoundClip, 1);
    tv::GamesService& games = *tv::services().games;
    if (games.isSignedIn()) {
        if (cloudOBJ) cloudOBJ->LoadFromCloud();
    } else {
        games.signIn([](bool ok) {
            if (ok) {
                if (cloudOBJ) cloudOBJ->LoadFromCloud();
            } else if (MenuScript* m = MenuScript::instance()) {
                m->showToast("NOT LOGGED INTO CLOUD SAVE");
            }
        });
    }
    if (RestoreMenu) RestoreMenu->setActive(false);
}
