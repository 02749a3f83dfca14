#include "data/Migration.h"

#include <algorithm>
#include <string>

#include "data/Constants.h"
#include "data/Enums.h"
#include "data/PreferenceGenerator.h"
#include "data/UserDataManager.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace {

std::string key(std::string_view prefix, int n) { return std::string(prefix) + "_" + std::to_string(n); }

// A legacy int that the record uses as an index or a count with a fixed range. The old keys are outside
// input like any stored text: a value outside [lo, hi] is logged and `fallback` is used instead.
int legacyInt(const std::string& k, int def, int lo, int hi, int fallback) {
    const int v = PreferenceGenerator::getIntvalue(k, def);
    if (v >= lo && v <= hi) return v;
    tv::logWarning("legacy preferences: " + k + " = " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." +
                   std::to_string(hi) + "; using " + std::to_string(fallback));
    return fallback;
}

}  // namespace

void convertPrefToJSONCLASS(UserDataManager& record) {
    // The legacy coin key alone decides whether there is anything to migrate.
    if (!PreferenceGenerator::hasKey(Constants::CoinCountString)) return;

    // A player with legacy keys has launched before; their coins come over as they were.
    record.firstTimelaunch = false;
    record.cointCount = PreferenceGenerator::getIntvalue(Constants::CoinCountString, 0);

    // The selected car, kept within the cars this build has.
    if (PreferenceGenerator::hasKey(Constants::bCurrCarID)) {
        const int cars = GameState::current().constants.noOfCars > 0 ? GameState::current().constants.noOfCars : 1;
        record.currCarID = legacyInt(std::string(Constants::bCurrCarID), 1, 1, cars, record.currCarID);
    }

    // Packs 1 to MAXPACK - 1 and levels 1 to MAXLEVELSPERPACK - 1; an absent key writes 0.
    for (int p = 1; p <= Constants::MAXPACK - 1; ++p) {
        const std::string packKey = "Pack_" + std::to_string(p);
        for (int l = 1; l <= Constants::MAXLEVELSPERPACK - 1; ++l) {
            const std::string levelKey = packKey + "_levelbtn_" + std::to_string(l);
            record.setLevelStarCount(p, l, legacyInt(levelKey + "_starCount_", 0, 0, Constants::MAXSTARS, 0));
            record.setLevelStatus(p, l, legacyInt(levelKey, 0, 0, levelStatus::count - 1, 0));
        }
        record.setPackTotalCompleted(p, legacyInt(packKey + "_total", 0, 0, Constants::MAXLEVELSPERPACK, 0));
    }

    // Cars owned, by number from 1.
    for (int n = 1; n <= GameState::current().constants.noOfCars; ++n) {
        if (PreferenceGenerator::getBoolvalue(key(Constants::isCarOwned, n), false) &&
            std::find(record.carOwnedList.begin(), record.carOwnedList.end(), n - 1) == record.carOwnedList.end())
            record.carOwnedList.push_back(n - 1);
        tv::logDebug("val = " + std::to_string(n - 1));
    }

    // Twelve wheels, by index from 0; this overwrites wheel 0 too.
    for (int j = 0; j <= 11; ++j) {
        const bool owned = PreferenceGenerator::getBoolvalue(key(Constants::bSteeringPurchased, j), false);
        if (static_cast<size_t>(j) < record.steeringPurchased.size()) record.steeringPurchased[static_cast<size_t>(j)] = owned;
    }

    // The selected wheel design and the videos still to watch for the video car.
    record.currWheelID = legacyInt(std::string(Constants::bWheelID), 0, 0, Constants::MAXSTEERINGWHEELS - 1, 0);
    record.watchVideoRemaining = PreferenceGenerator::getIntvalue(key(Constants::bWatchVideoRemaining, 2), 2);

    // The legacy keys go and the record is stored in one write, so that a kill in between cannot leave
    // the store with neither the legacy keys nor the record.
    tv::PreferenceStore::Batch batch;
    PreferenceGenerator::clearPreference();
    record.SaveData();
}
