// The garage in a running game, for what a story cannot see: the turntable's motion, the driving
// screen's wheel picture, a video car granted without a video, and a garage scene with parts missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Game.h"
#include "screens/MenuScript.h"
#include "data/UserDataManager.h"
#include "garage/VehicleScreenScript.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "screens/CanvasManager.h"
#include "services/AdManager.h"
#include "services/ServiceManagers.h"

namespace {

class GarageTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("tovrel-garage-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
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
        run(1.0);
        ASSERT_NE(MenuScript::instance(), nullptr);
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) game->frame(1.0 / 60);
    }
    VehicleScreenScript* openGarage() {
        MenuScript::instance()->ShowGarage();
        run(0.5);
        return dynamic_cast<VehicleScreenScript*>(game->world().findComponentByType("VehicleScreenScript"));
    }
    const tv::Sprite* drivingWheelPicture() const {
        tv::GameObject* screen = CanvasManager::getCanvasObject(canvasList::GameCanvas);
        tv::GameObject* wheel = screen ? screen->findDescendant("SteeringWheel") : nullptr;
        tv::Image* img = wheel ? wheel->getComponent<tv::Image>() : nullptr;
        return img ? img->sprite : nullptr;
    }
    std::filesystem::path dir;
    std::unique_ptr<Game> game;
};

TEST_F(GarageTest, TheNewCarSlidesUpInAFifthOfASecondWhileTheTurntableTurnsThirtyDegreesASecond) {
    VehicleScreenScript* g = openGarage();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->currSelectedCarObj, nullptr);
    // Opened: car 1 stands on the turntable at once, no slide.
    EXPECT_NEAR(g->currSelectedCarObj->transform().position().y, g->startPos.y, 1e-4);
    const float before = g->currRotate;
    run(1.0);
    EXPECT_NEAR(g->currRotate, before - 30.0f, 0.6f);

    g->nextCarBtn();
    tv::GameObject* car2 = g->currSelectedCarObj;
    ASSERT_NE(car2, nullptr);
    EXPECT_EQ(car2->name(), "2");
    const float turned = g->currRotate;
    game->frame(1.0 / 60);
    // The first frame puts it at the foot of the slide, 5 below the turntable; it rises from there.
    EXPECT_NEAR(car2->transform().position().y, g->beforeStartPos.y, 0.05f);
    run(0.1);
    const float halfway = car2->transform().position().y;
    EXPECT_GT(halfway, g->beforeStartPos.y + 1.0f);
    EXPECT_LT(halfway, g->startPos.y - 1.0f);
    run(0.12);
    EXPECT_NEAR(car2->transform().position().y, g->startPos.y, 1e-4);
    EXPECT_NEAR(car2->transform().position().x, g->startPos.x, 1e-3);
    EXPECT_NEAR(car2->transform().position().z, g->startPos.z, 1e-3);
    // The yaw carries on from the car before, and the car keeps turning once it stands.
    EXPECT_LT(g->currRotate, turned);
    EXPECT_NEAR(car2->transform().eulerAngles().y, std::fmod(g->currRotate + 720.0f, 360.0f), 0.5f);
    run(0.5);
    EXPECT_NEAR(car2->transform().position().y, g->startPos.y, 1e-4);
}

TEST_F(GarageTest, TheChosenWheelShowsOnTheDrivingScreenAtOnceAndAfterARestart) {
    VehicleScreenScript* g = openGarage();
    ASSERT_NE(g, nullptr);
    MenuScript* ms = MenuScript::instance();
    ASSERT_GE(ms->Steering_Wheels.size(), 15u);
    EXPECT_EQ(drivingWheelPicture(), ms->Steering_Wheels[0]);
    MenuScript::incrementCoins(120);
    g->onSteeringSelect();
    g->purchaseWheel(7);
    EXPECT_EQ(drivingWheelPicture(), ms->Steering_Wheels[6]);
    EXPECT_EQ(GameState::current().session.CoinCount, 70);
    g->purchaseWheel(15);
    EXPECT_EQ(drivingWheelPicture(), ms->Steering_Wheels[14]);
    g->purchaseWheel(7);  // owned: free
    EXPECT_EQ(GameState::current().session.CoinCount, 20);
    EXPECT_EQ(drivingWheelPicture(), ms->Steering_Wheels[6]);
    // The fifteen designs are fifteen different pictures.
    for (size_t i = 0; i < 15; ++i) {
        ASSERT_NE(ms->Steering_Wheels[i], nullptr);
        for (size_t j = i + 1; j < 15; ++j) EXPECT_NE(ms->Steering_Wheels[i], ms->Steering_Wheels[j]);
    }
    start();
    EXPECT_EQ(GameState::current().records.SaveMGR->currWheelID, 6);
    EXPECT_EQ(drivingWheelPicture(), MenuScript::instance()->Steering_Wheels[6]);
}

TEST_F(GarageTest, WithNoVideosLeftTheVideoCarIsGivenAtTheFirstPressWithoutAVideoOrASave) {
    GameState::current().records.SaveMGR->watchVideoRemaining = 0;
    VehicleScreenScript* g = openGarage();
    ASSERT_NE(g, nullptr);
    for (int i = 0; i < 3; ++i) g->nextCarBtn();
    ASSERT_EQ(g->currSelectedCar, 4);
    tv::PreferenceStore::instance().deleteKey("JSON_DATA");
    g->purchaseCar();
    EXPECT_EQ(GameState::current().records.SaveMGR->currCarID, 4);
    EXPECT_EQ(GameState::current().records.SaveMGR->carOwnedList, (std::vector<int>{0, 3}));
    EXPECT_FALSE(ServiceManagers::current().ad_MGR->isShowing());
    EXPECT_FALSE(tv::PreferenceStore::instance().hasKey("JSON_DATA"));
    // A result that is not a finished video is ignored even when it names the car.
    GameState::current().records.SaveMGR->watchVideoRemaining = 2;
    g->rewardedCarId = 4;
    g->onShopRewardedVideoCompleted(0);
    g->onShopRewardedVideoCompleted(-1);
    EXPECT_EQ(GameState::current().records.SaveMGR->watchVideoRemaining, 2);
    EXPECT_FALSE(tv::PreferenceStore::instance().hasKey("JSON_DATA"));
}

TEST_F(GarageTest, AGarageWithPartsMissingSaysWhatIsMissingAndItsHandlersStaySafe) {
    tv::LogCapture log;
    tv::World& w = game->world();
    // A garage object with a panel that lacks its stat bars, its shop and its display models 3 and 4.
    tv::GameObject* root = w.createObject("BrokenGarage");
    root->setActive(false);
    tv::GameObject* canvas = w.createObject("Canvas", root);
    w.createObject("NextBtn", canvas)->addComponent<tv::Button>();
    w.createObject("Background", canvas);
    w.createObject("1");
    w.createObject("2");
    auto* g = root->addComponent<VehicleScreenScript>();
    root->setActive(true);
    EXPECT_TRUE(log.contains("garage: missing from the scene: Canvas/PrevBtn"));
    EXPECT_TRUE(log.contains("Canvas/Background/Speed"));
    EXPECT_TRUE(log.contains("GarageShopCanvas"));
    EXPECT_TRUE(log.contains("the display model \"3\""));
    EXPECT_FALSE(log.contains("the display model \"1\""));
    g->nextCarBtn();
    g->prevCarBtn();
    g->purchaseCar();
    g->onSteeringSelect();
    g->purchaseWheel(2);
    g->purchaseWheel(99);
    g->onSteeringClose();
    run(0.5);
    EXPECT_EQ(GameState::current().session.currentScreen, ScreenList::VehicleSelectionScreen);
    EXPECT_TRUE(log.contains("no steering wheel 99"));
    // Leaving still works: the home menu comes back.
    g->goToMainMenu();
    run(0.5);
    EXPECT_TRUE(CanvasManager::isCanvasActive(canvasList::MainMenuCanvas));
    EXPECT_EQ(GameState::current().session.currentScreen, ScreenList::HomeScreen);
}

}  // namespace
