#pragma once
// MenuState: the session state under the names the whole game uses for it
// (`MenuScript::currentScreen`, `MenuScript::SaveMGR`, ...). Each name is a
// reference into the one GameState value, so a restart resets them all with
// one assignment. The menu controller MenuScript (in screens/) inherits these
// names; code below the screens reaches them as `MenuState::...`.
#include "data/GameState.h"

struct MenuState {
    // ---- navigation and level selection ----
    static int& currentScreen;
    static int& currentPack;
    static int& currentLevelNumber;
    static std::string& currentLevel;
    static int& nextLevelNumber;
    static std::string& nextLevel;
    static bool& isPlayingDailyChallenge;
    static bool& showLevelSelectCanvasOnLoad;
    // ---- level-play coordination ----
    static bool& vehicleChanging;
    static int& currentCameraMode;
    // ---- settings mirrored from the record ----
    static int& drivingStyle;
    static int& drivingType;
    static int& graphicsMode;
    static bool& isSoundEnabled;
    static bool& isMusicEnabled;
    // ---- header totals ----
    static int& StarCount;
    static int& CoinCount;
    // ---- services and records ----
    static std::unique_ptr<UserDataManager>& SaveMGR;
    static std::shared_ptr<CloudSaveManager>& cloudOBJ;
    static std::shared_ptr<AdManager>& ad_MGR;
    static std::vector<std::shared_ptr<VehicleClass>>& vehicleclass;
    // ---- long-lived objects ----
    static tv::GameObject*& MenuCam;
    static tv::GameObject*& MainCamera;
    static tv::GameObject*& MainScriptOBJ;
    static tv::GameObject*& PlayerCar;
    static tv::EventSystem*& eventSystem;
    static tv::GameObject*& steeringWheel;
    static tv::AudioSource*& SoundEffectsSource;
    static const tv::AudioClip*& SoundClip;
    // ---- screens ----
    static tv::GameObject*& MainMenuCanvas;
    static tv::GameObject*& SettingsCanvas;
    static tv::GameObject*& PackSelectCanvas;
    static tv::GameObject*& LevelSelectCanvas;
    static tv::GameObject*& GameOverCanvas;
    static tv::GameObject*& PausedCanvas;
    static tv::GameObject*& GameCanvas;
    static tv::GameObject*& LevelUpCanvas;
    static tv::GameObject*& LoadingCanvas;
    static tv::GameObject*& SwipeTutorialCanvas;
    static tv::GameObject*& CreditsCanvas;
    static tv::GameObject*& ToastCanvas;
    static tv::GameObject*& ExitGameCanvas;
    static tv::GameObject*& SavedGameLoadingCanvas;
    static tv::GameObject*& RateItCanvas;
    static tv::GameObject*& DailyChallengeCanvas;
    // ---- widgets found in the screens ----
    static std::vector<tv::Text*>& PackTextObject;
    static std::vector<tv::GameObject*>& PackObject;
    static tv::Image*& Star1_Game;
    static tv::Image*& Star2_Game;
    static tv::Image*& Star3_Game;
    // ---- whether the bootstrap has run in this process ----
    static bool& bootstrapped;

    // Plays a sound effect once, only while sound is enabled. Every caller passes volume 1.
    static void playOneShot(const tv::AudioClip* clip, float volume);
    // The legacy per-key migration into SaveMGR.
    static void convertPrefToJSONCLASS();
};
