// The session state's names, bound to the one GameState value, and the two
// operations of the session that every layer may call.
#include "data/MenuState.h"

#include "data/DesktopPrefs.h"
#include "data/Migration.h"
#include "data/UserDataManager.h"
#include "platform/Audio.h"

// navigation and level selection
int& MenuState::currentScreen = GameState::instance.session.currentScreen;
int& MenuState::currentPack = GameState::instance.session.currentPack;
int& MenuState::currentLevelNumber = GameState::instance.session.currentLevelNumber;
std::string& MenuState::currentLevel = GameState::instance.session.currentLevel;
int& MenuState::nextLevelNumber = GameState::instance.session.nextLevelNumber;
std::string& MenuState::nextLevel = GameState::instance.session.nextLevel;
bool& MenuState::isPlayingDailyChallenge = GameState::instance.session.isPlayingDailyChallenge;
bool& MenuState::showLevelSelectCanvasOnLoad = GameState::instance.session.showLevelSelectCanvasOnLoad;
// level-play coordination
bool& MenuState::vehicleChanging = GameState::instance.session.vehicleChanging;
int& MenuState::currentCameraMode = GameState::instance.session.currentCameraMode;
// settings mirrored from the record
int& MenuState::drivingStyle = GameState::instance.session.drivingStyle;
int& MenuState::drivingType = GameState::instance.session.drivingType;
int& MenuState::graphicsMode = GameState::instance.session.graphicsMode;
bool& MenuState::isSoundEnabled = GameState::instance.session.isSoundEnabled;
bool& MenuState::isMusicEnabled = GameState::instance.session.isMusicEnabled;
// header totals
int& MenuState::StarCount = GameState::instance.session.StarCount;
int& MenuState::CoinCount = GameState::instance.session.CoinCount;
// services and records
std::unique_ptr<UserDataManager>& MenuState::SaveMGR = GameState::instance.records.SaveMGR;
std::shared_ptr<CloudSaveManager>& MenuState::cloudOBJ = GameState::instance.records.cloudOBJ;
std::shared_ptr<AdManager>& MenuState::ad_MGR = GameState::instance.records.ad_MGR;
std::vector<std::shared_ptr<VehicleClass>>& MenuState::vehicleclass = GameState::instance.records.vehicleclass;
// long-lived objects
tv::GameObject*& MenuState::MenuCam = GameState::instance.objects.MenuCam;
tv::GameObject*& MenuState::MainCamera = GameState::instance.objects.MainCamera;
tv::GameObject*& MenuState::MainScriptOBJ = GameState::instance.objects.MainScriptOBJ;
tv::GameObject*& MenuState::PlayerCar = GameState::instance.objects.PlayerCar;
tv::EventSystem*& MenuState::eventSystem = GameState::instance.objects.eventSystem;
tv::GameObject*& MenuState::steeringWheel = GameState::instance.objects.steeringWheel;
tv::AudioSource*& MenuState::SoundEffectsSource = GameState::instance.objects.SoundEffectsSource;
const tv::AudioClip*& MenuState::SoundClip = GameState::instance.objects.SoundClip;
// screens
tv::GameObject*& MenuState::MainMenuCanvas = GameState::instance.screens.MainMenuCanvas;
tv::GameObject*& MenuState::SettingsCanvas = GameState::instance.screens.SettingsCanvas;
tv::GameObject*& MenuState::PackSelectCanvas = GameState::instance.screens.PackSelectCanvas;
tv::GameObject*& MenuState::LevelSelectCanvas = GameState::instance.screens.LevelSelectCanvas;
tv::GameObject*& MenuState::GameOverCanvas = GameState::instance.screens.GameOverCanvas;
tv::GameObject*& MenuState::PausedCanvas = GameState::instance.screens.PausedCanvas;
tv::GameObject*& MenuState::GameCanvas = GameState::instance.screens.GameCanvas;
tv::GameObject*& MenuState::LevelUpCanvas = GameState::instance.screens.LevelUpCanvas;
tv::GameObject*& MenuState::LoadingCanvas = GameState::instance.screens.LoadingCanvas;
tv::GameObject*& MenuState::SwipeTutorialCanvas = GameState::instance.screens.SwipeTutorialCanvas;
tv::GameObject*& MenuState::CreditsCanvas = GameState::instance.screens.CreditsCanvas;
tv::GameObject*& MenuState::ToastCanvas = GameState::instance.screens.ToastCanvas;
tv::GameObject*& MenuState::ExitGameCanvas = GameState::instance.screens.ExitGameCanvas;
tv::GameObject*& MenuState::SavedGameLoadingCanvas = GameState::instance.screens.SavedGameLoadingCanvas;
tv::GameObject*& MenuState::RateItCanvas = GameState::instance.screens.RateItCanvas;
tv::GameObject*& MenuState::DailyChallengeCanvas = GameState::instance.screens.DailyChallengeCanvas;
// widgets found in the screens
std::vector<tv::Text*>& MenuState::PackTextObject = GameState::instance.screens.PackTextObject;
std::vector<tv::GameObject*>& MenuState::PackObject = GameState::instance.screens.PackObject;
tv::Image*& MenuState::Star1_Game = GameState::instance.screens.Star1_Game;
tv::Image*& MenuState::Star2_Game = GameState::instance.screens.Star2_Game;
tv::Image*& MenuState::Star3_Game = GameState::instance.screens.Star3_Game;
// whether the bootstrap has run in this process
bool& MenuState::bootstrapped = GameState::instance.session.bootstrapped;

void MenuState::playOneShot(const tv::AudioClip* clip, float volume) {
    if (!isSoundEnabled || !SoundEffectsSource) return;
    SoundEffectsSource->playOneShot(clip, volume * DesktopPrefs::current().effectsVolume);
}

void MenuState::convertPrefToJSONCLASS() {
    if (SaveMGR) ::convertPrefToJSONCLASS(*SaveMGR);
}
