#include "play/LevelHud.h"

#include <algorithm>

#include "data/Constants.h"
#include "data/Enums.h"
#include "data/MenuState.h"
#include "data/PreferenceGenerator.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/ui/Widgets.h"
#include "play/MainScript.h"
#include "play/ParkingBayArea.h"
#include "play/ShowMe.h"
#include "play/VehicleClass.h"

namespace {
constexpr glm::vec4 kClockColour{1, 1, 1, 1};
constexpr glm::vec4 kWarnColour{1, 0.3f, 0.25f, 1};
constexpr const char* kWatching = "Watch: the game parks it, then it is your turn";
constexpr glm::vec4 kPressedTint{0.62f, 0.66f, 0.72f, 1};
constexpr const char* kHoldOnSlope = "On a slope, hold the brake to park";

// The car stands in a bay on a slope without the brake: it will not count as parked until the brake holds it.
bool standingUnbrakedOnSlope(const MainScript& m) {
    if (m.braking()) return false;
    VehicleClass* car = MainScript::activeCar();
    if (!car || !car->carBody || glm::length(car->carBody->velocity()) >= ParkingBayArea::kStill) return false;
    for (const ParkingBayArea* b : ParkingBayArea::live())
        if (b->hold > 0 && b->carInside) return true;
    return false;
}
}  // namespace

int LevelHud::secondsLeft(int t, int s) {
    if (t <= 0) return s;
    const int m = t % s;
    return m == 0 ? 0 : s - m;
}

std::string LevelHud::padlockHint(int rating) {
    return "This car can earn " + std::to_string(rating) + (rating == 1 ? " star" : " stars") +
           "; better cars in the garage earn 3";
}

std::string LevelHud::stageLine(int due, int last) {
    if (last <= 1) return {};
    return "Bay " + std::to_string(std::min(due, last)) + " of " + std::to_string(last);
}

void LevelHud::showHint(const std::string& text) {
    if (!hint_) return;
    hint_->text = text;
    hintObj_->setActive(true);
    hintUntil_ = tv::World::current().time() + kHintSeconds;
}

bool LevelHud::clockWarns(int t) {
    const int left = secondsLeft(t, Constants::SECONDS_PER_STAR);
    return t > 0 && left > 0 && left <= kWarnSeconds;
}

void LevelHud::refreshView() {
    if (!found_ || GameState::current().session.currentScreen != ScreenList::GameScreen) return;
    // The pedals look pressed while held, by a finger, a key or a pad alike.
    if (MainScript* m = MainScript::instance()) {
        auto look = [](tv::GameObject* pedal, int status) {
            if (auto* img = pedal ? pedal->getComponent<tv::Image>() : nullptr)
                img->color = status == buttonStatus::None || status == buttonStatus::Released ? glm::vec4(1) : kPressedTint;
        };
        const DriverInput in = m->input();
        look(m->gasPedal, in.gas.status);
        look(m->brakePedal, in.brake.status);
    }
    // The clock: seconds left of the running star.
    if (clock_) {
        const int t = GameState::current().level.totalLevelStartSeconds;
        clock_->text = std::to_string(secondsLeft(t, Constants::SECONDS_PER_STAR));
        clock_->color = clockWarns(t) ? kWarnColour : kClockColour;
    }
}

void LevelHud::update() {
    if (!found_) {
        found_ = true;
        tick_ = tv::Resources::loadAudio("Audio/ClockTick");
        if (tv::GameObject* c = gameObject()->findDescendant("Clock")) clock_ = c->getComponentInChildren<tv::Text>();
        hintObj_ = gameObject()->findDescendant("LevelHint");
        if (hintObj_) hint_ = hintObj_->getComponentInChildren<tv::Text>();
        stageObj_ = gameObject()->findDescendant("BayStage");
        if (stageObj_) stage_ = stageObj_->getComponentInChildren<tv::Text>();
    }
    if (GameState::current().session.currentScreen != ScreenList::GameScreen) {
        // The level is over or paused: the lines go with it.
        if (hintObj_ && hintObj_->activeSelf()) hintObj_->setActive(false);
        if (stageObj_ && stageObj_->activeSelf()) stageObj_->setActive(false);
        return;
    }
    // Which bay is due, in a level of several.
    if (stage_) {
        const MainScript* m = MainScript::instance();
        const std::string line = stageLine(m ? m->bayStage : 1, ParkingBayArea::lastStage());
        if (stage_->text != line) stage_->text = line;
        if (stageObj_->activeSelf() != !line.empty()) stageObj_->setActive(!line.empty());
    }
    const double now = tv::World::current().time();
    const int t = GameState::current().level.totalLevelStartSeconds;
    VehicleClass* car = MainScript::activeCar();
    const int rating = car ? car->getVehicleStars() : Constants::MAXSTARS;

    // The clock ticks through the last seconds of a star (its face is set when drawn).
    if (t != lastCount_) {
        if (clockWarns(t) && lastCount_ >= 0 && t > lastCount_) MenuState::playOneShot(tick_, 0.5f);
        lastCount_ = t;
    }

    // While the game shows the level solved, the line says so.
    if (ShowMe::running() && hint_) {
        if (hint_->text != kWatching) showHint(kWatching);
        hintUntil_ = now + 0.5;
        return;
    }
    if (hint_ && hint_->text == kWatching && hintObj_->activeSelf()) hintObj_->setActive(false);

    // In a bay on a slope, standing on the engine's braking alone: the line says what parks the car (each time).
    if (hint_ && MainScript::instance() && standingUnbrakedOnSlope(*MainScript::instance())) {
        if (hint_->text != kHoldOnSlope || !hintObj_->activeSelf()) showHint(kHoldOnSlope);
        return;
    }

    // One-time explanations: the goal on the first level, then the padlock.
    if (hint_ && hintObj_->activeSelf() && now >= hintUntil_) hintObj_->setActive(false);
    const bool hintShowing = hint_ && hintObj_->activeSelf();
    if (!hintShowing && hint_) {
        const bool firstLevel = !GameState::current().session.isPlayingDailyChallenge && GameState::current().session.currentPack == 1 &&
                                GameState::current().session.currentLevelNumber == 1;
        if (firstLevel && !PreferenceGenerator::getBoolvalue("HINT_GOAL", false)) {
            PreferenceGenerator::setBoolvalue("HINT_GOAL", true);
            showHint("Drive into the bay without touching anything");
        } else if (rating < Constants::MAXSTARS && !PreferenceGenerator::getBoolvalue("HINT_PADLOCK", false)) {
            PreferenceGenerator::setBoolvalue("HINT_PADLOCK", true);
            showHint(padlockHint(rating));
        }
    }
}
