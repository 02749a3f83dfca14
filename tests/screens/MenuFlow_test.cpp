// The menus in a running game: the driving type on the car held, the back key on the loading
// screen, and the level-complete screen's sequence and rewards.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Game.h"
#include "data/UserDataManager.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Widgets.h"
#include "play/MainScript.h"
#include "play/SteeringWheel.h"
#include "screens/CanvasManager.h"
#include "screens/LevelUpAnimManager.h"
#include "screens/MenuScript.h"
#include "screens/MenuWidgets.h"

namespace {

class MenuFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("tovrel-menus-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        start();
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    void start() {
        game.reset();
        game = std::make_unique<Game>(dir, Game::Backends::Scripted);
        run(1.0);  // start-up scene, then the home menu
        ASSERT_NE(MenuScript::instance(), nullptr);
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) game->frame(1.0 / 60);
    }
    float heldWheelLimit() const {
        auto* w = GameState::current().objects.PlayerCar ? GameState::current().objects.PlayerCar->getComponent<SteeringWheel>() : nullptr;
        return w ? w->maxAngle : -1.0f;
    }
    std::filesystem::path dir;
    std::unique_ptr<Game> game;
};

TEST_F(MenuFlowTest, DrivingTypeSetsTheWheelLimitOfTheCarHeldAndComesBackAfterARestart) {
    // The car held is the last one created, the video car: its own lock is 460 degrees of wheel, and
    // Simulation takes 430/500 of it.
    ASSERT_NE(GameState::current().objects.PlayerCar, nullptr) << "no car came from the templates under Objects/Cars";
    EXPECT_EQ(heldWheelLimit(), 460.0f);
    MenuScript::instance()->onDrivingTypeBtnClicked();
    EXPECT_EQ(heldWheelLimit(), 396.0f);
    EXPECT_EQ(GameState::current().records.SaveMGR->drivingType, 1);
    GameState::current().records.SaveMGR->SaveData();
    start();
    EXPECT_EQ(heldWheelLimit(), 396.0f);  // the last car created gets the stored type
    MenuScript::instance()->onDrivingTypeBtnClicked();
    EXPECT_EQ(heldWheelLimit(), 460.0f);
}

// The camera button: four placements in turn, each named for a moment beside the button, and back to the first.
TEST_F(MenuFlowTest, CameraButtonCyclesTheFourPlacementsAndWraps) {
    struct Step {
        int mode;
        const char* toast;
    };
    const Step steps[] = {{CameraModes::Left, "Camera : Close Left"},
                          {CameraModes::Right, "Camera : Close Right"},
                          {CameraModes::Top, "Camera : Far Top"},
                          {CameraModes::Default, "Camera : Free Look"},
                          {CameraModes::Left, "Camera : Close Left"}};
    ASSERT_EQ(GameState::current().session.currentCameraMode, CameraModes::Default);
    ASSERT_NE(GameState::current().objects.MainCamera, nullptr);
    tv::vec3 last = GameState::current().objects.MainCamera->transform().localPosition();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.toast);
        MenuScript::instance()->onCameraChange();
        EXPECT_EQ(GameState::current().session.currentCameraMode, s.mode);
        tv::GameObject* name = GameState::current().screens.GameCanvas->findDescendant("CameraName");
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->activeSelf());
        EXPECT_EQ(name->getComponentInChildren<tv::Text>()->text, s.toast);
        const tv::vec3 now = GameState::current().objects.MainCamera->transform().localPosition();
        EXPECT_NE(now, last) << "each placement moves the camera";
        last = now;
        run(3.0);  // the name goes before the next press
        EXPECT_FALSE(name->activeSelf());
    }
}

TEST_F(MenuFlowTest, BackKeyOnTheLoadingScreenDoesNothing) {
    GameState::current().session.currentScreen = ScreenList::LoadingScreen;
    game->world().input().pushKeyDown("Escape");
    run(1.0 / 60);
    game->world().input().pushKeyUp("Escape");
    run(1.0 / 60);
    EXPECT_EQ(GameState::current().session.currentScreen, ScreenList::LoadingScreen);
    EXPECT_FALSE(CanvasManager::isCanvasActive(canvasList::ExitGameCanvas));
}

// A level-complete screen with the children the sequence looks for, built here so that the test
// does not depend on the screen's picture layout.
tv::GameObject* buildLevelUpScreen(tv::World& w, tv::Button*& retry, tv::Button*& next, tv::Button*& menu) {
    tv::GameObject* screen = w.createObject("LevelUpTest");
    screen->setActive(false);
    tv::GameObject* m = w.createObject("LevelUpMenu", screen);
    for (const char* n : {"Star1", "Star2", "Star3"}) w.createObject(n, m)->addComponent<tv::Image>();
    for (const char* n : {"Star1Enabled", "Star2Enabled", "Star3Enabled"}) w.createObject(n, m);
    retry = w.createObject("RetryButton", m)->addComponent<tv::Button>();
    next = w.createObject("NextLevelButton", m)->addComponent<tv::Button>();
    menu = w.createObject("MenuButton", m)->addComponent<tv::Button>();
    w.createObject("StarCount", w.createObject("StarBtn", screen))->addComponent<tv::Text>();
    w.createObject("CoinCount", w.createObject("CoinBtn", screen))->addComponent<tv::Text>();
    screen->addComponent<LevelUpAnimManager>();
    return screen;
}

TEST_F(MenuFlowTest, LevelCompleteRevealsTheAwardThenEnablesButtonsAndChangesNoRecord) {
    tv::World& w = game->world();
    tv::Button *retry, *next, *menu;
    tv::GameObject* screen = buildLevelUpScreen(w, retry, next, menu);
    auto overlay = [&](const char* n) { return screen->findDescendant(n)->activeSelf(); };
    auto counting = [&] { return screen->getComponent<LevelUpAnimManager>()->isAnimPlaying; };

    // Brought up at start-up (home screen in front): nothing happens.
    screen->setActive(true);
    EXPECT_FALSE(counting());
    EXPECT_FALSE(overlay("Star3Enabled"));
    screen->setActive(false);

    // A two-star run of a rating-2 car, the first completion of pack 1 level 28 of a complete pack, as the
    // level controller settled it.
    GameState::current().session.currentScreen = ScreenList::GameScreen;
    GameState::current().session.currentPack = 1;
    GameState::current().session.currentLevelNumber = 28;
    GameState::current().session.nextLevelNumber = 29;
    GameState::current().records.SaveMGR->setPackTotalCompleted(1, 28);
    GameState::current().records.SaveMGR->setLevelStarCount(1, 28, 2);
    GameState::current().session.StarCount = 2;
    ASSERT_NE(MainScript::instance(), nullptr);
    Award& award = MainScript::instance()->lastAward;
    award = Award{};
    award.stars = 2;
    award.lockedStars = 1;
    const std::string stored = GameState::current().records.SaveMGR->dump();
    screen->setActive(true);
    EXPECT_TRUE(counting());
    EXPECT_FALSE(retry->interactable || next->interactable || menu->interactable);
    EXPECT_EQ(GameState::current().records.SaveMGR->dump(), stored);
    EXPECT_EQ(screen->findDescendant("StarCount")->getComponent<tv::Text>()->text, "2/366");
    // Slot "Star1" is the one the car cannot earn.
    EXPECT_EQ(screen->findDescendant("Star1")->getComponent<tv::Image>()->sprite, tv::Resources::loadSprite(menu::kStarLocked));
    EXPECT_EQ(screen->findDescendant("Star3")->getComponent<tv::Image>()->sprite, tv::Resources::loadSprite(menu::kStarGrey));

    run(0.1);
    EXPECT_TRUE(overlay("Star3Enabled"));
    EXPECT_FALSE(overlay("Star2Enabled"));
    run(0.2);
    EXPECT_TRUE(overlay("Star2Enabled"));
    EXPECT_FALSE(overlay("Star1Enabled"));
    EXPECT_FALSE(retry->interactable);
    run(0.8);
    EXPECT_TRUE(retry->interactable && next->interactable && menu->interactable);
    EXPECT_FALSE(counting());

    // Again, on the last level of pack 4: there is no next level, and the record stays as it was.
    screen->setActive(false);
    EXPECT_FALSE(overlay("Star3Enabled"));
    GameState::current().session.currentPack = 4;
    GameState::current().records.SaveMGR->setLevelStarCount(4, 28, 2);
    const std::string before = GameState::current().records.SaveMGR->dump();
    screen->setActive(true);
    run(1.1);
    EXPECT_EQ(GameState::current().records.SaveMGR->dump(), before);
    EXPECT_TRUE(retry->interactable);
    EXPECT_FALSE(next->interactable);

    // Leaving within the first second cancels the rest.
    screen->setActive(false);
    GameState::current().session.currentPack = 2;
    award.stars = 3;
    screen->setActive(true);
    run(0.1);
    screen->setActive(false);
    EXPECT_FALSE(counting());
    run(1.0);
    EXPECT_FALSE(overlay("Star3Enabled"));
    EXPECT_FALSE(retry->interactable);
}

}  // namespace
