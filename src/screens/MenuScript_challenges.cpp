// The menu controller's two daily-challenge buttons: the home menu's, which opens the challenge list,
// and a row's, which starts that challenge's level.
#include <string>

#include "data/Constants.h"
#include "screens/MenuScript.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "screens/CanvasManager.h"
#include "screens/MenuWidgets.h"

void MenuScript::onDailyChallengeClicked() {
    playOneShot(GameState::current().objects.SoundClip, 1);
    CanvasManager::hideCanvas(canvasList::MainMenuCanvas);
    CanvasManager::showCanvas(canvasList::DailyChallengeCanvas);
    GameState::current().session.currentScreen = ScreenList::DailyChallengeScreen;
}

void MenuScript::onDCLevelClicked() {
    // The pressed row is named after its challenge.
    const std::string name = menu::selectedName();
    // The name must start with the challenge's number; the fallback 0 lies below the valid range
    // of 1 to MAXDAILYCHALLENGE. A name without a number is therefore turned away by the same test
    // as one out of range, before any screen or session value changes.
    const int n = menu::parseLeadingInt(name, 0);
    if (n < 1 || n > Constants::MAXDAILYCHALLENGE) {
        tv::logWarning("daily challenges: the pressed button \"" + name + "\" names no challenge");
        return;
    }
    playOneShot(GameState::current().objects.SoundClip, 1);
    GameState::current().session.currentScreen = ScreenList::LoadingScreen;
    CanvasManager::showCanvas(canvasList::LoadingCanvas);
    GameState::current().session.isPlayingDailyChallenge = true;
    // The row "7" gives currentLevel "7", currentLevelNumber 7, nextLevelNumber 8 and the scene
    // "DC_7".
    GameState::current().session.currentLevel = name;
    GameState::current().session.currentLevelNumber = n;
    GameState::current().session.nextLevelNumber = n + 1;
    CanvasManager::hideCanvas(canvasList::DailyChallengeCanvas);
    tv::World& w = tv::World::current();
    w.loadScene("DC_" + std::to_string(n));
    // The callback outlives this call and holds a plain pointer, so the controller it names must
    // still exist when the scene arrives. The one from instance() is preferred; this object stands
    // in when there is none.
    MenuScript* self = instance() ? instance() : this;
    w.subscribeSceneLoaded("MenuScript.sceneLoaded", [self](const std::string& scene) { self->sceneLoaded(scene); });
}
