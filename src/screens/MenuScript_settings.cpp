// The home menu and the settings screen: navigation, the five settings with
// their labels, the level camera's placements, the exit flow, the store and
// share links and the games-service screens.
#include "data/Constants.h"
#include "data/UserDataManager.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Os.h"
#include "platform/World.h"
#include "platform/services/Services.h"
#include "platform/ui/Widgets.h"
#include "screens/CanvasManager.h"
#include "screens/DesktopSettings.h"
#include "screens/MenuRules.h"
#include "screens/MenuScript.h"
#include "screens/MenuWidgets.h"
#include "screens/SteeringAccess.h"
#include "screens/ToastManager.h"
#include "services/AchievementManager.h"

namespace {

void click() { MenuScript::playOneShot(GameState::current().objects.SoundClip, 1); }

// Where the pedals and the wheel sit on the game screen, per steering side.
struct Placement {
    // The anchor is a point in fractions of the parent's size, 0 to 1 on each axis; the position
    // is the offset from that point.
    tv::vec2 anchor, position;
};
struct SideLayout {
    Placement gas, brake, wheel;
};
// With the wheel on the left, near x 0.17, both pedals sit on the right at 0.78 and 0.91.
// kRightSteering swaps the sides but does not mirror the pedals: the gas stays to the right of the
// brake, at 0.24 against 0.11.
constexpr SideLayout kLeftSteering{{{0.91f, 0.197596f}, {1.5f, -5.6999f}},
                                   {{0.778f, 0.197596f}, {0.0f, -5.6999f}},
                                   {{0.171226f, 0.2452049f}, {0.0f, -1.0f}}};
constexpr SideLayout kRightSteering{{{0.24f, 0.197596f}, {0.0f, -5.6999f}},
                                    {{0.11f, 0.197596f}, {0.0f, -5.6999f}},
                                    {{0.825774f, 0.2452049f}, {0.0f, -1.0f}}};

// A null object, such as a failed findDescendant, or one without a RectTransform is left alone, so
// callers pass their lookups straight in.
void place(tv::GameObject* o, const Placement& p) {
    tv::RectTransform* rt = o ? o->getComponent<tv::RectTransform>() : nullptr;
    if (!rt) return;
    // Both anchors get the same point, which keeps the widget from stretching with its parent.
    rt->anchorMin = rt->anchorMax = p.anchor;
    rt->anchoredPosition = p.position;
}

// The level camera relative to the car, per camera mode.
struct CameraPlacement {
    tv::vec3 position;
    float pitch;
    const char* toast;
};
// The rows are indexed by the camera mode itself, so their order must follow the CameraModes
// values. A new mode needs its own row: a missing one would be zero-filled, with a null toast.
constexpr CameraPlacement kCameras[CameraModes::count] = {
    {{0.0f, Constants::yCameraDist, -4.7f}, 37.0f, "Camera : Free Look"},
    {{-0.71f, 7.0f, -1.84f}, 64.0f, "Camera : Close Left"},
    {{0.71f, 7.0f, -1.84f}, 64.0f, "Camera : Close Right"},
    {{0.0f, 8.0f, -0.17f}, 90.0f, "Camera : Far Top"},
};

// The remote setting chooses between quitting and moving the app to the background; quitting is
// the value passed as the default.
bool exitQuits() {
    return tv::services().remote->getInt(Constants::exitMethod, ExitMethod::ApplicationQuit) ==
           ExitMethod::ApplicationQuit;
}

}  // namespace

void MenuScript::gotoMainMenu() {
    GameState::current().session.currentScreen = ScreenList::HomeScreen;
    // Hiding comes before showing, since the reverse order would hide the menu again.
    CanvasManager::hideAllCanvas();
    GameState::current().session.CoinCount = getCoinCollected();
    GameState::current().session.isPlayingDailyChallenge = false;
    CanvasManager::showCanvas(canvasList::MainMenuCanvas);
}

void MenuScript::onSettingsBtnClicked() {
    click();
    GameState::current().session.currentScreen = ScreenList::SettingsScreen;
    CanvasManager::hideCanvas(canvasList::MainMenuCanvas);
    CanvasManager::showCanvas(canvasList::SettingsCanvas);
}

void MenuScript::onSettingsBackClicked() {
    // Over the volume and keys panel the arrow goes back to the settings, as the back key does.
    if (DesktopSettings::backKey(GameState::current().screens.SettingsCanvas)) return;
    // Reached only when backKey reports that it closed nothing; a handled press has already
    // returned, without the click and without leaving the settings.
    click();
    CanvasManager::showCanvas(canvasList::MainMenuCanvas);
    CanvasManager::hideCanvas(canvasList::SettingsCanvas);
    GameState::current().session.currentScreen = ScreenList::HomeScreen;
}

// The click follows the new state: turning sound off is silent, turning it on plays it.
void MenuScript::onSoundBtnClicked() {
    if (GameState::current().session.isSoundEnabled) {
        // The record may be null; the session flag, label and icon still change then. Nothing in
        // this handler writes to storage, so the choice stays in memory until SaveData runs.
        if (GameState::current().records.SaveMGR) GameState::current().records.SaveMGR->soundEnabled = Sound::Disabled;
        GameState::current().session.isSoundEnabled = false;
        menu::setLabel(soundBtn, "SOUND : DISABLED");
        menu::setIcon(soundBtn, "Images/UI/Glyphs/sound_off");
    } else {
        if (GameState::current().records.SaveMGR) GameState::current().records.SaveMGR->soundEnabled = Sound::Enabled;
        GameState::current().session.isSoundEnabled = true;
        // The flag is set before this call so that the click is made with sound already on.
        click();
        menu::setLabel(soundBtn, "SOUND : ENABLED");
        menu::setIcon(soundBtn, "Images/UI/Glyphs/sound_on");
    }
}

void MenuScript::onMusicBtnClicked() {
    click();
    if (GameState::current().session.isMusicEnabled) {
        if (GameState::current().records.SaveMGR) GameState::current().records.SaveMGR->musicEnabled = Music::Disabled;
        GameState::current().session.isMusicEnabled = false;
        menu::setLabel(musicBtn, "MUSIC : DISABLED");
        menu::setIcon(musicBtn, "Images/UI/Glyphs/music_off");
        if (GameBGSource) GameBGSource->setMute(true);
    } else {
        if (GameState::current().records.SaveMGR) GameState::current().records.SaveMGR->musicEnabled = Music::Enabled;
        GameState::current().session.isMusicEnabled = true;
        menu::setLabel(musicBtn, "MUSIC : ENABLED");
        menu::setIcon(musicBtn, "Images/UI/Glyphs/music_on");
        if (GameBGSource) GameBGSource->setMute(false);
    }
}

// The next mode follows from what the button says now: High, Medium, Low, High.
void MenuScript::onGraphicsBtnClicked() {
    click();
    // The label decides the step, not session.graphicsMode, so the texts compared below must match
    // the written ones to the character. From "GRAPHICS : LOW" the next is High; a null button
    // gives an empty text, no branch matches and the mode stays as it was.
    const std::string label = menu::labelText(graphicsBtn);
    int next = 0;
    const char* nextLabel = nullptr;
    if (label == "GRAPHICS : HIGH") {
        next = GraphicsMode::Medium;
        nextLabel = "GRAPHICS : MEDIUM";
    } else if (label == "GRAPHICS : MEDIUM") {
        next = GraphicsMode::Low;
        nextLabel = "GRAPHICS : LOW";
    } else if (label == "GRAPHICS : LOW") {
        next = GraphicsMode::High;
        nextLabel = "GRAPHICS : HIGH";
    }
    if (nextLabel) {
        menu::setLabel(graphicsBtn, nextLabel);
        GameState::current().session.graphicsMode = next;
        tv::os().setQualityLevel(GameState::current().session.graphicsMode);
    }
    // Runs even when no label matched; the record then receives the session's unchanged mode.
    if (GameState::current().records.SaveMGR) GameState::current().records.SaveMGR->currentGraphicsMode = GameState::current().session.graphicsMode;
}

void MenuScript::onDrivingTypeBtnClicked() {
    click();
    // A two-way switch: any value other than Simulation goes to the second branch and becomes
    // Simulation.
    if (GameState::current().session.drivingType == DrivingType::Simulation) {
        if (GameState::current().records.SaveMGR) GameState::current().records.SaveMGR->drivingType = DrivingType::Casual;
        menu::setLabel(drivingStyleBtn, "TYPE : CASUAL");
        // Applies the change to the current car at once; without a car this does nothing, and the
        // session and record alone carry the choice.
        menu::setDrivingType(GameState::current().objects.PlayerCar, false);
        GameState::current().session.drivingType = DrivingType::Casual;
    } else {
        if (GameState::current().records.SaveMGR) GameState::current().records.SaveMGR->drivingType = DrivingType::Simulation;
        menu::setLabel(drivingStyleBtn, "TYPE : SIMULATION");
        menu::setDrivingType(GameState::current().objects.PlayerCar, true);
        GameState::current().session.drivingType = DrivingType::Simulation;
    }
}

void MenuScript::onRightSteeringClicked() {
    click();
    switchGameCanvasPosition(1);
    if (GameState::current().records.SaveMGR) GameState::current().records.SaveMGR->drivingStyle = DrivingStyle::RightSteering;
    GameState::current().session.drivingStyle = DrivingStyle::RightSteering;
    if (rightSteeringBtn) rightSteeringBtn->interactable = false;
    if (leftSteeringBtn) leftSteeringBtn->interactable = true;
    // Must follow switchGameCanvasPosition: the rectangle for touches has to be taken again after
    // the wheel moved, or it would still describe the old side.
    menu::resetWheelRect(GameState::current().objects.PlayerCar);
}

void MenuScript::onLeftSteeringClicked() {
    click();
    switchGameCanvasPosition(0);
    if (GameState::current().records.SaveMGR) GameState::current().records.SaveMGR->drivingStyle = DrivingStyle::LeftSteering;
    GameState::current().session.drivingStyle = DrivingStyle::LeftSteering;
    if (leftSteeringBtn) leftSteeringBtn->interactable = false;
    if (rightSteeringBtn) rightSteeringBtn->interactable = true;
    menu::resetWheelRect(GameState::current().objects.PlayerCar);
}

void MenuScript::switchGameCanvasPosition(int val) {
    // 0 means left steering and any other value right; the markers at the end test the same way,
    // so layout and marker agree.
    const SideLayout& l = val == 0 ? kLeftSteering : kRightSteering;
    // The pedals are found on the game screen by name, so that their hold-button
    // component need not be known here.
    place(GameState::current().screens.GameCanvas ? GameState::current().screens.GameCanvas->findDescendant("GasPedal") : nullptr, l.gas);
    place(GameState::current().screens.GameCanvas ? GameState::current().screens.GameCanvas->findDescendant("BrakePedal") : nullptr, l.brake);
    place(GameState::current().objects.steeringWheel, l.wheel);
    // The settings screen marks the side in use under its (unpressable) button.
    if (tv::GameObject* o = menu::childUnder(GameState::current().screens.SettingsCanvas, "LeftSteeringInUse")) o->setActive(val == 0);
    if (tv::GameObject* o = menu::childUnder(GameState::current().screens.SettingsCanvas, "RightSteeringInUse")) o->setActive(val != 0);
}

void MenuScript::onCameraChange() {
    click();
    // The mode advances before the camera is looked up, so it changes even with no camera present.
    // The result indexes kCameras and therefore has to lie in 0 to CameraModes::count - 1.
    GameState::current().session.currentCameraMode = menu::nextCameraMode(GameState::current().session.currentCameraMode);
    const CameraPlacement& c = kCameras[GameState::current().session.currentCameraMode];
    if (GameState::current().objects.MainCamera) {
        GameState::current().objects.MainCamera->transform().setLocalPosition(c.position);
        // Only the pitch differs between modes; yaw and roll are cleared. At 90 degrees Far Top
        // looks straight down.
        GameState::current().objects.MainCamera->transform().setLocalEulerAngles({c.pitch, 0.0f, 0.0f});
    }
    // The camera's name shows for a moment beside its button, where it covers no part of the course (the
    // toast in the middle of the screen would hide the bay).
    if (tv::GameObject* o = GameState::current().screens.GameCanvas ? GameState::current().screens.GameCanvas->findDescendant("CameraName") : nullptr) {
        if (auto* t = o->getComponentInChildren<tv::Text>()) t->text = c.toast;
        o->setActive(true);
        // Drops the hide still pending from an earlier press. With presses at 0 s and 1 s, the
        // first timer would hide the second name at 1.1 s, after a tenth of a second; with the
        // cancel it stays until 2.1 s.
        cancelInvoke("hideCameraName");
        invoke("hideCameraName", 1.1f);
    }
}

void MenuScript::onExitBtnClicked() {
    click();
    // Quitting asks first through the exit dialog, whose answers arrive in onConfirmExit and
    // onCancelExit; moving to the background happens at once, without a question.
    if (exitQuits()) {
        GameState::current().session.currentScreen = ScreenList::ExitGameScreen;
        CanvasManager::showCanvas(canvasList::ExitGameCanvas);
    } else {
        tv::os().moveTaskToBack();
    }
}

void MenuScript::onConfirmExit() {
    click();
    // The setting is read again here, so its value at the time of the answer decides, not the one
    // that opened the dialog.
    if (exitQuits())
        tv::os().quit();
    else
        tv::os().moveTaskToBack();
}

void MenuScript::onCancelExit() {
    click();
    CanvasManager::hideCanvas(canvasList::ExitGameCanvas);
    // onExitBtnClicked left the home menu in place under the dialog, so only the screen marker has
    // to be put back.
    GameState::current().session.currentScreen = ScreenList::HomeScreen;
}

void MenuScript::onRateUsClicked() {
    click();
    tv::services().links->openUrl(Constants::storePageURL());
}

void MenuScript::OnFacebookShareClicked() {
    click();
    tv::services().links->openUrl(Constants::shareLinkFor(Constants::shareURL));
}

void MenuScript::showLeaderBoardUI() {
    click();
    AchievementManager::showLeaderBoard();
}

void MenuScript::ShowAchievementWindow() {
    click();
    AchievementManager::showAchievement();
}

void MenuScript::ShowGarage() {
    click();
    // Without its scene (a broken install) the garage would leave the player on the loading screen for good.
    if (!tv::World::current().sceneExists("VehicleSelection")) {
        tv::logWarning("the garage scene \"VehicleSelection\" is missing; staying on the home menu");
        return;
    }
    // The loading screen is shown after hideAllCanvas, or it would be hidden with the rest, and
    // before loadScene, so that it is up when the load begins.
    CanvasManager::hideAllCanvas();
    CanvasManager::showCanvas(canvasList::LoadingCanvas);
    tv::World::current().loadScene("VehicleSelection");
}
