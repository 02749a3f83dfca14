#pragma once
// The game's fixed numbers, the totals derived from them, the legacy preference keys, the audio paths
// and the identifiers of outside services. A holder of static values; never instantiated.
//
// Everything is fixed at compile time except two values that change while the game runs:
//  - noOfCars: set once at start-up to the number of car templates under "Objects/Cars", before the
//    progress record is created (the record sizes its car-ownership array from it);
//  - INTERVAL_NOTIFICATION_IN_MINUTES: doubled in memory by the reminder scheduler, never stored.
// Both live in the one game state (GameState::constants), reset with it.
#include <string>
#include <string_view>

#include "data/GameState.h"

struct Constants {
    Constants() = delete;

    // Limits.
    static constexpr int MAXPACK = 4;
    static constexpr int MAXLEVELSPERPACK = 28;
    static constexpr int MAXSTARS = 3;
    static constexpr int MAXDAILYCHALLENGE = 10;
    static constexpr int INTERVAL_DAILYCHALL_IN_DAYS = 1;
    static constexpr int INTERVAL_DAILYCHALL_IN_SECONDS = INTERVAL_DAILYCHALL_IN_DAYS * 86400;
    static constexpr int TOTALSTARSACHIEVABLE = MAXSTARS * (MAXDAILYCHALLENGE + MAXPACK * MAXLEVELSPERPACK);
    static constexpr int TOTALSTARSACHIEVABLEPERPACK = MAXLEVELSPERPACK * MAXSTARS;
    static constexpr int SECONDS_PER_STAR = 30;
    static constexpr int COST_PER_WHEEL = 50;
    static constexpr float yCameraDist = 4.52f;

    // Number of steering-wheel designs the record has room for (ids 0 to 14).
    static constexpr int MAXSTEERINGWHEELS = 15;

    // Keys of the older one-value-per-key storage, read only by the one-time migration.
    static constexpr std::string_view CoinCountString = "hykcssaasazzxxxfdewerewr";
    static constexpr std::string_view bCurrCarID = "caridval";
    static constexpr std::string_view isCarOwned = "gfjhiotrjhiotrgjoeisdsaaaaasdsx";
    static constexpr std::string_view bSteeringPurchased = "SteeringWheel";
    static constexpr std::string_view bWheelID = "WheelID";
    static constexpr std::string_view bWatchVideoRemaining = "watchVidCntVal";

    // Audio clips, by resource path.
    static constexpr std::string_view btnClick = "Audio/ButtonClick";
    static constexpr std::string_view crashSound = "Audio/CrashSound";
    static constexpr std::string_view engineStart = "Audio/StartCar";
    static constexpr std::string_view clapSound = "Audio/ClapSound";
    static constexpr std::string_view gearSound = "Audio/GearClick";

    // Outside services. The ids and hosts belong to the publisher's accounts; these are this build's.
    static constexpr std::string_view rewardedvideoADString = "rewardedVideo";
    static constexpr std::string_view exitMethod = "EXITMETHOD";
    static constexpr std::string_view fb_APPID = "1234567890123456";
    // The page the share button shares (the build's TOVREL_SHARE_URL).
    static const std::string_view shareURL;
    static constexpr std::string_view gameID = "1234567";
    static constexpr std::string_view packageName = "com.tovrel.parking";
    static constexpr std::string_view storeHost = "https://play.google.com";
    static constexpr std::string_view shareHost = "https://www.facebook.com";

    // The store page as the build sets it (TOVREL_STORE_URL).
    static const std::string_view storeURL;
    // The game's store page: the build's store address, made the app's details page
    // (storeHost + "/store/apps/details?id=" + packageName) when it is the bare store host.
    static std::string storePageURL();
    static std::string storePageFor(std::string_view setting);
    // The share dialog's address for a page to share (the page made safe as a query value).
    static std::string shareLinkFor(std::string_view page);
    // The scene of a pack level: "P" + pack + "_" + level.
    static std::string levelSceneName(int pack, int level);

};
