// The level controller's outcome half: the contact rules, crash, the level
// clock and its stars, time-out, level complete, retry, skip and next level.
#include <cmath>
#include <string>

#include "data/Constants.h"
#include "data/Enums.h"
#include "data/MenuState.h"
#include "data/TimeManager.h"
#include "data/UserDataManager.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/ui/Widgets.h"
#include "play/FailureFeedback.h"
#include "play/LevelOutcome.h"
#include "play/LevelScreens.h"
#include "play/MainScript.h"
#include "play/ParkingBayArea.h"
#include "play/ShowMe.h"
#include "play/SteeringWheel.h"
#include "play/VehicleClass.h"
#include "play/VehicleManager.h"
#include "services/AchievementManager.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/RateItScript.h"
#include "services/ServiceManagers.h"

namespace {
// Tags compared with what the car's body or a wheel touches. Both contact paths use the same
// obstacle tag, so changing its text changes the body test and the wheel test together.
const char kObstacle[] = "ColliderObjects";
const char kSpot[] = "ParkingSpot";

// Reads pack and level from the session at the moment of the call, so a caller that moves to
// another level must change the session before loading the scene and send its analytics event
// before that change.
std::string levelName() {
    return Constants::levelSceneName(GameState::current().session.currentPack, GameState::current().session.currentLevelNumber);
}
}  // namespace

// ---------------------------------------------------------------- contact rules

void MainScript::onCarContact(const tv::Contact& contact) {
    // The touched object is remembered before the crash runs, because onCollisionWithObstacles()
    // takes no argument and reads crashedInto_ to mark what was hit.
    if (contact.otherTag == kObstacle) {
        crashedInto_ = contact.other;
        onCollisionWithObstacles();
    }
    else if (contact.otherTag == kSpot && spotSettled(contact.other)) levelUp();
}

bool MainScript::spotSettled(const tv::GameObject* spot) {
    // The spot at a bay's head counts as the bay does: the car stopped wholly inside its lines for the bay's
    // time. A spot with no bay round it has no lines to stop in.
    const tv::GameObject* bay = spot ? spot->parent() : nullptr;
    const ParkingBayArea* area = bay ? bay->getComponent<ParkingBayArea>() : nullptr;
    // Every bay short of the last stage fails here even when the car has settled in it. If
    // lastStage() is 3, a settled bay of stage 2 does not finish the level, and one of stage 3
    // does.
    return area && area->settled() && area->stage >= ParkingBayArea::lastStage();
}

// Finds crashes through the wheels: each wheel is asked what it stands on, and an obstacle under
// it counts as a crash just as a body contact does.
void MainScript::checkWheelCollision() {
    VehicleClass* car = activeCar();
    // stopCar() leaves the body kinematic, so this test also keeps a finished run from crashing
    // again while a wheel still rests on the obstacle.
    if (!car || !car->carBody || car->carBody->isKinematic()) return;
    for (tv::WheelColliderComponent* w : {car->frontLeftWheel, car->frontRightWheel, car->backLeftWheel, car->backRightWheel}) {
        if (!w) continue;
        const tv::Collider* hit = w->groundHit();
        if (hit && hit->tag() == kObstacle) {
            crashedInto_ = w->groundObject();
            onCollisionWithObstacles();
            // One wheel is enough. Going on would run the whole crash sequence a second time when
            // two wheels stand on obstacles in the same check.
            return;
        }
    }
}

// ---------------------------------------------------------------- crash and time-out

bool MainScript::canOfferSkip(bool haveAdManager, bool videoReady, int retryCount, int pack, int level) {
    // Needs a ready video and at least three retries: a count of 2 gives false, 3 can give true.
    // The last level of a pack is refused because confirmSkipThisLevel() moves to the next level
    // number without changing the pack.
    return haveAdManager && videoReady && retryCount >= 3 && level != Constants::MAXLEVELSPERPACK &&
           (pack < Constants::MAXPACK || level < Constants::MAXLEVELSPERPACK);
}

// Takes the steering wheel away from the player at the end of a run. Both flags are cleared here
// and not set again by the outcome code in this half of the controller.
void MainScript::freezeSteering() {
    if (VehicleClass* car = activeCar(); car && car->StrWheel) {
        car->StrWheel->Interactable = false;
        car->StrWheel->canTurn = false;
    }
}

void MainScript::stopCar() {
    VehicleClass* car = activeCar();
    if (!car) return;
    // The kinematic body doubles as the mark that the run is over: levelUp() and
    // checkWheelCollision() both return early when they see it. Anything they must still do has to
    // happen before this call.
    if (car->carBody) car->carBody->setKinematic(true);
    for (tv::WheelColliderComponent* w : {car->frontRightWheel, car->frontLeftWheel, car->backRightWheel, car->backLeftWheel})
        if (w) {
            // The motor torque is cleared along with braking, so the pull from the last driven
            // step does not stay set on the wheel.
            w->setMotorTorque(0);
            w->setBrakeTorque(100);
        }
    if (car->carBody) car->carBody->setVelocity(tv::vec3(0.0f));
}

void MainScript::reportLevelEvent(const char* key) {
    Analytics::CustomEvent("LevelPlayerStats", {{key, levelName()}});
}

namespace {
// A part of the game-over dialog, found where its screen holds it (null when the screen lacks it).
template <class T>
T* gameOverPart(std::string_view name) {
    tv::GameObject* dialog = GameState::current().screens.GameOverCanvas ? GameState::current().screens.GameOverCanvas->findDescendant("CrashedMenu") : nullptr;
    tv::GameObject* part = dialog ? dialog->findDescendant(name) : nullptr;
    return part ? part->getComponentInChildren<T>() : nullptr;
}
}  // namespace

// The crash and the time-out share one dialog, so each ending must write both headings, or the
// text of the previous failure would remain. The font size applies to the second heading only.
void MainScript::showGameOver(const char* heading1, const char* heading2, int fontSize) {
    if (auto* h = gameOverPart<tv::Text>("Heading1")) h->text = heading1;
    if (auto* h = gameOverPart<tv::Text>("Heading2")) {
        h->text = heading2;
        h->fontSize = fontSize;
    }
}

void MainScript::onCollisionWithObstacles() {
    // While the game itself is showing the way, a crash just ends the showing: no game-over
    // screen, no event, and the car is not stopped here.
    if (ShowMe::running()) {
        ShowMe::stop();
        return;
    }
    MenuState::playOneShot(tv::Resources::loadAudio(Constants::crashSound), 1);
    AdManager* ads = ServiceManagers::current().ad_MGR.get();
    // A daily challenge is not skipped: its retries are not counted and a skip would mark pack levels.
    const bool offer = !GameState::current().session.isPlayingDailyChallenge &&
                       canOfferSkip(ads != nullptr, ads && ads->isReady(Constants::rewardedvideoADString),
                                    GameState::current().level.currentLvlRetryCnt, GameState::current().session.currentPack, GameState::current().session.currentLevelNumber);
    // Set on every failure, both ways, since the button keeps its state from the last time the
    // dialog was shown.
    if (auto* skip = gameOverPart<tv::Button>("SkipButton")) skip->interactable = offer;
    showGameOver("You Have", "CRASHED", 25);
    LevelScreens::get().showCanvas(canvasList::GameOverCanvas);
    FailureFeedback::skipHint(GameState::current().level.currentLvlRetryCnt, offer);
    FailureFeedback::crashed(crashedInto_, tv::World::current().time());
    // Cleared once the mark is made, so a later crash cannot point at an object from this run.
    crashedInto_ = nullptr;
    ShowMe::failed();
    GameState::current().session.currentScreen = ScreenList::GameOverScreen;
    freezeSteering();
    stopCar();
    reportLevelEvent("LevelCrashed");
}

// The same ending as a crash, without the sound and the mark on an obstacle. calculateTime() calls
// it when the clock has run past the last star.
void MainScript::onTimeExceeded() {
    if (ShowMe::running()) {
        ShowMe::stop();
        return;
    }
    showGameOver("Level Failed", "OUT OF TIME", 22);
    AdManager* ads = ServiceManagers::current().ad_MGR.get();
    // A daily challenge is not skipped: its retries are not counted and a skip would mark pack levels.
    const bool offer = !GameState::current().session.isPlayingDailyChallenge &&
                       canOfferSkip(ads != nullptr, ads && ads->isReady(Constants::rewardedvideoADString),
                                    GameState::current().level.currentLvlRetryCnt, GameState::current().session.currentPack, GameState::current().session.currentLevelNumber);
    if (auto* skip = gameOverPart<tv::Button>("SkipButton")) skip->interactable = offer;
    LevelScreens::get().showCanvas(canvasList::GameOverCanvas);
    FailureFeedback::skipHint(GameState::current().level.currentLvlRetryCnt, offer);
    ShowMe::failed();
    // Leaving GameScreen here is what stops calculateTime() from calling this again at its next
    // counted second.
    GameState::current().session.currentScreen = ScreenList::GameOverScreen;
    freezeSteering();
    stopCar();
    reportLevelEvent("LevelTimeUp");
}

// ---------------------------------------------------------------- the level clock

void MainScript::resetLevelTime() {
    // levelStartTime is the moment of the last counted second rather than a fixed start, and
    // calculateTime() moves it forward. With no world there is no time to read, so it starts from
    // 0.
    GameState::current().level.levelStartTime = tv::World::hasCurrent() ? tv::World::current().time() : 0;
    GameState::current().level.totalLevelStartSeconds = 0;
    for (tv::Image* s : gameScreenStars())
        if (s) s->fillAmount = 1;
}

std::array<tv::Image*, 3> MainScript::gameScreenStars() {
    std::array<tv::Image*, 3> stars{};
    tv::GameObject* game = GameState::current().screens.GameCanvas;
    tv::GameObject* row = game ? game->findDescendant("StarObj") : nullptr;
    // Slot 0 holds Star1, slot 2 holds Star3. Without the row the loop does not run and all three
    // stay null, so callers test each slot.
    for (size_t i = 0; row && i < stars.size(); ++i) {
        tv::GameObject* star = row->findDescendant("Star" + std::to_string(i + 1));
        tv::GameObject* fill = star ? star->findDescendant("StarFilled") : nullptr;
        stars[i] = fill ? fill->getComponentInChildren<tv::Image>() : nullptr;
    }
    return stars;
}

MainScript::StarState MainScript::starForCount(int t, int rating) {
    const int S = Constants::SECONDS_PER_STAR;
    // A lower rating starts further along, so the car has fewer stars to run through. Taking
    // MAXSTARS as 3 and S as 30, rating 3 and t = 45 give index 1 + 1 = 2; rating 2 gives 3 at the
    // same t.
    int index = Constants::MAXSTARS + 1 - rating + t / S;
    float fill;
    if (t % S != 0) {
        // The share of the running star that is left. With S = 30 and t = 45, 15 seconds are used
        // and the fill is 15/30 = 0.5.
        fill = static_cast<float>(S - t % S) / S;
    } else {
        // On an exact multiple the division has already moved to the next star, so step back and
        // show the finished one empty. With S = 30, MAXSTARS 3 and rating 3, t = 90 gives index 3
        // with fill 0, and t = 91 gives 4, time up.
        index -= 1;
        fill = 0;
    }
    // At t = 0 with a full rating the step back would give 0, and calculateTime() uses index - 1
    // as an array position.
    if (index < 1) index = 1;
    return {index, fill};
}

void MainScript::calculateTime() {
    const double now = tv::World::current().time();
    // At most one second is counted per call, and the remainder is dropped because the start moves
    // to now: a gap of 1.9 s counts as 1.
    if (now - GameState::current().level.levelStartTime < 1) return;
    GameState::current().level.levelStartTime = now;
    GameState::current().level.totalLevelStartSeconds += 1;
    VehicleClass* car = activeCar();
    const StarState s = starForCount(GameState::current().level.totalLevelStartSeconds, car ? car->getVehicleStars() : 0);
    GameState::current().level.currLvlStar = s.index;
    const std::array<tv::Image*, 3> stars = gameScreenStars();
    // Past the third star. The last picture is emptied, and time-out is raised only while the game
    // screen is in front, so a level already ended or left is not failed on top.
    if (s.index >= 4) {
        if (stars[2]) stars[2]->fillAmount = 0;
        if (GameState::current().session.currentScreen == ScreenList::GameScreen) onTimeExceeded();
        return;
    }
    if (tv::Image* img = stars[static_cast<size_t>(s.index - 1)]) img->fillAmount = s.fill;
}

// ---------------------------------------------------------------- level complete

void MainScript::levelUp() {
    VehicleClass* car = activeCar();
    // A run shorter than one counted second cannot be completed, and a kinematic body means the
    // run has already ended. The second test keeps repeated touches of the spot from paying out
    // twice, since stopCar() below sets it.
    if (GameState::current().level.totalLevelStartSeconds < 1 || !car || !car->carBody || car->carBody->isKinematic()) return;
    if (ShowMe::running()) {
        // The game showing the way: parked, but nothing is earned; the level comes back to the player.
        MenuState::playOneShot(tv::Resources::loadAudio(Constants::clapSound), 1);
        freezeSteering();
        stopCar();
        ShowMe::parked(tv::World::current().time());
        return;
    }
    ShowMe::completed();
    MenuState::playOneShot(tv::Resources::loadAudio(Constants::clapSound), 1);
    freezeSteering();
    // Filled with the bare star counts first, so the level-complete screen has an award even when
    // there is no record to settle against. With a record, settle() replaces the whole value.
    lastAward = Award{};
    lastAward.stars = outcome::starsEarned(GameState::current().level.currLvlStar);
    lastAward.lockedStars = outcome::lockedStars(car->getVehicleStars());
    if (UserDataManager* rec = GameState::current().records.SaveMGR.get()) {
        LevelEnd end;
        end.starClock = GameState::current().level.currLvlStar;
        end.carRating = car->getVehicleStars();
        end.drivingType = GameState::current().session.drivingType;
        end.dailyChallenge = GameState::current().session.isPlayingDailyChallenge;
        end.pack = GameState::current().session.currentPack;
        end.level = GameState::current().session.currentLevelNumber;
        end.nextLevel = GameState::current().session.nextLevelNumber;
        end.clockTime = TimeManager::getCurrentTimeInSeconds();
        lastAward = settle(end, *rec);
        // The settled next level is kept in the session because proceedToNextlevel() takes its
        // level number from there.
        GameState::current().session.nextLevelNumber = lastAward.nextLevel;
    }
    for (int i = 0; i < lastAward.achievementCount; ++i)
        AchievementManager::reportAchievement(lastAward.achievements[static_cast<size_t>(i)]);
    if (lastAward.improved) {
        // Must precede coinsChanged() and the score report, so that both work with the new total.
        GameState::current().session.StarCount = lastAward.starTotal;
        LevelScreens::get().coinsChanged();
    }
    AchievementManager::reportScore(GameState::current().session.StarCount);
    if (!GameState::current().session.isPlayingDailyChallenge) reportLevelEvent("LevelCompleted");
    if (lastAward.packCompleted) LevelScreens::get().packCompleted(GameState::current().session.currentPack);
    // The rate prompt comes first when it is due and hands over to the level-complete screen. The prompt
    // counts its showing in the record, so it is up before the save.
    const bool ratePrompt = RateItScript::canShowRateIt();
    if (ratePrompt) {
        LevelScreens::get().showCanvas(canvasList::RateItCanvas);
        GameState::current().session.currentScreen = ScreenList::RateItScreen;
    }
    stopCar();
    // Runs after settle() has been given the record and after the car is stopped, whichever screen
    // follows.
    if (saveGameAction) saveGameAction();
    if (!ratePrompt) {
        LevelScreens::get().showCanvas(canvasList::LevelUpCanvas);
        GameState::current().session.currentScreen = ScreenList::LevelUpScreen;
    }
}

// ---------------------------------------------------------------- retry, skip, next level

void MainScript::retryBtn() {
    // The stored count is what canOfferSkip() tests, so it is written to the record at once under
    // this pack and level. Starting from 0, the failure after the third retry is the first that
    // can offer a skip.
    if (!GameState::current().session.isPlayingDailyChallenge) {
        GameState::current().level.currentLvlRetryCnt += 1;
        if (GameState::current().records.SaveMGR)
            GameState::current().records.SaveMGR->setLevelRetryCount(GameState::current().session.currentPack, GameState::current().session.currentLevelNumber,
                                                    GameState::current().level.currentLvlRetryCnt);
        reportLevelEvent("LevelRetry");
    }
    MenuState::playOneShot(GameState::current().objects.SoundClip, 1);
    resetGame();
    resetLevelTime();
}

void MainScript::skipThisLevel() {
    if (AdManager* ads = ServiceManagers::current().ad_MGR.get())
        ads->showRewardedVideo(Constants::rewardedvideoADString, [](int val) {
            // The controller is looked up when the video reports back instead of being captured,
            // because it may no longer exist by then.
            if (MainScript* m = MainScript::instance(); m && m->rewardedVideoAction) m->rewardedVideoAction(val);
        });
}

void MainScript::loadLevelScene() {
    tv::World& w = tv::World::current();
    // Dropping the old subscription first keeps a single handler under this key, however many
    // levels are loaded in a session.
    w.unsubscribeSceneLoaded("MenuScript.loadNextLevel");
    w.subscribeSceneLoaded("MenuScript.loadNextLevel", [](const std::string& s) { LevelScreens::get().nextLevelLoaded(s); });
    // The session's numbers must already be those of the level to load. A daily challenge numbered
    // 5 loads "DC_5", and any other level goes by pack and number.
    if (GameState::current().session.isPlayingDailyChallenge) w.loadScene("DC_" + std::to_string(GameState::current().session.currentLevelNumber));
    else w.loadScene(levelName());
}

void MainScript::confirmSkipThisLevel(int val) {
    // Any status other than a finished video leaves the level and the record as they were.
    if (val != rewardedVideoStatus::Finished) return;
    UserDataManager* rec = GameState::current().records.SaveMGR.get();
    const int pack = GameState::current().session.currentPack;
    auto markSkipped = [&] {
        // Acts only while the next level is locked, so a level the player has already got past
        // keeps its status instead of being lowered to Skipped. It reads the session's numbers, so
        // it has to run before they advance.
        if (rec && rec->getLevelStatus(pack, GameState::current().session.nextLevelNumber) == levelStatus::Locked) {
            rec->setLevelStatus(pack, GameState::current().session.currentLevelNumber, levelStatus::Skipped);
            rec->setLevelStatus(pack, GameState::current().session.nextLevelNumber, levelStatus::Unlocked);
        }
    };
    // The player has left the game-over screen by the time the video ended: the skip is still
    // recorded, but no level is loaded over what is now in front.
    if (GameState::current().session.currentScreen != ScreenList::GameOverScreen) {
        markSkipped();
        return;
    }
    freezeSteering();
    LevelScreens::get().showCanvas(canvasList::LevelUpCanvas);
    GameState::current().session.currentScreen = ScreenList::LevelUpScreen;
    markSkipped();
    // Sent before the level number changes, since the event names the session's current level.
    reportLevelEvent("LevelSkipped");
    stopCar();
    LevelScreens::get().hideCanvas(canvasList::GameCanvas);
    LevelScreens::get().showCanvas(canvasList::LoadingCanvas);
    GameState::current().session.currentScreen = ScreenList::LoadingScreen;
    GameState::current().session.currentLevelNumber = GameState::current().session.nextLevelNumber;
    // Derived from the number just set, so these two lines cannot be swapped: from level 7 with
    // next 8, the session becomes 8 with next 9.
    GameState::current().session.nextLevelNumber = GameState::current().session.currentLevelNumber + 1;
    if (rec) GameState::current().level.currentLvlRetryCnt = rec->getLevelRetryCount(pack, GameState::current().session.currentLevelNumber);
    loadLevelScene();
    resetGame();
    resetLevelTime();
}

void MainScript::proceedToNextlevel() {
    LevelScreens::get().hideCanvas(canvasList::GameCanvas);
    LevelScreens::get().showCanvas(canvasList::LoadingCanvas);
    GameState::current().session.currentScreen = ScreenList::LoadingScreen;
    // A daily challenge takes the next number whatever its level. Otherwise the last level of a
    // pack leads to level 1 of the following pack.
    if (GameState::current().session.isPlayingDailyChallenge || GameState::current().session.currentLevelNumber < Constants::MAXLEVELSPERPACK) {
        GameState::current().session.currentLevelNumber = GameState::current().session.nextLevelNumber;
    } else {
        GameState::current().session.currentLevelNumber = 1;
        GameState::current().session.currentPack += 1;
    }
    seatActiveCar();
    GameState::current().session.nextLevelNumber = GameState::current().session.currentLevelNumber + 1;
    // Looked up after pack and level have changed, so the skip offer counts the new level's own
    // retries. A daily challenge leaves the count alone, as retryBtn() does.
    if (!GameState::current().session.isPlayingDailyChallenge && GameState::current().records.SaveMGR)
        GameState::current().level.currentLvlRetryCnt =
            GameState::current().records.SaveMGR->getLevelRetryCount(GameState::current().session.currentPack, GameState::current().session.currentLevelNumber);
    loadLevelScene();
    resetGame();
    resetLevelTime();
}
