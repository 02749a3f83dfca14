#include "screens/LevelUpAnimManager.h"

#include <string>

#include "data/Constants.h"
#include "data/UserDataManager.h"
#include "play/LevelOutcome.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Widgets.h"
#include "play/MainScript.h"
#include "screens/CanvasManager.h"
#include "screens/MenuRules.h"
#include "screens/MenuScript.h"
#include "screens/MenuWidgets.h"

namespace {
void setInteractable(tv::Button* b, bool on) {
    if (b) b->interactable = on;
}
void setSprite(tv::Image* img, const tv::Sprite* s) {
    if (img) img->setSprite(s);
}
tv::Image* imageOf(tv::GameObject* o) { return o ? o->getComponent<tv::Image>() : nullptr; }
}  // namespace

LevelUpAnimManager::LevelUpAnimManager() {
    // The names must equal the strings passed to invoke in onEnable; the compiler does not compare
    // the two.
    registerMethod("DisplayStar1", [this] { DisplayStar1(); });
    registerMethod("DisplayStar2", [this] { DisplayStar2(); });
    registerMethod("DisplayStar3", [this] { DisplayStar3(); });
    registerMethod("EnableButtons", [this] { EnableButtons(); });
}

void LevelUpAnimManager::awake() {
    tv::GameObject* self = gameObject();
    LevelUpMenu = self->findDescendant("LevelUpMenu");
    if (LevelUpMenu) {
        greyStar1 = LevelUpMenu->findDescendant("Star3");
        greyStar2 = LevelUpMenu->findDescendant("Star2");
        greyStar3 = LevelUpMenu->findDescendant("Star1");
        star1 = LevelUpMenu->findDescendant("Star3Enabled");
        star2 = LevelUpMenu->findDescendant("Star2Enabled");
        star3 = LevelUpMenu->findDescendant("Star1Enabled");
    }
    lvlCOretrybutton = menu::componentUnder<tv::Button>(LevelUpMenu, "RetryButton");
    nextlevelButton = menu::componentUnder<tv::Button>(LevelUpMenu, "NextLevelButton");
    COmenuButton = menu::componentUnder<tv::Button>(LevelUpMenu, "MenuButton");
    greyStar1_img = imageOf(greyStar1);
    greyStar2_img = imageOf(greyStar2);
    greyStar3_img = imageOf(greyStar3);
    tv::GameObject* starBtn = self->findDescendant("StarBtn");
    tv::GameObject* coinBtn = self->findDescendant("CoinBtn");
    tv::GameObject* starLabel = starBtn ? starBtn->findDescendant("StarCount") : nullptr;
    tv::GameObject* coinLabel = coinBtn ? coinBtn->findDescendant("CoinCount") : nullptr;
    starOBJ = starLabel ? starLabel->getComponent<tv::Text>() : nullptr;
    CoinOBJ = coinLabel ? coinLabel->getComponent<tv::Text>() : nullptr;
    hideOverlays();
}

void LevelUpAnimManager::hideOverlays() {
    for (tv::GameObject* s : {star1, star2, star3})
        if (s) s->setActive(false);
}

void LevelUpAnimManager::refreshHeader() {
    if (starOBJ)
        starOBJ->text = std::to_string(GameState::current().session.StarCount) + "/" + std::to_string(Constants::TOTALSTARSACHIEVABLE);
    if (CoinOBJ) CoinOBJ->text = std::to_string(GameState::current().session.CoinCount);
}

void LevelUpAnimManager::onEnable() {
    // Only a parked car brings this up (the start-up's own activation of the screen is not one).
    if (GameState::current().session.currentScreen != ScreenList::GameScreen && GameState::current().session.currentScreen != ScreenList::LevelUpScreen)
        return;
    isAnimPlaying = true;
    setInteractable(lvlCOretrybutton, false);
    setInteractable(nextlevelButton, false);
    setInteractable(COmenuButton, false);
    const MainScript* level = MainScript::instance();
    calculateStartsToDisplay(level ? level->lastAward : Award{});
    refreshHeader();
    CanvasManager::hideCanvas(canvasList::GameCanvas);
    if (starCount >= 1) invoke("DisplayStar1", 0.0f);
    if (starCount >= 2) invoke("DisplayStar2", 0.2f);
    if (starCount >= 3) invoke("DisplayStar3", 0.4f);
    invoke("EnableButtons", 1.0f);
}

void LevelUpAnimManager::onDisable() {
    hideOverlays();
    // Reveals still waiting would otherwise switch overlays on again after hideOverlays.
    // EnableButtons is dropped with them, so isAnimPlaying has to be cleared here.
    cancelInvoke();
    isAnimPlaying = false;
}

void LevelUpAnimManager::calculateStartsToDisplay(const Award& award) {
    starCount = award.stars;
    // The slots the car cannot earn show locked; they are the last in the reveal order.
    const tv::Sprite* grey = tv::Resources::loadSprite(menu::kStarGrey);
    const tv::Sprite* locked = tv::Resources::loadSprite(menu::kStarLocked);
    setSprite(greyStar1_img, grey);
    setSprite(greyStar2_img, award.lockedStars == 2 ? locked : grey);
    setSprite(greyStar3_img, award.lockedStars == 1 || award.lockedStars == 2 ? locked : grey);
}

void LevelUpAnimManager::DisplayStar1() {
    if (star1) star1->setActive(true);
}
void LevelUpAnimManager::DisplayStar2() {
    if (star2) star2->setActive(true);
}
void LevelUpAnimManager::DisplayStar3() {
    if (star3) star3->setActive(true);
}

void LevelUpAnimManager::EnableButtons() {
    setInteractable(lvlCOretrybutton, true);
    if (nextlevelButton && GameState::current().records.SaveMGR)
        nextlevelButton->interactable =
            menu::nextLevelAllowed(*GameState::current().records.SaveMGR, GameState::current().session.isPlayingDailyChallenge, GameState::current().session.currentPack,
                                   GameState::current().session.currentLevelNumber, GameState::current().session.nextLevelNumber);
    setInteractable(COmenuButton, true);
    isAnimPlaying = false;
}

