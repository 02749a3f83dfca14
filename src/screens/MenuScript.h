#pragma once
// MenuScript: the menu controller. Its one instance sits on the persistent
// "MenuCam" object: it runs the start-up bootstrap once per process, the home
// menu, settings, packs and levels, and the scene flow into and between
// levels. Through MenuState it carries, as class-level names, the session
// state every part of the game reads and writes (the one GameState value).
// It is also the screens the level controller talks to (LevelScreens).
#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "data/MenuState.h"
#include "platform/Component.h"
#include "platform/Resources.h"
#include "play/LevelScreens.h"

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

class MenuScript : public tv::Component, public MenuState, public LevelScreens {
    TV_COMPONENT(MenuScript)
public:
    MenuScript();
    ~MenuScript() override;
    void load(const nlohmann::json& j) override;
    void awake() override;     // the bootstrap, once per process
    void onEnable() override;  // activation of the menu controller
    void update() override;    // the back key on the menu screens

    // ---- per-instance assets (set on the MenuCam template) ----
    std::vector<const tv::Sprite*> stars;
    std::vector<const tv::Sprite*> Steering_Wheels;
    const tv::Sprite* Headlight_Forward = nullptr;
    const tv::Sprite* Headlight_Reverse = nullptr;
    const tv::Sprite* DC_locked = nullptr;
    const tv::Sprite* DC_Completed = nullptr;

    // ---- the menus' own objects and widgets, found as the bootstrap makes the screens ----
    tv::GameObject* EventSystemOBJ = nullptr;
    tv::GameObject* GameBG = nullptr;  // the music's object
    tv::GameObject* SoundEffects = nullptr;  // the sound effects' object
    tv::AudioSource* GameBGSource = nullptr;
    tv::Button* soundBtn = nullptr;
    tv::Button* musicBtn = nullptr;
    tv::Button* graphicsBtn = nullptr;
    tv::Button* drivingStyleBtn = nullptr;
    tv::Button* rightSteeringBtn = nullptr;
    tv::Button* leftSteeringBtn = nullptr;
    tv::Text* toastText = nullptr;
    tv::Text* starOBJ = nullptr;  // the home menu's star and coin totals
    tv::Text* CoinOBJ = nullptr;
    tv::GameObject* RestoreMenu = nullptr;  // the settings screen's restore question
    std::vector<tv::Button*> LevelButtons;  // the level grid's buttons, in order
    std::vector<tv::Text*> PackTextObject;  // each pack's count of completed levels in the pack list, in pack order
    std::vector<tv::GameObject*> PackObject;  // the pack list's buttons
    const tv::Sprite* lvlSkipped = nullptr;  // the level buttons' pictures
    const tv::Sprite* lvlLocked = nullptr;
    const tv::Sprite* lvlUnlocked = nullptr;
    const tv::Sprite* lvlCompleted = nullptr;

    // The save after a completed level: the record locally, then the cloud copy.
    static void saveDataToCloud();
    // The restore question's yes: downloads the cloud copy, signing in first when needed.
    static void onRestoreCloudYes();
    // Makes a record text from the cloud the live record (the restore's adoption).
    static void adoptCloudRecord(const std::string& text);

    // ---- scene flow (start-up and level loading) ----
    // The level scene-loaded handler: subscribed by the level and challenge buttons, unsubscribes itself.
    void sceneLoaded(const std::string& scename);
    // The next-level scene-loaded handler: subscribed before the following level loads.
    static void loadNextLevel(const std::string& scename);
    // A level scene that could not be loaded: back to where the player chose it, with a toast.
    void levelSceneFailed(const std::string& scename);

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
    void hideCameraName();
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
    // Fills the level grid of currentPack from the record (states, stars, header).
    void fillLevelGrid();
    void gotoLevelSelect();
    void onLevelBtnClicked();
    static int calculateStarCollected();
    // The cars of the record bought with coins in the garage (not the first car, nor one earned by videos).
    static int carsBought();
    static int getCoinCollected();
    static void incrementCoins(int coins);
    // The record's coins into CoinCount and the headers that show them.
    static void showCoins();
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

    // Rewrites the home menu's star and coin labels from StarCount and CoinCount.
    static void refreshHeaders();

    // ---- the screens as the level controller sees them ----
    void showCanvas(int canvas) override;
    void hideCanvas(int canvas) override;
    bool isCanvasActive(int canvas) const override;
    bool levelCompleteCounting() const override;
    const tv::Sprite* headlightSprite(bool reverse) const override;
    void changeCamera() override;
    int coinCount() const override;
    void coinsChanged() override;
    void headersChanged() override;
    void packCompleted(int pack) override;
    void saveProgress() override;
    void nextLevelLoaded(const std::string& scene) override;

private:
    // The start-up, step by step.
    void bootstrap();
    void setFrameRateAndCountCars();
    void loadProgressRecord();
    void startCloudSave();
    void createInputDispatcher();
    void createLevelCamera();
    void startAtFirstLevel();
    void createAudio();
    void createLevelController();
    void watchLevelLoads();
    void createScreens();
    void findWidgetsOf(int screen, tv::GameObject* o);
    void showSelectedWheel();
    void keepAcrossScenes();
    void applyStoredSettings();
    void chooseGraphicsMode();
    void findDialogWidgets();
    void applySteeringSide();
};
