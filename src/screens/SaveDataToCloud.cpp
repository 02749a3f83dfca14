// The save after a completed level: the record is stored locally; the cloud
// upload joins here when the saved-games service is wired up.
#include "data/UserDataManager.h"
#include "screens/MenuScript.h"

void MenuScript::saveDataToCloud() {
    if (SaveMGR) SaveMGR->SaveData();
}
