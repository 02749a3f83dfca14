// The menu controller's component side: the bootstrap that creates every
// long-lived object once per process, its activation, the back key on the
// menu screens, and the timed toast and credits.
#include "screens/MenuScript.h"

#include <nlohmann/json.hpp>
#include "play/VehicleClass.h"
#include "services/GamesServiceScreens.h"

#include "data/Constants.h"
#include "data/PreferenceGenerator.h"
#include "data/UserDataManager.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Os.h"
#include "platform/World.h"
#include "platform/services/Services.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "play/VehicleManager.h"
#include "screens/CanvasManager.h"
#include "screens/DesktopSettings.h"
#include "screens/LockedTapHint.h"
#include "screens/MenuWidgets.h"
#include "screens/SteeringAccess.h"
#include "screens/ToastManager.h"
#include "services/AchievementManager.h"
#include "services/AdManager.h"
#include "services/CloudSaveManager.h"
#include "services/ServiceManagers.h"

namespace {

// The screens in canvasList order: template, object name.
struct ScreenEntry {
    const char* templatePath;
    const char* objectName;
    tv::GameObject* ScreenHandles::*field;
};
const ScreenEntry kScreens[] = {
    {"Objects/CanvasPrefabs/MainMenuCanvas", "MainMenuCanvas", &ScreenHandles::MainMenuCanvas},
    {"Objects/CanvasPrefabs/SettingsCanvas", "SettingsCanvas", &ScreenHandles::SettingsCanvas},
    {"Objects/CanvasPrefabs/PackSelectCanvas", "PackSelectCanvas", &ScreenHandles::PackSelectCanvas},
    {"Objects/CanvasPrefabs/LevelSelectCanvas", "LevelSelectCanvas", &ScreenHandles::LevelSelectCanvas},
    {"Objects/CanvasPrefabs/GameOverCanvas", "GameOverCanvas", &ScreenHandles::GameOverCanvas},
    {"Objects/CanvasPrefabs/PausedCanvas", "PausedCanvas", &ScreenHandles::PausedCanvas},
    {"Objects/CanvasPrefabs/GameCanvas", "GameCanvas", &ScreenHandles::GameCanvas},
    {"Objects/CanvasPrefabs/LevelUpCanvas", "LevelUpCanvas", &ScreenHandles::LevelUpCanvas},
    {"Objects/CanvasPrefabs/LoadingCanvas", "LoadingCanvas", &ScreenHandles::LoadingCanvas},
    {"Objects/CanvasPrefabs/SwipeTutorialCanvas", "SwipeTutorialCanvas", &ScreenHandles::SwipeTutorialCanvas},
    {"Objects/CanvasPrefabs/CreditsCanvas", "CreditsCanvas", &ScreenHandles::CreditsCanvas},
    {"Objects/CanvasPrefabs/ToastCanvas", "ToastCanvas", &ScreenHandles::ToastCanvas},
    {"Objects/CanvasPrefabs/ExitGameCanvas", "ExitGameCanvas", &ScreenHandles::ExitGameCanvas},
    {"Objects/CanvasPrefabs/SavedGameLoadingCanvas", "SavedGameLoadingCanvas", &ScreenHandles::SavedGameLoadingCanvas},
    {"Objects/CanvasPrefabs/RateItCanvas", "RateIiCanvas", &ScreenHandles::RateItCanvas},
    {"Objects/CanvasPrefabs/DailyChallengeCanvas", "DailyChallengeCanvas", &ScreenHandles::DailyChallengeCanvas},
};

using menu::componentUnder;

void setGraphicsLabel(tv::Button* button, int mode) {
    switch (mode) {
        case GraphicsMode::High: menu::setLabel(button, "GRAPHICS : HIGH"); break;
        case GraphicsMode::Medium: menu::setLabel(button, "GRAPHICS : MEDIUM"); break;
        case GraphicsMode::Low: menu::setLabel(button, "GRAPHICS : LOW"); break;
        default: break;
    }
}

// Gives the object a fixed name, by which createInputDispatcher and createAudio look for an
// existing one before making another. The result is null if the template could not be
// instantiated, so callers test it.
tv::GameObject* createNamed(std::string_view templatePath, const std::string& name) {
    tv::GameObject* o = tv::World::current().instantiate(templatePath);
    if (o) o->setName(name);
    return o;
}
}  // namespace

MenuScript::MenuScript() {
    // Every operation a button, a timed call or a scene event reaches by name.
    const std::pair<const char*, void (MenuScript::*)()> handlers[] = {
        {"gotoMainMenu", &MenuScript::gotoMainMenu},
        {"onSettingsBtnClicked", &MenuScript::onSettingsBtnClicked},
        {"onSettingsBackClicked", &MenuScript::onSettingsBackClicked},
        {"onSoundBtnClicked", &MenuScript::onSoundBtnClicked},
        {"onMusicBtnClicked", &MenuScript::onMusicBtnClicked},
        {"onGraphicsBtnClicked", &MenuScript::onGraphicsBtnClicked},
        {"onDrivingTypeBtnClicked", &MenuScript::onDrivingTypeBtnClicked},
        {"onRightSteeringClicked", &MenuScript::onRightSteeringClicked},
        {"onLeftSteeringClicked", &MenuScript::onLeftSteeringClicked},
        {"onCameraChange", &MenuScript::onCameraChange},
        {"onExitBtnClicked", &MenuScript::onExitBtnClicked},
        {"onConfirmExit", &MenuScript::onConfirmExit},
        {"onCancelExit", &MenuScript::onCancelExit},
        {"onRateUsClicked", &MenuScript::onRateUsClicked},
        {"OnFacebookShareClicked", &MenuScript::OnFacebookShareClicked},
        {"showLeaderBoardUI", &MenuScript::showLeaderBoardUI},
        {"ShowAchievementWindow", &MenuScript::ShowAchievementWindow},
        {"ShowGarage", &MenuScript::ShowGarage},
        {"onStartBtnClicked", &MenuScript::onStartBtnClicked},
        {"gotoPackMenu", &MenuScript::gotoPackMenu},
        {"onPackBtnClicked", &MenuScript::onPackBtnClicked},
        {"packBtnEvent", &MenuScript::onPackBtnClicked},
        {"gotoLevelSelect", &MenuScript::gotoLevelSelect},
        {"onLevelBtnClicked", &MenuScript::onLevelBtnClicked},
        {"onDailyChallengeClicked", &MenuScript::onDailyChallengeClicked},
        {"onDCLevelClicked", &MenuScript::onDCLevelClicked},
        {"hideToastCanvas", &MenuScript::hideToastCanvas},
        {"hideCameraName", &MenuScript::hideCameraName},
        {"creditsBtnClicked", &MenuScript::creditsBtnClicked},
        {"hideCreditsCanvas", &MenuScript::hideCreditsCanvas},
    };
    for (const auto& [name, fn] : handlers) registerMethod(name, [this, fn = fn] { (this->*fn)(); });
    registerMethod("showToast", [this] { showToast(""); });
    // The settings screen's restore question.
    registerMethod("onRestoreCloudYes", [] { onRestoreCloudYes(); });
    registerMethod("onRestoreCloud", [this] {
        playOneShot(GameState::current().objects.SoundClip, 1);
        if (RestoreMenu) RestoreMenu->setActive(true);
    });
    registerMethod("onRestoreCloudNo", [this] {
        playOneShot(GameState::current().objects.SoundClip, 1);
        if (RestoreMenu) RestoreMenu->setActive(false);
    });
}

namespace {
// The world's menu controller: the first MenuScript that woke in it.
struct LiveMenu {
    MenuScript* menu = nullptr;
};
}  // namespace

MenuScript::~MenuScript() {
    MenuScript*& live = tv::world().registry<LiveMenu>().menu;
    if (live != this) return;
    live = nullptr;
    LevelScreens::install(nullptr);
}

MenuScript* MenuScript::instance() { return tv::world().registry<LiveMenu>().menu; }

// Reads the sprites assigned to the component in its stored data. They are needed before
// bootstrap, whose showSelectedWheel picks from Steering_Wheels.
void MenuScript::load(const nlohmann::json& j) {
    auto sprites = [&](const char* key, std::vector<const tv::Sprite*>& out) {
        // An entry that is not a string becomes a null sprite instead of being left out, because
        // Steering_Wheels is indexed by wheel id and a gap would shift the designs after it.
        if (auto it = j.find(key); it != j.end() && it->is_array())
            for (const auto& p : *it) out.push_back(p.is_string() ? tv::Resources::loadSprite(p.get<std::string>()) : nullptr);
    };
    auto sprite = [&](const char* key, const tv::Sprite*& out) { tv::field::get(j, key, out); };
    sprites("stars", stars);
    sprites("Steering_Wheels", Steering_Wheels);
    sprite("Headlight_Forward", Headlight_Forward);
    sprite("Headlight_Reverse", Headlight_Reverse);
    sprite("DC_locked", DC_locked);
    sprite("DC_Completed", DC_Completed);
}

void MenuScript::awake() {
    MenuScript*& live = tv::world().registry<LiveMenu>().menu;
    if (!live) {
        live = this;
        LevelScreens::install(this);
    }
    if (GameState::current().session.bootstrapped) return;
    GameState::current().session.bootstrapped = true;
    bootstrap();
}

// The start-up of the game, once per process, as "HomeScreen" first arrives:
// the record, the services, the long-lived objects and every screen, then the
// stored settings applied; it ends with the home menu in front.
void MenuScript::bootstrap() {
    setFrameRateAndCountCars();
    loadProgressRecord();
    startCloudSave();
    createInputDispatcher();
    ServiceManagers::current().ad_MGR = std::make_unique<AdManager>();
    createLevelCamera();
    startAtFirstLevel();
    createAudio();
    createLevelController();
    watchLevelLoads();
    createScreens();
    showSelectedWheel();
    VehicleManager::registerCars();  // one object per car template; PlayerCar ends as the last car
    if (tv::services().games->isSignedIn()) AchievementManager::signedIn();
    keepAcrossScenes();
    applyStoredSettings();
    chooseGraphicsMode();
    findDialogWidgets();
    applySteeringSide();
    LockedTapHint::installAll(PackObject, LevelButtons);  // a tap on a locked pack or level says how to open it
    GameState::current().session.currentScreen = ScreenList::HomeScreen;
}

// A level scene that fails to load sends the player back with a toast (levelSceneFailed).
void MenuScript::watchLevelLoads() {
    // Prefers the registered controller, the one that the rest of the game reaches through
    // instance(), and falls back to this one if none is registered.
    MenuScript* self = instance() ? instance() : this;
    tv::World::current().subscribeSceneLoadFailed("MenuScript.levelSceneFailed",
                                                  [self](const std::string& scene) { self->levelSceneFailed(scene); });
}

void MenuScript::setFrameRateAndCountCars() {
    tv::os().setTargetFrameRate(60);
    GameState::current().constants.noOfCars = static_cast<int>(tv::Resources::listTemplates("Objects/Cars").size());
}

// The progress record: a new one, replaced by the stored one if there is one;
// then the older per-key preferences are moved into it.
void MenuScript::loadProgressRecord() {
    GameState::current().records.SaveMGR = std::make_unique<UserDataManager>();
    if (PreferenceGenerator::hasKey("JSON_DATA")) {
        GameState::current().records.SaveMGR = std::make_unique<UserDataManager>(
            UserDataManager::fromStoredText(PreferenceGenerator::getStringValue("JSON_DATA", "")));
        GameState::current().records.SaveMGR->performMergeOperation();
    }
    convertPrefToJSONCLASS();
}

void MenuScript::startCloudSave() {
    ServiceManagers::current().cloudOBJ = std::make_unique<CloudSaveManager>();
    ServiceManagers::current().cloudOBJ->setLoadingVisible = [](bool on) {
        if (GameState::current().screens.SavedGameLoadingCanvas) GameState::current().screens.SavedGameLoadingCanvas->setActive(on);
    };
    ServiceManagers::current().cloudOBJ->adoptRecord = [](const std::string& text) { adoptCloudRecord(text); };
    ServiceManagers::current().cloudOBJ->currentPlayTime = [] { return GameState::current().records.SaveMGR ? GameState::current().records.SaveMGR->totalPlayTime : 0.0; };
    ServiceManagers::current().cloudOBJ->askConflict = [](const CloudCopySummary& local, const CloudCopySummary& cloud, std::function<void(bool)> answer) {
        GamesServiceScreens::askConflict(local, cloud, std::move(answer));
    };
    // Whatever the record earned while signed out is reported as soon as the player signs in, with the star
    // total, so that the leaderboard shows the player's own total at once. A sign-in of the start-up that
    // answers before the cars are known is reported once they are (bootstrap).
    GameState::current().records.signedInReport = [] {
        if (!GameState::current().records.SaveMGR || VehicleClass::all().empty()) return;
        for (std::string_view id : AchievementManager::earnedBy(*GameState::current().records.SaveMGR, carsBought()))
            AchievementManager::reportAchievement(id);
        AchievementManager::reportScore(calculateStarCollected());
    };
    ServiceManagers::current().cloudOBJ->performInitialization();
    GamesServiceScreens::install();
}

// The UI input dispatcher: the scene's own, or one made to last.
void MenuScript::createInputDispatcher() {
    tv::World& w = tv::World::current();
    if (!w.find("EventSystem")) {
        EventSystemOBJ = createNamed("Objects/EventSystem", "EventSystem");
        if (EventSystemOBJ) EventSystemOBJ->setPersistent(true);
    } else {
        EventSystemOBJ = w.find("EventSystem");
    }
    GameState::current().objects.eventSystem = EventSystemOBJ ? EventSystemOBJ->getComponent<tv::EventSystem>() : nullptr;
}

void MenuScript::createLevelCamera() {
    if (!GameState::current().objects.MainCamera) GameState::current().objects.MainCamera = createNamed("Objects/MainCamera", "MainCamera");
}

// Nothing is chosen yet: the first level follows, and no level list waits to be shown.
void MenuScript::startAtFirstLevel() {
    if (GameState::current().session.showLevelSelectCanvasOnLoad) GameState::current().session.showLevelSelectCanvasOnLoad = false;
    // One character each: GCC 12 at -O3 warns falsely (-Wrestrict) about assigning the literals.
    GameState::current().session.currentLevel.assign(1, '0');
    GameState::current().session.currentLevelNumber = 0;
    GameState::current().session.nextLevel.assign(1, '1');
    GameState::current().session.nextLevelNumber = 1;
}

// The background music and the sound effects, with their clips.
void MenuScript::createAudio() {
    tv::World& w = tv::World::current();
    if (!w.find("GameBG")) {
        GameBG = createNamed("Objects/GameBG", "GameBG");
        if (GameBG) {
            GameBGSource = GameBG->getComponent<tv::AudioSource>();
            GameBG->setPersistent(true);
        }
        GameState::current().objects.SoundClip = tv::Resources::loadAudio(Constants::btnClick);
        // The level's sounds, loaded now so that the first of each plays at once.
        for (std::string_view clip : {Constants::crashSound, Constants::engineStart, Constants::gearSound, Constants::clapSound})
            tv::Resources::loadAudio(clip);
    }
    if (!w.find("SoundEffects")) {
        SoundEffects = createNamed("Objects/SoundEffects", "SoundEffects");
        if (SoundEffects) {
            GameState::current().objects.SoundEffectsSource = SoundEffects->getComponent<tv::AudioSource>();
            SoundEffects->setPersistent(true);
        }
    }
}

// The menu controller's own object, and the level controller's.
void MenuScript::createLevelController() {
    GameState::current().objects.MenuCam = gameObject();
    if (!GameState::current().objects.MainScriptOBJ) {
        GameState::current().objects.MainScriptOBJ = createNamed("Objects/MainScript", "MainScript");
        if (GameState::current().objects.MainScriptOBJ) GameState::current().objects.MainScriptOBJ->setPersistent(true);
    }
}

// Every screen from its template, registered in canvasList order, hidden but the home menu.
void MenuScript::createScreens() {
    tv::World& w = tv::World::current();
    for (int i = 0; i < static_cast<int>(std::size(kScreens)); ++i) {
        if (CanvasManager::getCanvasObject(i)) continue;
        const ScreenEntry& s = kScreens[i];
        tv::GameObject* o = createNamed(s.templatePath, s.objectName);
        if (!o) {
            // Keep the positions of the screens after it: an empty placeholder holds its place.
            o = w.createObject(s.objectName);
            tv::logError(std::string("screen ") + s.objectName + " is missing; an empty screen stands in");
        }
        GameState::current().screens.*s.field = o;
        if (i == canvasList::LevelUpCanvas) {
            if (auto* c = o->getComponent<tv::Canvas>()) {
                c->worldCamera = GameState::current().objects.MainCamera;
                c->planeDistance = 1;
            }
        }
        CanvasManager::addCanvas(o);
        if (i != canvasList::MainMenuCanvas) o->setActive(false);
        findWidgetsOf(i, o);
    }
}

// The widgets the game keeps of one screen, just made.
void MenuScript::findWidgetsOf(int screen, tv::GameObject* o) {
    switch (screen) {
        case canvasList::MainMenuCanvas: {
            starOBJ = componentUnder<tv::Text>(o, "StarBtn/StarCount");
            CoinOBJ = componentUnder<tv::Text>(o, "CoinBtn/CoinCount");
            GameState::current().session.StarCount = calculateStarCollected();
            GameState::current().session.CoinCount = getCoinCollected();
            refreshHeaders();
            break;
        }
        case canvasList::SettingsCanvas:
            soundBtn = componentUnder<tv::Button>(o, "Sound");
            graphicsBtn = componentUnder<tv::Button>(o, "Graphics");
            musicBtn = componentUnder<tv::Button>(o, "Music");
            drivingStyleBtn = componentUnder<tv::Button>(o, "Type");
            RestoreMenu = o->findDescendant("RestoreMenu");
            if (RestoreMenu) RestoreMenu->setActive(false);
            break;
        case canvasList::PackSelectCanvas: {
            // One entry per pack under the scroll view's content, in pack order.
            PackTextObject.assign(Constants::MAXPACK, nullptr);
            tv::GameObject* content = menu::childUnder(o, "Scroll View/Viewport/Content");
            if (content) {
                int k = 0;
                for (tv::GameObject* entry : content->children()) {
                    if (k >= Constants::MAXPACK) break;
                    tv::GameObject* num = entry->findDescendant("NumText");
                    PackTextObject[k++] = num ? num->getComponent<tv::Text>() : nullptr;
                }
            }
            PackObject = menu::FindObsWithTag(o, "PackObj");
            break;
        }
        case canvasList::LevelSelectCanvas: {
            LevelButtons.clear();
            if (tv::GameObject* holder =
                    menu::childUnder(o, "LevelOverlay/ScrollView/Viewport/Content/LevelButtons"))
                holder->getComponentsInChildren(LevelButtons);
            break;
        }
        case canvasList::GameCanvas:
            GameState::current().objects.steeringWheel = o->findDescendant("SteeringWheel");
            break;
        case canvasList::ToastCanvas:
            toastText = o->getComponentInChildren<tv::Text>();
            break;
        default: break;
    }
}

// The game screen's wheel shows the selected design.
void MenuScript::showSelectedWheel() {
    if (tv::Image* wheel = GameState::current().objects.steeringWheel ? GameState::current().objects.steeringWheel->getComponent<tv::Image>() : nullptr) {
        const int id = GameState::current().records.SaveMGR->currWheelID;
        if (id >= 0 && id < static_cast<int>(Steering_Wheels.size())) wheel->setSprite(Steering_Wheels[id]);
    }
}

// Every screen and the level camera survive scene changes.
void MenuScript::keepAcrossScenes() {
    for (const ScreenEntry& s : kScreens)
        if (tv::GameObject* o = GameState::current().screens.*s.field) o->setPersistent(true);
    if (GameState::current().objects.MainCamera) GameState::current().objects.MainCamera->setPersistent(true);
}

// The settings mirrored from the record, with their buttons' labels.
void MenuScript::applyStoredSettings() {
    rightSteeringBtn = componentUnder<tv::Button>(GameState::current().screens.SettingsCanvas, "RightSteering");
    leftSteeringBtn = componentUnder<tv::Button>(GameState::current().screens.SettingsCanvas, "LeftSteering");
    GameState::current().session.drivingStyle = GameState::current().records.SaveMGR->drivingStyle;
    GameState::current().session.drivingType = GameState::current().records.SaveMGR->drivingType;
    GameState::current().session.isSoundEnabled = GameState::current().records.SaveMGR->soundEnabled == 1;
    menu::setLabel(drivingStyleBtn, GameState::current().session.drivingType == DrivingType::Simulation ? "TYPE : SIMULATION" : "TYPE : CASUAL");
    menu::setDrivingType(GameState::current().objects.PlayerCar, GameState::current().session.drivingType == DrivingType::Simulation);
    GameState::current().session.isSoundEnabled = GameState::current().records.SaveMGR->soundEnabled == 1;
    menu::setLabel(soundBtn, GameState::current().session.isSoundEnabled ? "SOUND : ENABLED" : "SOUND : DISABLED");
    menu::setIcon(soundBtn, GameState::current().session.isSoundEnabled ? "Images/UI/Glyphs/sound_on" : "Images/UI/Glyphs/sound_off");
    GameState::current().session.isMusicEnabled = GameState::current().records.SaveMGR->musicEnabled == 1;
    menu::setLabel(musicBtn, GameState::current().session.isMusicEnabled ? "MUSIC : ENABLED" : "MUSIC : DISABLED");
    menu::setIcon(musicBtn, GameState::current().session.isMusicEnabled ? "Images/UI/Glyphs/music_on" : "Images/UI/Glyphs/music_off");
    if (GameBGSource && !GameState::current().session.isMusicEnabled) GameBGSource->setMute(true);
    DesktopSettings::applyStored();  // volumes and keys, from the preference store
}

// The graphics mode: chosen from the device at the first launch, else the stored one. A stored mode
// that is none of Low, Medium and High is chosen from the device again, so that the label, the quality
// applied and the record always agree.
void MenuScript::chooseGraphicsMode() {
    const int stored = GameState::current().records.SaveMGR->currentGraphicsMode;
    const bool known = stored >= GraphicsMode::Low && stored <= GraphicsMode::High;
    if (!GameState::current().records.SaveMGR->firstTimelaunch && !known)
        tv::logWarning("graphics: the stored mode " + std::to_string(stored) + " is not a mode; choosing one for this device");
    if (GameState::current().records.SaveMGR->firstTimelaunch || !known) {
        const tv::DeviceInfo d = tv::os().device();
        if (d.systemMemoryMb > 2999 && d.graphicsMemoryMb > 999 && d.supportsShadows) {
            GameState::current().session.graphicsMode = GraphicsMode::High;
            tv::logDebug("High Mode Set");
        } else if (d.systemMemoryMb > 1699 && d.graphicsMemoryMb > 499 && d.supportsShadows) {
            GameState::current().session.graphicsMode = GraphicsMode::Medium;
            tv::logDebug("MEDIUM Mode Set");
        } else {
            GameState::current().session.graphicsMode = GraphicsMode::Low;
            tv::logDebug("LOW Mode Set");
        }
        setGraphicsLabel(graphicsBtn, GameState::current().session.graphicsMode);
        GameState::current().records.SaveMGR->currentGraphicsMode = GameState::current().session.graphicsMode;
    } else {
        GameState::current().session.graphicsMode = stored;
        setGraphicsLabel(graphicsBtn, GameState::current().session.graphicsMode);
    }
    tv::os().setQualityLevel(GameState::current().session.graphicsMode);
}

// The game screen's controls and stars, and the level buttons' pictures (the dialogs' own parts are
// found by who uses them, where their screens hold them).
void MenuScript::findDialogWidgets() {
    lvlSkipped = tv::Resources::loadSprite("Images/UI/levelskipped");
    lvlLocked = tv::Resources::loadSprite("Images/UI/levellocked");
    lvlUnlocked = tv::Resources::loadSprite("Images/UI/levelunlocked");
    lvlCompleted = tv::Resources::loadSprite("Images/UI/levelcompleted");
}

// The wheel and pedals on the stored side, its button shown as chosen.
void MenuScript::applySteeringSide() {
    if (GameState::current().session.drivingStyle == DrivingStyle::RightSteering) {
        if (rightSteeringBtn) rightSteeringBtn->interactable = false;
        switchGameCanvasPosition(1);
    } else {
        if (leftSteeringBtn) leftSteeringBtn->interactable = false;
        switchGameCanvasPosition(0);
    }
}

void MenuScript::refreshHeaders() {
    MenuScript* m = instance();
    if (!m) return;
    if (m->starOBJ) m->starOBJ->text = std::to_string(GameState::current().session.StarCount) + "/" + std::to_string(Constants::TOTALSTARSACHIEVABLE);
    if (m->CoinOBJ) m->CoinOBJ->text = std::to_string(GameState::current().session.CoinCount);
}

void MenuScript::onEnable() {
    if (CanvasManager::getCanvasObject(canvasList::GameCanvas)) {
        CanvasManager::hideCanvas(canvasList::GameCanvas);
        tv::GameObject* exitMenu = GameState::current().screens.ExitGameCanvas ? GameState::current().screens.ExitGameCanvas->findDescendant("ExitMenu") : nullptr;
        if (auto* no = componentUnder<tv::Button>(exitMenu, "ConfirmNoButton"))
            no->onClick.push_back([this] { onCancelExit(); });
        if (auto* yes = componentUnder<tv::Button>(exitMenu, "ConfirmYesButton"))
            yes->onClick.push_back([this] { onConfirmExit(); });
    }
    GameState::current().session.StarCount = calculateStarCollected();
    GameState::current().session.CoinCount = getCoinCollected();
    refreshHeaders();
}

void MenuScript::update() {
    if (!tv::World::current().input().backKeyDown()) return;
    switch (GameState::current().session.currentScreen) {
        case ScreenList::HomeScreen: onExitBtnClicked(); break;
        case ScreenList::SettingsScreen:
            if (RestoreMenu && RestoreMenu->activeInHierarchy())
                RestoreMenu->setActive(false);
            else if (!DesktopSettings::backKey(GameState::current().screens.SettingsCanvas))
                gotoMainMenu();
            break;
        case ScreenList::PackSelectCanvas:
        case ScreenList::ExitGameScreen:
        case ScreenList::DailyChallengeScreen: gotoMainMenu(); break;
        case ScreenList::LevelSelectScreen: gotoPackMenu(); break;
        default: break;  // level screens, the rate prompt and the garage handle their own
    }
}

// ---------------------------------------------------------------- toast and credits

void MenuScript::showToast(const std::string& msg) {
    playOneShot(GameState::current().objects.SoundClip, 1);
    if (isInvoking("hideToastCanvas")) return;  // a toast is up: this message is dropped
    if (toastText) toastText->text = msg;
    CanvasManager::showCanvas(canvasList::ToastCanvas);
    invoke("hideToastCanvas", 1);
}

void MenuScript::hideToastCanvas() { CanvasManager::hideCanvas(canvasList::ToastCanvas); }

void MenuScript::hideCameraName() {
    if (tv::GameObject* o = GameState::current().screens.GameCanvas ? GameState::current().screens.GameCanvas->findDescendant("CameraName") : nullptr) o->setActive(false);
}

void MenuScript::creditsBtnClicked() {
    playOneShot(GameState::current().objects.SoundClip, 1);
    if (isInvoking("hideCreditsCanvas")) return;
    CanvasManager::showCanvas(canvasList::CreditsCanvas);
    invoke("hideCreditsCanvas", 1);
}

void MenuScript::hideCreditsCanvas() { CanvasManager::hideCanvas(canvasList::CreditsCanvas); }
