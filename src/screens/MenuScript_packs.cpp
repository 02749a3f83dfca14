// Pack and level selection: the pack list with its locking, the level grid,
// the level button that starts a level, and the star and coin totals that
// every screen header shows.
#include <string>

#include "data/Constants.h"
#include "data/UserDataManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Widgets.h"
#include "play/LevelOutcome.h"
#include "screens/CanvasManager.h"
#include "play/VehicleClass.h"
#include "screens/MenuRules.h"
#include "screens/MenuScript.h"
#include "screens/MenuWidgets.h"
#include "services/AchievementManager.h"

namespace {

void click() { MenuScript::playOneShot(GameState::current().objects.SoundClip, 1); }

std::string starsOfTotal(int stars) { return std::to_string(stars) + "/" + std::to_string(Constants::TOTALSTARSACHIEVABLE); }

// The "CoinCount" and "StarCount" labels of a screen's header.
void setHeader(tv::GameObject* screen, const std::string* coins, const std::string* stars) {
    // A null pointer means that label is left as it is, which lets a caller refresh the coins
    // without counting the stars again. A screen that lacks the label is passed over.
    if (coins)
        if (auto* t = menu::componentUnder<tv::Text>(screen, "CoinBtn/CoinCount")) t->text = *coins;
    if (stars)
        if (auto* t = menu::componentUnder<tv::Text>(screen, "StarBtn/StarCount")) t->text = *stars;
}

// Both totals are worked out afresh from the record. Counting the stars also reports the star
// achievements, so filling a header has that side effect.
void fillHeader(tv::GameObject* screen) {
    const std::string coins = std::to_string(MenuScript::getCoinCollected());
    const std::string stars = starsOfTotal(MenuScript::calculateStarCollected());
    setHeader(screen, &coins, &stars);
}

// The pack entry's parts around its "NumText": the badge (an image under it) and the "StarGroup" text beside it.
tv::Image* badgeOf(tv::Text* numText) {
    // The search goes through the label's children, not the label's own object, and the first
    // image found in child order is taken as the badge.
    if (!numText) return nullptr;
    for (tv::GameObject* c : numText->gameObject()->children())
        if (auto* img = c->getComponentInChildren<tv::Image>()) return img;
    return nullptr;
}
tv::Text* starGroupOf(tv::Text* numText) {
    tv::GameObject* parent = numText ? numText->gameObject()->parent() : nullptr;
    tv::GameObject* g = parent ? parent->findChild("StarGroup") : nullptr;
    return g ? g->getComponentInChildren<tv::Text>() : nullptr;
}

// Fills the pack list's entries (`numbers` and `buttons` in pack order) from the record.
void calculatePackLvls(const std::vector<tv::Text*>& numbers, const std::vector<tv::GameObject*>& buttons) {
    // Without a record the entries and the header keep what they last showed.
    if (!GameState::current().records.SaveMGR) return;
    const auto entries = menu::packEntries(*GameState::current().records.SaveMGR);
    std::string perPack = "/";  // appended: GCC 12 at -O3 warns falsely (-Wrestrict) about "/" + std::string
    perPack += std::to_string(Constants::TOTALSTARSACHIEVABLEPERPACK);
    for (int i = 0; i < Constants::MAXPACK; ++i) {
        const menu::PackEntry& e = entries[i];
        // The widget lists may be shorter than MAXPACK. A missing number or button becomes null
        // here, and the steps below skip just the part that needs it.
        tv::Text* num = i < static_cast<int>(numbers.size()) ? numbers[static_cast<size_t>(i)] : nullptr;
        tv::GameObject* obj = i < static_cast<int>(buttons.size()) ? buttons[static_cast<size_t>(i)] : nullptr;
        if (auto* b = obj ? obj->getComponent<tv::Button>() : nullptr) b->interactable = !e.locked;
        if (tv::Image* badge = badgeOf(num)) badge->gameObject()->setActive(e.badge);
        if (num) {
            // A locked entry shows a sentence instead of a count, hence the smaller type. Size and
            // text are set on both paths because the same label is reused once the pack opens.
            num->fontSize = e.locked ? 15 : 34;
            // The index is zero-based while packs are numbered from 1, so i is also the number of
            // the pack before. The second entry (i = 1), when locked, reads "Complete pack 1 to
            // open"; open with 12 levels done, it reads "12/28".
            num->text = e.locked ? "Complete pack " + std::to_string(i) + " to open" : std::to_string(e.completed) + "/28";
        }
        // A locked pack shows 0 stars whatever its entry holds.
        if (tv::Text* sg = starGroupOf(num)) sg->text = std::to_string(e.locked ? 0 : e.stars) + perPack;
    }
    fillHeader(GameState::current().screens.PackSelectCanvas);
}

}  // namespace

// Besides returning the sum this reports the achievements it has reached. The tests are
// independent, so a sum of 120 reports both the 50 and the 100 star ones, and does so again on
// each call.
int MenuScript::calculateStarCollected() {
    if (!GameState::current().records.SaveMGR) return 0;
    const int sum = outcome::totalStars(*GameState::current().records.SaveMGR);
    if (sum >= 50) AchievementManager::reportAchievement(AchievementManager::achievement_50stars);
    if (sum >= 100) AchievementManager::reportAchievement(AchievementManager::achievement_100stars);
    if (sum >= 250) AchievementManager::reportAchievement(AchievementManager::achievement_250stars);
    return sum;
}

// An owned number counts if it is a valid index into VehicleClass::all(), the entry there is not
// null and its cost is above zero. Free cars are left out by the cost test, and the range test
// comes first because it protects the indexing after it.
int MenuScript::carsBought() {
    if (!GameState::current().records.SaveMGR) return 0;
    int n = 0;
    for (int car : GameState::current().records.SaveMGR->carOwnedList)
        if (car >= 0 && car < static_cast<int>(VehicleClass::all().size()) && VehicleClass::all()[car] &&
            VehicleClass::all()[car]->getVehicleCost() > 0)
            ++n;
    return n;
}

// A negative stored count is reported as 0; the record itself is not changed.
int MenuScript::getCoinCollected() {
    if (!GameState::current().records.SaveMGR) return 0;
    const int c = GameState::current().records.SaveMGR->getCoinCount();
    return c < 0 ? 0 : c;
}

// The sum starts from the stored count, not from the clamped one of getCoinCollected: a stored -5
// plus 20 gives 15. The record is changed first because showCoins reads the new count back from
// it.
void MenuScript::incrementCoins(int coins) {
    if (!GameState::current().records.SaveMGR) return;
    GameState::current().records.SaveMGR->setCoinCount(GameState::current().records.SaveMGR->getCoinCount() + coins);
    showCoins();
}

// Brings the session's CoinCount and the coin labels of the home, level and pack screens in line
// with the record. Code that changes the record's coins directly has to call this for them to
// follow.
void MenuScript::showCoins() {
    if (!GameState::current().records.SaveMGR) return;
    GameState::current().session.CoinCount = GameState::current().records.SaveMGR->getCoinCount();
    if (MenuScript* m = instance(); m && m->CoinOBJ) m->CoinOBJ->text = std::to_string(GameState::current().session.CoinCount);
    const std::string shown = std::to_string(getCoinCollected());
    // The null in place of the stars keeps the star labels untouched, since a change of coins does
    // not alter them.
    setHeader(GameState::current().screens.LevelSelectCanvas, &shown, nullptr);
    setHeader(GameState::current().screens.PackSelectCanvas, &shown, nullptr);
}

// The session's count is cleared even when there is no record. No label is rewritten here.
void MenuScript::resetCoins() {
    if (GameState::current().records.SaveMGR) GameState::current().records.SaveMGR->setCoinCount(0);
    GameState::current().session.CoinCount = 0;
}

void MenuScript::onStartBtnClicked() {
    click();
    CanvasManager::hideCanvas(canvasList::MainMenuCanvas);
    CanvasManager::showCanvas(canvasList::PackSelectCanvas);
    // The entries are worked out again at each opening, so a pack that has opened since the last
    // visit gets its button enabled.
    calculatePackLvls(PackTextObject, PackObject);
    GameState::current().session.currentScreen = ScreenList::PackSelectCanvas;
}

// The level grid of `currentPack` as the record has it: each level's state and stars, and the header.
void MenuScript::fillLevelGrid() {
    // currentPack is used below to look up the record, so a number outside 1 to MAXPACK, or a
    // missing record, leaves the grid as it was.
    if (!GameState::current().records.SaveMGR || GameState::current().session.currentPack < 1 || GameState::current().session.currentPack > Constants::MAXPACK) return;
    MenuScript* self = instance() ? instance() : this;
    for (int i = 0; i < static_cast<int>(LevelButtons.size()); ++i) {
        tv::Button* b = LevelButtons[i];
        if (!b) continue;
        // The buttons are in level order from index 0 while levels count from 1, so
        // LevelButtons[0] shows level 1.
        const int level = i + 1;
        // The look depends on the stored status and on whether this is the first button, which is
        // recognised by its name and not by its index.
        const menu::LevelButtonLook look = menu::levelButtonLook(GameState::current().records.SaveMGR->getLevelStatus(GameState::current().session.currentPack, level),
                                                                 b->gameObject()->name() == "levelbtn_1");
        b->interactable = look.interactable;
        if (auto* img = b->gameObject()->getComponent<tv::Image>()) {
            switch (look.picture) {
                case menu::LevelButtonLook::Unlocked: img->setSprite(lvlUnlocked); break;
                case menu::LevelButtonLook::Completed: img->setSprite(lvlCompleted); break;
                case menu::LevelButtonLook::Skipped: img->setSprite(lvlSkipped); break;
                case menu::LevelButtonLook::Locked: img->setSprite(lvlLocked); break;
            }
        }
        // The padlock stands alone on a locked level: no number, no stars.
        const bool locked = look.picture == menu::LevelButtonLook::Locked;
        // Set both ways on each fill, because the same buttons serve all packs: a number hidden
        // for a locked level must come back when an open one takes its place.
        if (tv::GameObject* number = b->gameObject()->findChild("Number")) number->setActive(!locked);
        tv::GameObject* star = b->gameObject()->findChild("Star");
        if (star) star->setActive(!locked);
        if (auto* img = star ? star->getComponent<tv::Image>() : nullptr) {
            // The star count is the index of the picture: 2 stars pick stars[2], and stars[0] is
            // the picture for none. A count outside the list leaves the picture as it was.
            const int s = GameState::current().records.SaveMGR->getLevelStarCount(GameState::current().session.currentPack, level);
            if (s >= 0 && s < static_cast<int>(self->stars.size())) img->setSprite(self->stars[s]);
        }
    }
    fillHeader(GameState::current().screens.LevelSelectCanvas);
}

// A pack button is named "Pack_" and its number.
void MenuScript::onPackBtnClicked() {
    click();
    const std::string name = menu::selectedName();
    // The prefix "Pack_" is five characters long, so "Pack_3" leaves "3" and gives pack 3. A name
    // with nothing after the prefix is ignored, as is one where no number can be read, which
    // yields -1.
    if (name.size() <= 5) return;
    const int pack = menu::parseLeadingInt(std::string_view(name).substr(5), -1);
    if (pack < 0) return;
    // Must be set before fillLevelGrid, which takes the pack from the session and not from an
    // argument.
    GameState::current().session.currentPack = pack;
    if (GameState::current().session.currentPack > Constants::MAXPACK || GameState::current().session.currentPack < 1 || !GameState::current().records.SaveMGR) return;
    GameState::current().session.currentScreen = ScreenList::LevelSelectScreen;
    // Filled before the canvas is shown, so the grid already holds this pack when it appears.
    fillLevelGrid();
    // Puts the overlay at the same place each time a pack is opened, wherever it was left before.
    if (tv::GameObject* overlay = GameState::current().screens.LevelSelectCanvas ? GameState::current().screens.LevelSelectCanvas->findDescendant("LevelOverlay") : nullptr)
        overlay->transform().setLocalPosition({0.0f, -15.0f, 0.0f});
    CanvasManager::showCanvas(canvasList::LevelSelectCanvas);
    CanvasManager::hideCanvas(canvasList::PackSelectCanvas);
}

// Every way back to the pack list or the level grid shows it as the record stands now, not as it was
// last filled: a level may have been completed since.
void MenuScript::gotoPackMenu() {
    GameState::current().session.currentScreen = ScreenList::PackSelectCanvas;
    // Must come before showCanvas below, or it would hide the pack list as well.
    CanvasManager::hideAllCanvas();
    calculatePackLvls(PackTextObject, PackObject);
    CanvasManager::showCanvas(canvasList::PackSelectCanvas);
}

// Keeps the pack already chosen in currentPack. The three canvases hidden at the end are those it
// may be reached from; hiding them all covers each case without asking which one was open.
void MenuScript::gotoLevelSelect() {
    GameState::current().session.currentScreen = ScreenList::LevelSelectScreen;
    fillLevelGrid();
    CanvasManager::showCanvas(canvasList::LevelSelectCanvas);
    CanvasManager::hideCanvas(canvasList::SettingsCanvas);
    CanvasManager::hideCanvas(canvasList::ExitGameCanvas);
    CanvasManager::hideCanvas(canvasList::MainMenuCanvas);
}

// A level button is named "levelbtn_" and its number.
void MenuScript::onLevelBtnClicked() {
    click();
    GameState::current().session.currentScreen = ScreenList::LoadingScreen;
    CanvasManager::showCanvas(canvasList::LoadingCanvas);
    const std::string name = menu::selectedName();
    // The prefix "levelbtn_" is nine characters long: "levelbtn_12" gives currentLevel "12",
    // currentLevelNumber 12 and nextLevelNumber 13. The length test keeps substr from being called
    // past the end of a short name, which would throw.
    GameState::current().session.currentLevel = name.size() > 9 ? name.substr(9) : std::string();
    GameState::current().session.currentLevelNumber = menu::parseLeadingInt(GameState::current().session.currentLevel, 0);
    GameState::current().session.nextLevelNumber = GameState::current().session.currentLevelNumber + 1;
    CanvasManager::hideCanvas(canvasList::LevelSelectCanvas);
    tv::World& w = tv::World::current();
    // The scene name is built from the pack chosen in onPackBtnClicked and the level number just
    // stored, so both must be set by now.
    w.loadScene(Constants::levelSceneName(GameState::current().session.currentPack, GameState::current().session.currentLevelNumber));
    // The callback runs after this method has returned and holds a plain pointer, so the chosen
    // controller must outlive the loading.
    MenuScript* self = instance() ? instance() : this;
    w.subscribeSceneLoaded("MenuScript.sceneLoaded", [self](const std::string& scene) { self->sceneLoaded(scene); });
}
