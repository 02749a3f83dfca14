// The level controller's outcome half: the contact rules, crash, the level
// clock and its stars, time-out, level complete, retry, skip and next level.
#include <cmath>
#include <string>

#include "data/Constants.h"
#include "data/Enums.h"
#include "data/MenuScript.h"
#include "data/TimeManager.h"
#include "data/UserDataManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/ui/Widgets.h"
#include "play/MainScript.h"
#include "play/SteeringWheel.h"
#include "play/VehicleClass.h"
#include "play/VehicleManager.h"
#include "screens/CanvasManager.h"
#include "services/AchievementManager.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/RateItScript.h"

namespace {
const char kObstacle[] = "ColliderObjects";
const char kSpot[] = "ParkingSpot";

std::string levelName() {
    return "P" + std::to_string(MenuScript::currentPack) + "_" + std::to_string(MenuScript::currentLevelNumber);
}
}  // namespace

// ---------------------------------------------------------------- contact rules

void MainScript::onCarContact(const tv::Contact& contact) {
    if (contact.otherTag == kObstacle) onCollisionWithObstacles();
    else if (contact.otherTag == kSpot) levelUp();
}

void MainScript::checkWheelCollision() {
    VehicleClass* car = activeCar();
    if (!car || !car->carBody || car->carBody->isKinematic()) return;
    for (tv::WheelColliderComponent* w : {car->frontLeftWheel, car->frontRightWheel, car->backLeftWheel, car->backRightWheel}) {
        if (!w) continue;
        const tv::Collider* hit = w->groundHit();
        if (hit && hit->tag() == kObstacle) {
            onCollisionWithObstacles();
            return;
        }
    }
}

// ---------------------------------------------------------------- crash and time-out

bool MainScript::canOfferSkip(bool haveAdManager, bool videoReady, int retryCount, int pack, int level) {
    return haveAdManager && videoReady && retryCount >= 3 && level != Constants::MAXLEVELSPERPACK &&
           (pack < Constants::MAXPACK || level < Constants::MAXLEVELSPERPACK);
}

void MainScript::freezeSteering() {
    if (VehicleClass* car = activeCar(); car && car->StrWheel) {
        car->StrWheel->Interactable = false;
        car->StrWheel->canTurn = false;
    }
}

void MainScript::stopCar() {
    VehicleClass* car = activeCar();
    if (!car) return;
    if (car->carBody) car->carBody->setKinematic(true);
    for (tv::WheelColliderComponent* w : {car->frontRightWheel, car->frontLeftWheel, car->backRightWheel, car->backLeftWheel})
        if (w) {
            w->setMotorTorque(0);
            w->setBrakeTorque(100);
        }
    if (car->carBody) car->carBody->setVelocity(tv::vec3(0.0f));
}

void MainScript::reportLevelEvent(const char* key) {
    Analytics::CustomEvent("LevelPlayerStats", {{key, levelName()}});
}

void MainScript::showGameOver(const char* heading1, const char* heading2, int fontSize) {
    if (MenuScript::GOHeading1) MenuScript::GOHeading1->text = heading1;
    if (MenuScript::GOHeading2) {
        MenuScript::GOHeading2->text = heading2;
        MenuScript::GOHeading2->fontSize = fontSize;
    }
}

void MainScript::onCollisionWithObstacles() {
    MenuScript::playOneShot(MenuScript::CrashSound, 1);
    AdManager* ads = MenuScript::ad_MGR.get();
    // A daily challenge is not skipped: its retries are not counted and a skip would mark pack levels.
    const bool offer = !MenuScript::isPlayingDailyChallenge &&
                       canOfferSkip(ads != nullptr, ads && ads->isReady(Constants::rewardedvideoADString),
                                    currentLvlRetryCnt, MenuScript::currentPack, MenuScript::currentLevelNumber);
    if (MenuScript::GOskipButton) MenuScript::GOskipButton->interactable = offer;
    showGameOver("You Have", "CRASHED", 25);
    CanvasManager::showCanvas(canvasList::GameOverCanvas);
    MenuScript::currentScreen = ScreenList::GameOverScreen;
    freezeSteering();
    stopCar();
    reportLevelEvent("LevelCrashed");
}

void MainScript::onTimeExceeded() {
    showGameOver("Level Failed", "OUT OF TIME", 22);
    AdManager* ads = MenuScript::ad_MGR.get();
    // A daily challenge is not skipped: its retries are not counted and a skip would mark pack levels.
    const bool offer = !MenuScript::isPlayingDailyChallenge &&
                       canOfferSkip(ads != nullptr, ads && ads->isReady(Constants::rewardedvideoADString),
                                    currentLvlRetryCnt, MenuScript::currentPack, MenuScript::currentLevelNumber);
    if (MenuScript::GOskipButton) MenuScript::GOskipButton->interactable = offer;
    CanvasManager::showCanvas(canvasList::GameOverCanvas);
    MenuScript::currentScreen = ScreenList::GameOverScreen;
    freezeSteering();
    stopCar();
    reportLevelEvent("LevelTimeUp");
}

// ---------------------------------------------------------------- the level clock

void MainScript::resetLevelTime() {
    levelStartTime = tv::World::hasCurrent() ? tv::World::current().time() : 0;
    totalLevelStartSeconds = 0;
    for (tv::Image* s : {MenuScript::Star1_Game, MenuScript::Star2_Game, MenuScript::Star3_Game})
        if (s) s->fillAmount = 1;
}

MainScript::StarState MainScript::starForCount(int t, int rating) {
    const int S = Constants::SECONDS_PER_STAR;
    int index = Constants::MAXSTARS + 1 - rating + t / S;
    float fill;
    if (t % S != 0) {
        fill = static_cast<float>(S - t % S) / S;
    } else {
        index -= 1;
        fill = 0;
    }
    if (index < 1) index = 1;
    return {index, fill};
}

void MainScript::calculateTime() {
    const double now = tv::World::current().time();
    if (now - levelStartTime < 1) return;
    levelStartTime = now;
    totalLevelStartSeconds += 1;
    VehicleClass* car = activeCar();
    const StarState s = starForCount(totalLevelStartSeconds, car ? car->getVehicleStars() : 0);
    currLvlStar = s.index;
    if (s.index >= 4) {
        if (MenuScript::Star3_Game) MenuScript::Star3_Game->fillAmount = 0;
        if (MenuScript::currentScreen == ScreenList::GameScreen) onTimeExceeded();
        return;
    }
    tv::Image* stars[3] = {MenuScript::Star1_Game, MenuScript::Star2_Game, MenuScript::Star3_Game};
    if (tv::Image* img = stars[s.index - 1]) img->fillAmount = s.fill;
}

// ---------------------------------------------------------------- level complete

void MainScript::levelUp() {
    VehicleClass* car = activeCar();
    if (totalLevelStartSeconds < 1 || !car || !car->carBody || car->carBody->isKinematic()) return;
    UserDataManager* rec = MenuScript::SaveMGR.get();
    const int pack = MenuScript::currentPack, level = MenuScript::currentLevelNumber;
    if (MenuScript::isPlayingDailyChallenge && level == Constants::MAXDAILYCHALLENGE)
        AchievementManager::reportAchievement(AchievementManager::achievement_dailychallenge);
    if (!MenuScript::isPlayingDailyChallenge && level == 5)
        AchievementManager::reportAchievement(AchievementManager::achievement_casual_parking);
    MenuScript::playOneShot(MenuScript::ClapSound, 1);
    freezeSteering();
    if (RateItScript::canShowRateIt()) {
        CanvasManager::showCanvas(canvasList::RateItCanvas);
        MenuScript::currentScreen = ScreenList::RateItScreen;
    } else {
        CanvasManager::showCanvas(canvasList::LevelUpCanvas);
        MenuScript::currentScreen = ScreenList::LevelUpScreen;
    }
    if (rec && MenuScript::isPlayingDailyChallenge) {
        rec->setDCLevelStatus(level, ChallengeStatus::Completed);
        const int next = MenuScript::nextLevelNumber;
        if (next <= Constants::MAXDAILYCHALLENGE && rec->getDCLevelStatus(level + 1) == ChallengeStatus::Locked) {
            rec->setDCLevelStatus(level + 1, ChallengeStatus::WaitingForTime);
            rec->setDCTime(level + 1, TimeManager::getCurrentTimeInSeconds(), Constants::INTERVAL_DAILYCHALL_IN_SECONDS);
        }
    } else if (rec) {
        const int s = rec->getLevelStatus(pack, level);
        int total = rec->getPackTotalCompleted(pack);
        if (s != levelStatus::Completed) {
            total += 1;
            rec->setPackTotalCompleted(pack, total);
        }
        if (MenuScript::nextLevelNumber > Constants::MAXLEVELSPERPACK) {
            MenuScript::nextLevelNumber = 1;
        } else {
            const int ns = rec->getLevelStatus(pack, MenuScript::nextLevelNumber);
            if (ns != levelStatus::Completed && ns != levelStatus::Skipped)
                rec->setLevelStatus(pack, MenuScript::nextLevelNumber, levelStatus::Unlocked);
        }
        rec->setLevelStatus(pack, level, levelStatus::Completed);
        reportLevelEvent("LevelCompleted");
        if (total == Constants::MAXLEVELSPERPACK) {
            if (pack == 1) AchievementManager::reportAchievement(AchievementManager::achievement_steady_steering);
            if (pack == 2) AchievementManager::reportAchievement(AchievementManager::achievement_oversteer_pro);
            if (pack == 3) AchievementManager::reportAchievement(AchievementManager::achievement_parkitect);
            if (pack + 1 <= Constants::MAXPACK &&
                rec->getLevelStatus(pack + 1, MenuScript::nextLevelNumber) != levelStatus::Completed)
                rec->setLevelStatus(pack + 1, MenuScript::nextLevelNumber, levelStatus::Unlocked);
            const size_t i = static_cast<size_t>(pack - 1);
            if (i < MenuScript::PackObject.size() && MenuScript::PackObject[i])
                if (auto* b = MenuScript::PackObject[i]->getComponent<tv::Button>()) b->interactable = true;
            if (i < MenuScript::PackTextObject.size() && MenuScript::PackTextObject[i]) {
                MenuScript::PackTextObject[i]->fontSize = 34;
                MenuScript::PackTextObject[i]->text = "28/28";
            }
        }
    }
    stopCar();
    if (saveGameAction) saveGameAction();
}

// ---------------------------------------------------------------- retry, skip, next level

void MainScript::retryBtn() {
    if (!MenuScript::isPlayingDailyChallenge) {
        currentLvlRetryCnt += 1;
        if (MenuScript::SaveMGR)
            MenuScript::SaveMGR->setLevelRetryCount(MenuScript::currentPack, MenuScript::currentLevelNumber,
                                                    currentLvlRetryCnt);
        reportLevelEvent("LevelRetry");
    }
    MenuScript::playOneShot(MenuScript::SoundClip, 1);
    resetGame();
    resetLevelTime();
}

void MainScript::skipThisLevel() {
    if (AdManager* ads = MenuScript::ad_MGR.get())
        ads->showRewardedVideo(Constants::rewardedvideoADString, [](int val) {
            if (MainScript* m = MainScript::instance(); m && m->rewardedVideoAction) m->rewardedVideoAction(val);
        });
}

void MainScript::loadLevelScene() {
    tv::World& w = tv::World::current();
    w.unsubscribeSceneLoaded("MenuScript.loadNextLevel");
    w.subscribeSceneLoaded("MenuScript.loadNextLevel", [](const std::string& s) { MenuScript::loadNextLevel(s); });
    if (MenuScript::isPlayingDailyChallenge) w.loadScene("DC_" + std::to_string(MenuScript::currentLevelNumber));
    else w.loadScene(levelName());
}

void MainScript::confirmSkipThisLevel(int val) {
    if (val != rewardedVideoStatus::Finished) return;
    UserDataManager* rec = MenuScript::SaveMGR.get();
    const int pack = MenuScript::currentPack;
    auto markSkipped = [&] {
        if (rec && rec->getLevelStatus(pack, MenuScript::nextLevelNumber) == levelStatus::Locked) {
            rec->setLevelStatus(pack, MenuScript::currentLevelNumber, levelStatus::Skipped);
            rec->setLevelStatus(pack, MenuScript::nextLevelNumber, levelStatus::Unlocked);
        }
    };
    if (MenuScript::currentScreen != ScreenList::GameOverScreen) {
        markSkipped();
        return;
    }
    freezeSteering();
    CanvasManager::showCanvas(canvasList::LevelUpCanvas);
    MenuScript::currentScreen = ScreenList::LevelUpScreen;
    markSkipped();
    reportLevelEvent("LevelSkipped");
    stopCar();
    CanvasManager::hideCanvas(canvasList::GameCanvas);
    CanvasManager::showCanvas(canvasList::LoadingCanvas);
    MenuScript::currentScreen = ScreenList::LoadingScreen;
    MenuScript::currentLevelNumber = MenuScript::nextLevelNumber;
    MenuScript::nextLevelNumber = MenuScript::currentLevelNumber + 1;
    if (rec) currentLvlRetryCnt = rec->getLevelRetryCount(pack, MenuScript::currentLevelNumber);
    loadLevelScene();
    resetGame();
    resetLevelTime();
}

void MainScript::proceedToNextlevel() {
    CanvasManager::hideCanvas(canvasList::GameCanvas);
    CanvasManager::showCanvas(canvasList::LoadingCanvas);
    MenuScript::currentScreen = ScreenList::LoadingScreen;
    if (MenuScript::isPlayingDailyChallenge || MenuScript::currentLevelNumber < Constants::MAXLEVELSPERPACK) {
        MenuScript::currentLevelNumber = MenuScript::nextLevelNumber;
    } else {
        MenuScript::currentLevelNumber = 1;
        MenuScript::currentPack += 1;
    }
    seatActiveCar();
    MenuScript::nextLevelNumber = MenuScript::currentLevelNumber + 1;
    if (!MenuScript::isPlayingDailyChallenge && MenuScript::SaveMGR)
        currentLvlRetryCnt =
            MenuScript::SaveMGR->getLevelRetryCount(MenuScript::currentPack, MenuScript::currentLevelNumber);
    loadLevelScene();
    resetGame();
    resetLevelTime();
}
