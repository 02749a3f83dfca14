/*
 * Decides whether the rating prompt may appear, runs it and hands over to the level-complete
 * screen. canShowRateIt counts a showing in both the game state and the record, while its time is
 * stamped later, when the activated screen runs onEnable. A star press starts a chain of delayed
 * calls: onStarclicked, afterStarClicked and, for a low rating, forcecloseRateIt. The close
 * button, the back key and that chain all end in close.
 */
#include "services/RateItScript.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "data/Constants.h"
#include "data/Enums.h"
#include "data/MenuState.h"
#include "data/TimeManager.h"
#include "data/UserDataManager.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/services/Services.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "services/Analytics.h"


// The delayed calls made with invoke further down use names registered here, so the two must stay
// the same.
RateItScript::RateItScript() {
    registerMethod("onStarclicked", [this] { onStarclicked(); });
    registerMethod("afterStarClicked", [this] { afterStarClicked(); });
    // The close button clicks as every button does.
    registerMethod("closeRateIt", [this] { closeRateIt(true); });
    registerMethod("forcecloseRateIt", [this] { forcecloseRateIt(); });
}

// A key that is absent or not a string falls back to the built-in image path.
void RateItScript::load(const nlohmann::json& fields) {
    auto sprite = [&](const char* key, const char* fallback) {
        const auto it = fields.find(key);
        return tv::Resources::loadSprite(it != fields.end() && it->is_string() ? it->get<std::string>() : fallback);
    };
    GreyStar = sprite("GreyStar", "Images/UI/StarGrey");
    ColorStar = sprite("ColorStar", "Images/UI/StarColor");
}

void RateItScript::awake() {
    starRating = 0;
    RateItMenu = gameObject()->findDescendant("RateItMenu");
    if (!RateItMenu) return;
    RateItDesc = RateItMenu->findDescendant("RateItDesc");
    CloseBtn = RateItMenu->findDescendant("CloseBtn");
}

// A yes has side effects, so ask once per decision and show the prompt when the answer is true.
// The third showing moves the count from 2 to 3 and sets rateitShown, which rules out a fourth.
// With the last showing at 1000, the answer stays no until the clock reaches 11800.
bool RateItScript::canShowRateIt() {
    // How often and when the prompt was shown: the game's state, mirrored from the record as it opens.
    RateItState& shown = GameState::current().rateIt;
    int& rateItCountval = shown.rateItCountval;
    const double rateItShownTime = shown.rateItShownTime;
    if (!tv::services().network->isReachable()) return false;
    UserDataManager* record = GameState::current().records.SaveMGR.get();
    if (!record) return false;
    if (TimeManager::getCurrentTimeInSeconds() - rateItShownTime < rateItInterval || record->rateitShown) return false;
    if (rateItCountval >= 3) return false;
    ++rateItCountval;
    record->rateitShownCount = rateItCountval;
    if (record->rateitShownCount > 2) record->rateitShown = true;
    return true;
}

void RateItScript::onEnable() {
    RateItState& shown = GameState::current().rateIt;
    int& rateItCountval = shown.rateItCountval;
    double& rateItShownTime = shown.rateItShownTime;
    // The copy is made on the start-up activation too, so canShowRateIt works with the stored
    // count and time before the first prompt.
    if (UserDataManager* record = GameState::current().records.SaveMGR.get()) {
        rateItCountval = record->rateitShownCount;
        rateItShownTime = record->rateitShownTime;
    }
    if (++enabledCount == 1) return;  // start-up builds the screen and hides it again
    rateItShownTime = TimeManager::getCurrentTimeInSeconds();
    if (UserDataManager* record = GameState::current().records.SaveMGR.get()) record->rateitShownTime = rateItShownTime;
    if (CloseBtn) CloseBtn->setActive(true);
    didRate = false;
    if (RateItDesc) RateItDesc->setActive(false);
    GameState::current().session.currentScreen = ScreenList::RateItScreen;
}

void RateItScript::update() {
    // A star press hides the close button, which also turns the back key off here, so the prompt
    // cannot be closed while the delayed calls are pending.
    if (tv::World::current().input().backKeyDown() && CloseBtn && CloseBtn->activeInHierarchy()) closeRateIt(false);
}

void RateItScript::onStarclicked() {
    if (didRate) return;
    if (UserDataManager* record = GameState::current().records.SaveMGR.get()) record->rateitShown = true;
    tv::EventSystem* es = GameState::current().objects.eventSystem ? GameState::current().objects.eventSystem : tv::EventSystem::current();
    tv::GameObject* pressed = es ? es->currentSelectedGameObject() : nullptr;
    if (!pressed) return;
    // The pressed button's name is the rating: "4" gives 4. A name that does not begin with a
    // number leaves 0 and is rejected.
    const std::string& name = pressed->name();
    int rating = 0;
    std::from_chars(name.data(), name.data() + name.size(), rating);
    if (rating < 1 || rating > 5) return;
    // The first star decides: taps in the second before the prompt closes change nothing.
    didRate = true;
    starRating = rating;
    MenuState::playOneShot(GameState::current().objects.SoundClip, 1);
    // A rating of 3 colours stars 1 to 3 and greys 4 and 5.
    for (int i = 1; i <= 5 && RateItMenu; ++i) {
        tv::GameObject* star = RateItMenu->findDescendant(std::to_string(i));
        if (auto* img = star ? star->getComponent<tv::Image>() : nullptr) img->setSprite(i <= starRating ? ColorStar : GreyStar);
    }
    if (CloseBtn) CloseBtn->setActive(false);
    invoke("afterStarClicked", 1);
}

void RateItScript::afterStarClicked() {
    didRate = true;
    Analytics::CustomEvent("RateItAlert", {{"StarCount", std::to_string(starRating)}});
    if (starRating < 4) {
        if (RateItDesc) RateItDesc->setActive(true);
        invoke("forcecloseRateIt", 1);
        return;
    }
    // The prompt closes before the store page opens, so the level-complete screen is already in
    // place when the player returns.
    closeRateIt(false);
    tv::services().links->openUrl(Constants::storePageURL());
}

void RateItScript::close(bool playSound) {
    if (playSound) MenuState::playOneShot(GameState::current().objects.SoundClip, 1);
    if (GameState::current().screens.RateItCanvas) GameState::current().screens.RateItCanvas->setActive(false);
    // Set before the canvas is activated, so whatever runs on its activation already sees the new
    // screen.
    GameState::current().session.currentScreen = ScreenList::LevelUpScreen;
    if (GameState::current().screens.LevelUpCanvas) GameState::current().screens.LevelUpCanvas->setActive(true);
}

void RateItScript::closeRateIt(bool playSound) { close(playSound); }

void RateItScript::forcecloseRateIt() { close(false); }
