#pragma once
// The game's enumerations. Each is a plain 32-bit integer; the values of levelStatus, ChallengeStatus,
// GraphicsMode, Sound, Music, DrivingType and DrivingStyle are stored in the progress record and must
// never change.
//
// Every enumeration is a namespace holding an unscoped `enum Value : int`, so its names read as
// `levelStatus::Completed`, convert to int (`int s = levelStatus::Completed;`) and do not collide with
// the same name in another enumeration (`levelStatus::Locked`, `ChallengeStatus::Locked`). Where the
// game steps through an enumeration, `count` is its number of values.
//
// They live in `Enums` and are also reachable at global scope under the same names.
#include <optional>
#include <string_view>

namespace Enums {

// How the game is left, selected by the remote setting "EXITMETHOD".
namespace ExitMethod {
enum Value : int { ApplicationQuit = 1, MoveToBack = 2 };
}

// The car's gear.
namespace currentgear {
enum Value : int { Forward = 0, Reverse = 1 };
}

// The result passed to a rewarded-video callback.
namespace rewardedVideoStatus {
enum Value : int { Failed = -1, Skipped = 0, Finished = 1 };
}

// Car body classes.
namespace Vehicles {
enum Value : int { Sedan = 0, SUV = 1, Sport = 2 };
}

// State of one level in the record (stored).
namespace levelStatus {
enum Value : int { Locked = 0, Unlocked = 1, Skipped = 2, Completed = 3 };
inline constexpr int count = 4;
}

// Stars earned by a level.
namespace starCount {
enum Value : int { Star_0 = 0, Star_1 = 1, Star_2 = 2, Star_3 = 3 };
}

// State of a pedal or of the gear button.
namespace buttonStatus {
enum Value : int { None = 0, Clicked = 1, Pressed = 2, Released = 3 };
}

// Three named packs (the game has MAXPACK packs).
namespace Packs {
enum Value : int { PACK_1 = 0, PACK_2 = 1, PACK_3 = 2 };
}

// Side of the on-screen steering wheel (stored as drivingStyle).
namespace DrivingStyle {
enum Value : int { LeftSteering = 0, RightSteering = 1 };
inline constexpr int count = 2;
}

// Music setting (stored as musicEnabled).
namespace Music {
enum Value : int { Disabled = 0, Enabled = 1 };
inline constexpr int count = 2;
}

// Sound effects setting (stored as soundEnabled).
namespace Sound {
enum Value : int { Disabled = 0, Enabled = 1 };
inline constexpr int count = 2;
}

// Driving type setting (stored as drivingType).
namespace DrivingType {
enum Value : int { Casual = 0, Simulation = 1 };
inline constexpr int count = 2;
}

// Graphics quality (stored as currentGraphicsMode, used as the quality level). There is no value 0.
namespace GraphicsMode {
enum Value : int { Low = 1, Medium = 2, High = 3 };
}

// The level camera; the camera button steps through the values in order and wraps after Top.
namespace CameraModes {
enum Value : int { Default = 0, Left = 1, Right = 2, Top = 3 };
inline constexpr int count = 4;
}

// State of one daily challenge in the record (stored).
namespace ChallengeStatus {
enum Value : int { Locked = 0, WaitingForTime = 1, Unlocked = 2, Completed = 3 };
inline constexpr int count = 4;
}

// A screen's position in the screen registry; screens are registered in ascending order of this value.
namespace canvasList {
enum Value : int {
    MainMenuCanvas = 0,
    SettingsCanvas = 1,
    PackSelectCanvas = 2,
    LevelSelectCanvas = 3,
    GameOverCanvas = 4,
    PausedCanvas = 5,
    GameCanvas = 6,
    LevelUpCanvas = 7,
    LoadingCanvas = 8,
    SwipeTutorialCanvas = 9,
    CreditsCanvas = 10,
    ToastCanvas = 11,
    ExitGameCanvas = 12,
    SavedGameLoadingCanvas = 13,
    RateItCanvas = 14,
    DailyChallengeCanvas = 15,
    VehicleSelectionCanvas = 16,
};
inline constexpr int count = 17;
inline constexpr std::string_view names[count] = {
    "MainMenuCanvas",
    "SettingsCanvas",
    "PackSelectCanvas",
    "LevelSelectCanvas",
    "GameOverCanvas",
    "PausedCanvas",
    "GameCanvas",
    "LevelUpCanvas",
    "LoadingCanvas",
    "SwipeTutorialCanvas",
    "CreditsCanvas",
    "ToastCanvas",
    "ExitGameCanvas",
    "SavedGameLoadingCanvas",
    "RateItCanvas",
    "DailyChallengeCanvas",
    "VehicleSelectionCanvas",
};
// The value's name ("ToastCanvas"), or "" for a number that is not a value.
inline constexpr std::string_view name(int value) { return value >= 0 && value < count ? names[value] : std::string_view(); }
inline constexpr std::optional<int> fromName(std::string_view text) {
    for (int i = 0; i < count; ++i)
        if (names[i] == text) return i;
    return std::nullopt;
}
}  // namespace canvasList

// The screen in front (currentScreen); the back key and the screen logic dispatch on it.
namespace ScreenList {
enum Value : int {
    HomeScreen = 0,
    SettingsScreen = 1,
    PackSelectCanvas = 2,
    LevelSelectScreen = 3,
    GameOverScreen = 4,
    PausedScreen = 5,
    GameScreen = 6,
    LevelUpScreen = 7,
    RateItScreen = 8,
    LoadingScreen = 9,
    ExitGameScreen = 10,
    DailyChallengeScreen = 11,
    VehicleSelectionScreen = 12,
    GamesServiceScreen = 13,  // the games service's achievements or leaderboard, over the home menu
};
inline constexpr int count = 14;
inline constexpr std::string_view names[count] = {
    "HomeScreen",
    "SettingsScreen",
    "PackSelectCanvas",
    "LevelSelectScreen",
    "GameOverScreen",
    "PausedScreen",
    "GameScreen",
    "LevelUpScreen",
    "RateItScreen",
    "LoadingScreen",
    "ExitGameScreen",
    "DailyChallengeScreen",
    "VehicleSelectionScreen",
    "GamesServiceScreen",
};
// The value's name ("GameScreen"), or "" for a number that is not a value.
inline constexpr std::string_view name(int value) { return value >= 0 && value < count ? names[value] : std::string_view(); }
inline constexpr std::optional<int> fromName(std::string_view text) {
    for (int i = 0; i < count; ++i)
        if (names[i] == text) return i;
    return std::nullopt;
}
}  // namespace ScreenList

}  // namespace Enums

namespace ExitMethod = Enums::ExitMethod;
namespace currentgear = Enums::currentgear;
namespace rewardedVideoStatus = Enums::rewardedVideoStatus;
namespace Vehicles = Enums::Vehicles;
namespace levelStatus = Enums::levelStatus;
namespace starCount = Enums::starCount;
namespace buttonStatus = Enums::buttonStatus;
namespace Packs = Enums::Packs;
namespace DrivingStyle = Enums::DrivingStyle;
namespace Music = Enums::Music;
namespace Sound = Enums::Sound;
namespace DrivingType = Enums::DrivingType;
namespace GraphicsMode = Enums::GraphicsMode;
namespace CameraModes = Enums::CameraModes;
namespace ChallengeStatus = Enums::ChallengeStatus;
namespace canvasList = Enums::canvasList;
namespace ScreenList = Enums::ScreenList;
