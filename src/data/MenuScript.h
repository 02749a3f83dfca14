#pragma once
// MenuScript: the menu controller, and in its class-level fields the state of
// the running game that every part of it reads and writes — which pack and
// level are played, which screen is in front, the settings mirrored from the
// progress record, the header totals, and the handles of every long-lived
// object the start-up bootstrap creates. Nothing here is tied to a scene.
//
// The fields are declared here; the menu operations are defined with the
// screens (start-up and scene flow, menus and settings, packs and levels).
#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "platform/Component.h"
#include "platform/Resources.h"

namespace tv {
class GameObject;
class Text;
class Button;
class Image;
class AudioSource;
class EventSystem;
}  // namespace tv

class UserDataManager;
class CloudSaveManager;
class AdManager;
class VehicleClass;
class ButtonLongPress;

class MenuScript : public tv::Component {
    TV_COMPONENT(MenuScript)
public:
    MenuScript();
    ~MenuScript() override;
    void load(const nlohmann::json& j) override;
    void awake() override;     // the bootstrap, once per process
    void onEnable() override;  // activation of the menu controller
    void update() override;    // the back key on the menu screens

    // ---- navigation and level selection ----
    static int currentScreen;
    static int currentPack;
    static int currentLevelNumber;
    static std::string currentLevel;
    static int nextLevelNumber;
    static std::string nextLevel;
    static bool isPlayingDailyChallenge;
    static bool showLevelSelectCanvasOnLoad;

    // ---- level-play coordination ----
    static bool vehicleChanging;
    static int currentCameraMode;
    static int lockedStarCount;

    // ---- settings mirrored from the record ----
    static int drivingStyle;
    static int drivingType;
    static int graphicsMode;
    static bool isSoundEnabled;
    static bool isMusicEnabled;

    // ---- header totals ----
    static int StarCount;
    static int CoinCount;

    // ---- services and records ----
    static std::unique_ptr<UserDataManager> SaveMGR;
    static std::unique_ptr<CloudSaveManager> cloudOBJ;
    static std::unique_ptr<AdManager> ad_MGR;
    static std::vector<std::unique_ptr<VehicleClass>> vehicleclass;

    // ---- long-lived objects ----
    static tv::GameObject* MenuCam;
    static tv::GameObject* MainCamera;
    static tv::GameObject* MainScriptOBJ;
    static tv::GameObject* PlayerCar;
    static tv::GameObject* EventSystemOBJ;
    static tv::EventSystem* eventSystem;
    static tv::GameObject* steeringWheel;
    static tv::GameObject* GameBG;
    static tv::AudioSource* GameBGSource;
    static tv::GameObject* SoundEffects;
    static tv::AudioSource* SoundEffectsSource;
    static const tv::AudioClip* SoundClip;
    static const tv::AudioClip* CrashSound;
    static const tv::AudioClip* EngineStart;
    static const tv::AudioClip* GearSound;
    static const tv::AudioClip* ClapSound;

    // ---- screens ----
    static tv::GameObject* MainMenuCanvas;
    static tv::GameObject* SettingsCanvas;
    static tv::GameObject* PackSelectCanvas;
    static tv::GameObject* LevelSelectCanvas;
    static tv::GameObject* GameOverCanvas;
    static tv::GameObject* PausedCanvas;
    static tv::GameObject* GameCanvas;
    static tv::GameObject* LevelUpCanvas;
    static tv::GameObject* LoadingCanvas;
    static tv::GameObject* SwipeTutorialCanvas;
    static tv::GameObject* CreditsCanvas;
    static tv::GameObject* ToastCanvas;
    static tv::GameObject* ExitGameCanvas;
    static tv::GameObject* SavedGameLoadingCanvas;
    static tv::GameObject* RateItCanvas;
    static tv::GameObject* DailyChallengeCanvas;

    // ---- widgets found in the screens ----
    static tv::Text* starOBJ;
    static tv::Text* CoinOBJ;
    static tv::Button* soundBtn;
    static tv::Button* musicBtn;
    static tv::Button* graphicsBtn;
    static tv::Button* drivingStyleBtn;
    static tv::Button* rightSteeringBtn;
    static tv::Button* leftSteeringBtn;
    static tv::GameObject* RestoreMenu;
    static std::vector<tv::Text*> PackTextObject;
    static std::vector<tv::GameObject*> PackObject;
    static std::vector<tv::Button*> LevelButtons;
    static tv::Text* toastText;
    static tv::Text* GOHeading1;
    static tv::Text* GOHeading2;
    static tv::Button* GOretryButton;
    static tv::Button* GOskipButton;
    static tv::Button* GOmenuButton;
    static tv::Button* PausedRetryButton;
    static tv::Button* PausedMenuButton;
    static tv::Button* PausedResumeButton;
    static tv::Button* lvlCOretrybutton;
    static tv::Button* nextlevelButton;
    static tv::Button* COmenuButton;
    static ButtonLongPress* gasPedal;
    static ButtonLongPress* brakePedal;
    static tv::Button* gearBox;
    static tv::Image* Star1_Game;
    static tv::Image* Star2_Game;
    static tv::Image* Star3_Game;
    static const tv::Sprite* star_Color;
    static const tv::Sprite* star_Locked;
    static const tv::Sprite* star_Grey;
    static const tv::Sprite* lvlSkipped;
    static const tv::Sprite* lvlUnlocked;
    static const tv::Sprite* lvlCompleted;

    // ---- per-instance assets (set on the MenuCam template) ----
    std::vector<const tv::Sprite*> stars;
    std::vector<const tv::Sprite*> Steering_Wheels;
    const tv::Sprite* Headlight_Forward = nullptr;
    const tv::Sprite* Headlight_Reverse = nullptr;
    const tv::Sprite* DC_locked = nullptr;
    const tv::Sprite* DC_Completed = nullptr;

    // Plays a sound effect once, only while sound is enabled. Every caller passes volume 1.
    static void playOneShot(const tv::AudioClip* clip, float volume);

    // The legacy per-key migration into SaveMGR.
    static void convertPrefToJSONCLASS();
    static void saveDataToCloud();

    // ---- scene flow (start-up and level loading) ----
    // The level scene-loaded handler: subscribed by the level and challenge buttons, unsubscribes itself.
    void sceneLoaded(const std::string& scename);
    // The next-level scene-loaded handler: subscribed before the following level loads.
    static void loadNextLevel(const std::string& scename);

    // ---- menus and settings ----
    void gotoMainMenu();
    void onSettingsBtnClicked();
    void onSettingsBackClicked();
    void onSoundBtnClicked();
    void onMusicBtnClicked();
    void onGraphicsBtnClicked();
    void onDrivingTypeBtnClicked();
    void onRightSteeringClicked();
    void onLeftSteeringClicked();
    void onCameraChange();
    void onExitBtnClicked();
    void onConfirmExit();
    void onCancelExit();
    void onRateUsClicked();
    void OnFacebookShareClicked();
    void showLeaderBoardUI();
    void ShowAchievementWindow();
    void ShowGarage();
    static void switchGameCanvasPosition(int val);

    // ---- packs, levels and totals ----
    void onStartBtnClicked();
    void gotoPackMenu();
    void onPackBtnClicked();
    void gotoLevelSelect();
    void onLevelBtnClicked();
    static int calculateStarCollected();
    static int getCoinCollected();
    static void incrementCoins(int coins);
    static void resetCoins();

    // ---- daily challenges ----
    void onDailyChallengeClicked();
    void onDCLevelClicked();

    // ---- toasts and credits ----
    void showToast(const std::string& msg);
    void hideToastCanvas();
    void creditsBtnClicked();
    void hideCreditsCanvas();

    // The controller on MenuCam, or null before the bootstrap.
    static MenuScript* instance();

    // Every class-level field back to its process-start value (zero, false, empty).
    static void resetStatics();

    // Whether the bootstrap has run in this process.
    static bool bootstrapped;

    // Rewrites the home menu's star and coin labels from StarCount and CoinCount.
    static void refreshHeaders();

private:
    void bootstrap();
};
