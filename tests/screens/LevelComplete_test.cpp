// The level-complete screen as the game builds it from its template: which picture each star slot shows for
// the car driven, when the earned stars appear over their slots, the back key during the count, and the
// games-service reports of the star total.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "app/Game.h"
#include "data/UserDataManager.h"
#include "platform/CallLog.h"
#include "platform/Conditions.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/ui/Widgets.h"
#include "play/LevelOutcome.h"
#include "play/MainScript.h"
#include "screens/CanvasManager.h"
#include "screens/LevelUpAnimManager.h"
#include "screens/MenuScript.h"
#include "screens/MenuWidgets.h"

namespace {

// Game time advances only in steps of this length, so the times expected below are whole frames or
// allow for one.
constexpr double kFrame = 1.0 / 60;

// Runs the whole game on scripted backends in a folder of its own. A test reaches the
// level-complete screen either through bringUp, which sets the state of a level end by hand, or
// through parkFirstLevel, which really drives there; it then reads the widgets below LevelUpMenu.
class LevelCompleteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The conditions are shared by the whole process. They are reset before the game is built
        // and again after it is gone, so a sign-in set by one test does not reach the next.
        tv::Conditions::get() = tv::Conditions{};
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() / ("tovrel-levelup-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        game = std::make_unique<Game>(dir, Game::Backends::Scripted, Game::Videos::Backends, std::nullopt,
                                      Game::Calls::Logged);
        run(1.0);  // start-up scene, then the home menu
        ASSERT_NE(MenuScript::instance(), nullptr);
        ASSERT_NE(GameState::current().screens.LevelUpCanvas, nullptr);
        menu = GameState::current().screens.LevelUpCanvas->findDescendant("LevelUpMenu");
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        // The game goes first, so that nothing of it is still using the folder when that is
        // removed.
        game.reset();
        tv::Conditions::get() = tv::Conditions{};
        std::filesystem::remove_all(dir);
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.4 s gives 24 frames and kFrame gives exactly
        // one. Plain truncation could lose a frame when the product falls just below a whole
        // number.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) game->frame(kFrame);
    }
    // Press and release each get a frame of their own, so one call moves the game on by two
    // frames.
    void key(const char* name) {
        game->world().input().pushKeyDown(name);
        run(kFrame);
        game->world().input().pushKeyUp(name);
        run(kFrame);
    }
    tv::GameObject* child(const std::string& name) const {
        // A missing name is reported but does not stop the test, and null is returned. Callers
        // that dereference the result need a name that exists.
        tv::GameObject* o = menu->findDescendant(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    tv::Button* button(const std::string& name) const { return child(name)->getComponentInChildren<tv::Button>(); }
    bool counting() const { return GameState::current().screens.LevelUpCanvas->getComponent<LevelUpAnimManager>()->isAnimPlaying; }
    const tv::Sprite* slotPicture(int n) const { return child("Star" + std::to_string(n))->getComponent<tv::Image>()->sprite; }
    // The level end brings the screen up while the game screen is still in front.
    void bringUp(int stage, int locked) {
        // Stage and award must be set before showCanvas, and the current screen must still be
        // GameScreen at that moment: the same canvas shown from the home screen reveals no stars.
        // Only afterwards does the screen become LevelUpScreen.
        GameState::current().level.currLvlStar = stage;
        Award& award = MainScript::instance()->lastAward;
        // Cleared first, so that nothing from the previous case's award remains.
        award = Award{};
        award.stars = outcome::starsEarned(stage);
        award.lockedStars = locked;
        GameState::current().session.currentScreen = ScreenList::GameScreen;
        CanvasManager::showCanvas(canvasList::LevelUpCanvas);
        GameState::current().session.currentScreen = ScreenList::LevelUpScreen;
    }
    // Pack 1 level 1 is parked by driving straight on into the bay and stopping there.
    void parkFirstLevel() {
        GameState::current().session.currentPack = 1;
        GameState::current().session.currentLevelNumber = 1;
        GameState::current().session.nextLevelNumber = 2;
        GameState::current().session.currentScreen = ScreenList::LoadingScreen;
        tv::World& w = game->world();
        w.loadScene("P1_1");
        MenuScript* ms = MenuScript::instance();
        // The handler is attached before any frame runs. The half second that follows must then
        // bring the session from LoadingScreen to GameScreen.
        w.subscribeSceneLoaded("MenuScript.sceneLoaded", [ms](const std::string& s) { ms->sceneLoaded(s); });
        run(0.5);
        // A failed ASSERT leaves only this helper, not the test, which is why callers check the
        // current screen again afterwards.
        ASSERT_EQ(GameState::current().session.currentScreen, ScreenList::GameScreen);
        // Straight on into the bay, and stopped there.
        w.input().pushKeyDown("Up");
        auto carX = [] { return GameState::current().level.playerCar->transform().position().x; };
        // Gas until the car reaches x = 12, then brake until the game screen is left. Each loop
        // gives up after 1200 frames, or 20 s, so a car that never arrives fails the test instead
        // of hanging it.
        for (int f = 0; f < 20 * 60 && carX() < 12.0f; ++f) run(kFrame);
        w.input().pushKeyUp("Up");
        w.input().pushKeyDown("Down");
        for (int f = 0; f < 20 * 60 && GameState::current().session.currentScreen == ScreenList::GameScreen; ++f) run(kFrame);
        w.input().pushKeyUp("Down");
    }
    std::filesystem::path dir;
    std::unique_ptr<Game> game;
    tv::GameObject* menu = nullptr;
};

TEST_F(LevelCompleteTest, SlotsShowWhatTheCarCouldEarnAndTheEarnedStarsAppearOverThemOneByOne) {
    const tv::Sprite* grey = tv::Resources::loadSprite(menu::kStarGrey);
    const tv::Sprite* locked = tv::Resources::loadSprite(menu::kStarLocked);
    // The slots are compared by sprite pointer, which proves something only if both pictures
    // loaded and differ.
    ASSERT_TRUE(grey && locked && grey != locked);
    for (const char* n : {"Star1", "Star2", "Star3", "Star1Enabled", "Star2Enabled", "Star3Enabled"})
        ASSERT_NE(menu->findDescendant(n), nullptr) << n;
    struct Case {
        int stage, lockedStars;
        const tv::Sprite* slot[3];  // "Star1", "Star2", "Star3"
        std::optional<double> shown[3];  // when "Star1Enabled", "Star2Enabled", "Star3Enabled" appear
    };
    // Stars are revealed from Star3 down to Star1, 0.2 s apart. Stage 1 reveals three, stage 2 two
    // and stage 3 one. The locked count changes only the slot pictures: the two stage 3 rows have
    // the same times but different slots.
    const Case cases[] = {
        {1, 0, {grey, grey, grey}, {0.4, 0.2, 0.0}},
        {2, 1, {locked, grey, grey}, {std::nullopt, 0.2, 0.0}},
        {3, 2, {locked, locked, grey}, {std::nullopt, std::nullopt, 0.0}},
        {3, 0, {grey, grey, grey}, {std::nullopt, std::nullopt, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + ", locked " + std::to_string(c.lockedStars));
        // The previous case left the screen up; hiding it makes the next showCanvas a fresh start
        // of the count.
        CanvasManager::hideCanvas(canvasList::LevelUpCanvas);
        bringUp(c.stage, c.lockedStars);
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(slotPicture(n), c.slot[n - 1]) << "slot Star" << n;
        // Each overlay covers its own slot.
        for (int n = 1; n <= 3; ++n) {
            const tv::Rect s = child("Star" + std::to_string(n))->getComponent<tv::RectTransform>()->canvasRect();
            const tv::Rect o = child("Star" + std::to_string(n) + "Enabled")->getComponent<tv::RectTransform>()->canvasRect();
            EXPECT_NEAR(s.center().x, o.center().x, 0.5) << n;
            EXPECT_NEAR(s.center().y, o.center().y, 0.5) << n;
        }
        std::optional<double> seen[3];
        // Seventy frames are about 1.17 s, enough to see the count end. Frame 50, at 0.83 s, lies
        // after the last reveal at 0.4 s but still within the count, so the buttons must be locked
        // although all stars are out.
        for (int f = 1; f <= 70; ++f) {
            run(kFrame);
            for (int n = 1; n <= 3; ++n)
                if (!seen[n - 1] && child("Star" + std::to_string(n) + "Enabled")->activeSelf()) seen[n - 1] = f * kFrame;
            if (f == 50) {
                EXPECT_TRUE(counting());
                EXPECT_FALSE(button("RetryButton")->interactable);
            }
        }
        for (int n = 1; n <= 3; ++n) {
            // Has to stop the test on a mismatch, since the next check dereferences both values.
            ASSERT_EQ(seen[n - 1].has_value(), c.shown[n - 1].has_value()) << "Star" << n << "Enabled";
            if (seen[n - 1]) {
                // An overlay due at 0.0 is first looked at after one frame, at 0.017 s. The
                // tolerance of one and a half frames, 0.025 s, covers that.
                EXPECT_NEAR(*seen[n - 1], *c.shown[n - 1], 1.5 * kFrame) << "Star" << n << "Enabled";
            }
        }
        EXPECT_FALSE(counting());
        EXPECT_TRUE(button("RetryButton")->interactable);
        EXPECT_TRUE(button("MenuButton")->interactable);
    }
    // Hidden, the overlays go; shown again at the start-up's home menu, nothing is revealed.
    CanvasManager::hideCanvas(canvasList::LevelUpCanvas);
    // Star3Enabled is the one to watch, as every case above reveals it, and at once.
    EXPECT_FALSE(child("Star3Enabled")->activeSelf());
    GameState::current().session.currentScreen = ScreenList::HomeScreen;
    CanvasManager::showCanvas(canvasList::LevelUpCanvas);
    run(1.0);
    EXPECT_FALSE(child("Star3Enabled")->activeSelf());
}

TEST_F(LevelCompleteTest, BackKeyLeavesForTheLevelGridOnlyOnceTheStarsAreCounted) {
    parkFirstLevel();
    ASSERT_EQ(GameState::current().session.currentScreen, ScreenList::LevelUpScreen);
    // The drive stops on the frame that leaves the game screen, so the count has only just begun.
    ASSERT_TRUE(counting());

    key("Escape");  // within the first second: ignored
    EXPECT_EQ(GameState::current().session.currentScreen, ScreenList::LevelUpScreen);
    EXPECT_TRUE(CanvasManager::isCanvasActive(canvasList::LevelUpCanvas));
    EXPECT_FALSE(CanvasManager::isCanvasActive(canvasList::LevelSelectCanvas));
    // The first key press took 2 frames, this wait takes 36 and the next press 2, about 0.67 s in
    // all and still within the count. The 24 frames after that bring it to about 1.07 s, past its
    // end.
    run(0.6);
    key("Escape");
    EXPECT_EQ(GameState::current().session.currentScreen, ScreenList::LevelUpScreen);

    run(0.4);  // the buttons are live now, and so is the back key
    ASSERT_FALSE(counting());
    key("Escape");
    EXPECT_EQ(GameState::current().session.currentScreen, ScreenList::LevelSelectScreen);
    EXPECT_FALSE(CanvasManager::isCanvasActive(canvasList::LevelUpCanvas));
    EXPECT_TRUE(CanvasManager::isCanvasActive(canvasList::LevelSelectCanvas));
}

TEST_F(LevelCompleteTest, StarTotalsReportTheirAchievementsAndTheScoreOnlyWhileSignedIn) {
    struct Case {
        int stars;
        bool signedIn;
        bool a50, a100, a250;
    };
    // The last two rows have the same total and differ only in the sign-in: signed out, the stars
    // are still counted but no achievement is reported.
    const Case cases[] = {
        {49, true, false, false, false},  {50, true, true, false, false},    {120, true, true, true, false},
        {250, true, true, true, true},    {250, false, false, false, false},
    };
    UserDataManager& rec = *GameState::current().records.SaveMGR;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stars) + (c.signedIn ? " stars, signed in" : " stars, signed out"));
        // Three stars a level, pack by pack, and the rest on the next level.
        for (int p = 1; p <= 4; ++p)
            for (int l = 1; l <= 28; ++l) {
                // Stars already given to earlier levels. With 50 stars, levels 1 to 16 of pack 1
                // take 48, level 17 gets the remaining 2, and every later level clamps to 0. The
                // 112 levels hold up to 336 stars, so 250 fits.
                const int before = ((p - 1) * 28 + (l - 1)) * 3;
                rec.setLevelStarCount(p, l, std::clamp(c.stars - before, 0, 3));
            }
        tv::Conditions::get().signedIn = c.signedIn;
        // Only calls after the mark may count; otherwise the signed-out row would find the
        // achievements logged by the row before it.
        tv::CallLog::mark();
        EXPECT_EQ(MenuScript::calculateStarCollected(), c.stars);
        EXPECT_EQ(tv::CallLog::contains("games.achievement achievement_50stars"), c.a50);
        EXPECT_EQ(tv::CallLog::contains("games.achievement achievement_100stars"), c.a100);
        EXPECT_EQ(tv::CallLog::contains("games.achievement achievement_250stars"), c.a250);
    }
    // A parked run reports the total, also when it beats nothing.
    tv::Conditions::get().signedIn = true;
    // Level 1 already holds the full three stars, so the run below cannot improve on it, and the
    // coins must stay as they are.
    rec.setLevelStarCount(1, 1, 3);
    GameState::current().session.StarCount = MenuScript::calculateStarCollected();
    const int coins = rec.getCoinCount();
    // Set after the total is worked out, so that the score found below comes from the parked run
    // and not from that calculation.
    tv::CallLog::mark();
    parkFirstLevel();
    ASSERT_EQ(GameState::current().session.currentScreen, ScreenList::LevelUpScreen);
    EXPECT_TRUE(tv::CallLog::contains("games.score " + std::to_string(GameState::current().session.StarCount)));
    EXPECT_EQ(rec.getCoinCount(), coins);
}

}  // namespace
