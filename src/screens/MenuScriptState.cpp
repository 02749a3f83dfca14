// The class-level state of the menu controller, with its process-start values.
#include "data/MenuScript.h"
#include "data/UserDataManager.h"
#include "play/VehicleClass.h"
#include "services/AdManager.h"
#include "services/CloudSaveManager.h"

// Gives the menu controller's shared state its storage and start values, and puts the same values
// back on request. Menus, levels and start-up code all work on these variables, so a value set by
// one screen is what the next one reads. Four of them own what they hold: the save, cloud and ad
// managers and the vehicle list. The other pointers only refer to objects, widgets, sprites and
// clips. A variable added here also needs a line in resetStatics, or its old value would survive a
// reset.
int MenuScript::currentScreen = 0;
int MenuScript::currentPack = 0;
int MenuScript::currentLevelNumber = 0;
// Text taken from the pressed button: a level button stores what follows "levelbtn_", a challenge
// row stores its whole name. The number beside it is parsed from the same text.
std::string MenuScript::currentLevel;
// The level and challenge buttons set this to currentLevelNumber + 1 and do not look at the end of
// a pack, so level 28 gives 29. Code that uses it has to handle that end.
int MenuScript::nextLevelNumber = 0;
std::string MenuScript::nextLevel;
bool MenuScript::isPlayingDailyChallenge = false;
bool MenuScript::showLevelSelectCanvasOnLoad = false;
bool MenuScript::vehicleChanging = false;
// Index into the camera placements of the settings code, so it must stay from 0 up to
// CameraModes::count - 1. The start value 0 is the free look.
int MenuScript::currentCameraMode = 0;
int MenuScript::lockedStarCount = 0;
// Holds the steering side, left or right. The simulation or casual choice is in drivingType,
// although its button is called drivingStyleBtn.
int MenuScript::drivingStyle = 0;
int MenuScript::drivingType = 0;
int MenuScript::graphicsMode = 0;
bool MenuScript::isSoundEnabled = false;
bool MenuScript::isMusicEnabled = false;
int MenuScript::StarCount = 0;
// A copy of the record's coin count for the labels. The record in SaveMGR is the source, so a
// change made there directly does not show here until this is set again.
int MenuScript::CoinCount = 0;
// Null until it is created and again after a reset, which is why the menu methods test it before
// use. Destroying the object behind a unique_ptr needs its full type, hence the manager and
// vehicle headers included above.
std::unique_ptr<UserDataManager> MenuScript::SaveMGR;
std::unique_ptr<CloudSaveManager> MenuScript::cloudOBJ;
std::unique_ptr<AdManager> MenuScript::ad_MGR;
std::vector<std::unique_ptr<VehicleClass>> MenuScript::vehicleclass;
tv::GameObject* MenuScript::MenuCam = nullptr;
tv::GameObject* MenuScript::MainCamera = nullptr;
tv::GameObject* MenuScript::MainScriptOBJ = nullptr;
tv::GameObject* MenuScript::PlayerCar = nullptr;
tv::GameObject* MenuScript::EventSystemOBJ = nullptr;
tv::EventSystem* MenuScript::eventSystem = nullptr;
tv::GameObject* MenuScript::steeringWheel = nullptr;
tv::GameObject* MenuScript::GameBG = nullptr;
tv::AudioSource* MenuScript::GameBGSource = nullptr;
tv::GameObject* MenuScript::SoundEffects = nullptr;
tv::AudioSource* MenuScript::SoundEffectsSource = nullptr;
const tv::AudioClip* MenuScript::SoundClip = nullptr;
const tv::AudioClip* MenuScript::CrashSound = nullptr;
const tv::AudioClip* MenuScript::EngineStart = nullptr;
const tv::AudioClip* MenuScript::GearSound = nullptr;
const tv::AudioClip* MenuScript::ClapSound = nullptr;
tv::GameObject* MenuScript::MainMenuCanvas = nullptr;
tv::GameObject* MenuScript::SettingsCanvas = nullptr;
tv::GameObject* MenuScript::PackSelectCanvas = nullptr;
tv::GameObject* MenuScript::LevelSelectCanvas = nullptr;
tv::GameObject* MenuScript::GameOverCanvas = nullptr;
tv::GameObject* MenuScript::PausedCanvas = nullptr;
tv::GameObject* MenuScript::GameCanvas = nullptr;
tv::GameObject* MenuScript::LevelUpCanvas = nullptr;
tv::GameObject* MenuScript::LoadingCanvas = nullptr;
tv::GameObject* MenuScript::SwipeTutorialCanvas = nullptr;
tv::GameObject* MenuScript::CreditsCanvas = nullptr;
tv::GameObject* MenuScript::ToastCanvas = nullptr;
tv::GameObject* MenuScript::ExitGameCanvas = nullptr;
tv::GameObject* MenuScript::SavedGameLoadingCanvas = nullptr;
tv::GameObject* MenuScript::RateItCanvas = nullptr;
tv::GameObject* MenuScript::DailyChallengeCanvas = nullptr;
tv::Text* MenuScript::starOBJ = nullptr;
tv::Text* MenuScript::CoinOBJ = nullptr;
tv::Button* MenuScript::soundBtn = nullptr;
tv::Button* MenuScript::musicBtn = nullptr;
tv::Button* MenuScript::graphicsBtn = nullptr;
tv::Button* MenuScript::drivingStyleBtn = nullptr;
tv::Button* MenuScript::rightSteeringBtn = nullptr;
tv::Button* MenuScript::leftSteeringBtn = nullptr;
tv::GameObject* MenuScript::RestoreMenu = nullptr;
// Runs parallel to PackObject: the same index means the same pack in both. The code that fills the
// pack list accepts either one being shorter than the number of packs.
std::vector<tv::Text*> MenuScript::PackTextObject;
std::vector<tv::GameObject*> MenuScript::PackObject;
// Position gives the level: index 0 is level 1, index 27 is level 28. Entries may be null.
std::vector<tv::Button*> MenuScript::LevelButtons;
tv::Text* MenuScript::toastText = nullptr;
tv::Text* MenuScript::GOHeading1 = nullptr;
tv::Text* MenuScript::GOHeading2 = nullptr;
tv::Button* MenuScript::GOretryButton = nullptr;
tv::Button* MenuScript::GOskipButton = nullptr;
tv::Button* MenuScript::GOmenuButton = nullptr;
tv::Button* MenuScript::PausedRetryButton = nullptr;
tv::Button* MenuScript::PausedMenuButton = nullptr;
tv::Button* MenuScript::PausedResumeButton = nullptr;
tv::Button* MenuScript::lvlCOretrybutton = nullptr;
tv::Button* MenuScript::nextlevelButton = nullptr;
tv::Button* MenuScript::COmenuButton = nullptr;
ButtonLongPress* MenuScript::gasPedal = nullptr;
ButtonLongPress* MenuScript::brakePedal = nullptr;
tv::Button* MenuScript::gearBox = nullptr;
tv::Image* MenuScript::Star1_Game = nullptr;
tv::Image* MenuScript::Star2_Game = nullptr;
tv::Image* MenuScript::Star3_Game = nullptr;
const tv::Sprite* MenuScript::star_Color = nullptr;
const tv::Sprite* MenuScript::star_Locked = nullptr;
const tv::Sprite* MenuScript::star_Grey = nullptr;
const tv::Sprite* MenuScript::lvlSkipped = nullptr;
const tv::Sprite* MenuScript::lvlUnlocked = nullptr;
const tv::Sprite* MenuScript::lvlCompleted = nullptr;
bool MenuScript::bootstrapped = false;

// Returns each variable above to its start value. The numbers and flags go first, then the owned
// objects are destroyed, and the plain pointers are cleared last.
void MenuScript::resetStatics() {
    currentScreen = currentPack = currentLevelNumber = nextLevelNumber = 0;
    currentLevel.clear();
    nextLevel.clear();
    isPlayingDailyChallenge = showLevelSelectCanvasOnLoad = vehicleChanging = false;
    currentCameraMode = lockedStarCount = drivingStyle = drivingType = graphicsMode = 0;
    isSoundEnabled = isMusicEnabled = false;
    StarCount = CoinCount = 0;
    // The reset destroys the managers one after another: record, cloud, ads. SaveMGR is therefore
    // already null while the other two are being destroyed, and their destructors must not count
    // on it.
    SaveMGR.reset();
    cloudOBJ.reset();
    ad_MGR.reset();
    // This clear deletes the vehicles, because the list owns them. The three widget lists further
    // down hold plain pointers, so clearing those deletes nothing.
    vehicleclass.clear();
    MenuCam = MainCamera = MainScriptOBJ = PlayerCar = EventSystemOBJ = steeringWheel = nullptr;
    eventSystem = nullptr;
    GameBG = SoundEffects = nullptr;
    GameBGSource = SoundEffectsSource = nullptr;
    SoundClip = CrashSound = EngineStart = GearSound = ClapSound = nullptr;
    MainMenuCanvas = SettingsCanvas = PackSelectCanvas = LevelSelectCanvas = GameOverCanvas = PausedCanvas =
        GameCanvas = LevelUpCanvas = LoadingCanvas = SwipeTutorialCanvas = CreditsCanvas = ToastCanvas =
            ExitGameCanvas = SavedGameLoadingCanvas = RateItCanvas = DailyChallengeCanvas = nullptr;
    starOBJ = CoinOBJ = toastText = GOHeading1 = GOHeading2 = nullptr;
    soundBtn = musicBtn = graphicsBtn = drivingStyleBtn = rightSteeringBtn = leftSteeringBtn = nullptr;
    GOretryButton = GOskipButton = GOmenuButton = PausedRetryButton = PausedMenuButton = PausedResumeButton =
        lvlCOretrybutton = nextlevelButton = COmenuButton = gearBox = nullptr;
    RestoreMenu = nullptr;
    PackTextObject.clear();
    PackObject.clear();
    LevelButtons.clear();
    gasPedal = brakePedal = nullptr;
    Star1_Game = Star2_Game = Star3_Game = nullptr;
    star_Color = star_Locked = star_Grey = lvlSkipped = lvlUnlocked = lvlCompleted = nullptr;
    bootstrapped = false;
}
