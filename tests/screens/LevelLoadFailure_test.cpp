// A daily challenge whose scene cannot be loaded sends the player back to the challenge list with a
// toast, and nothing is counted; a scene that is not a level is left to its own code.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Game.h"
#include "data/UserDataManager.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "screens/CanvasManager.h"
#include "screens/MenuScript.h"

namespace {

// Starts a scripted game in a temporary folder named by the process id and asks its world for
// scenes that cannot load. Each test first puts the session into the state a load would start
// from, calls loadScene, then steps two frames before it looks at the screen, the canvases and,
// for the challenge, the log and the saved record. SetUp runs a second of frames first, because
// the tests need the menu script to exist.
class LevelLoadFailure : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("tovrel-loadfail-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        game = std::make_unique<Game>(dir, Game::Backends::Scripted);
        run(1.0);
        ASSERT_NE(MenuScript::instance(), nullptr);
    }
    void TearDown() override {
        // The game goes first, so that nothing is still using the folder when it is removed.
        game.reset();
        std::filesystem::remove_all(dir);
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 2.0 / 60 gives two frames even if the
        // product lands just under 2.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) game->frame(1.0 / 60);
    }
    std::filesystem::path dir;
    std::unique_ptr<Game> game;
};

}  // namespace

TEST_F(LevelLoadFailure, AChallengeThatCannotLoadGoesBackToTheChallengeList) {
    const std::string before = GameState::current().records.SaveMGR->dump();
    GameState::current().session.isPlayingDailyChallenge = true;
    GameState::current().session.currentLevelNumber = 0;  // there is no challenge 0
    GameState::current().session.currentScreen = ScreenList::LoadingScreen;
    CanvasManager::hideAllCanvas();
    CanvasManager::showCanvas(canvasList::LoadingCanvas);
    // Capturing has to begin before loadScene, or a message logged during that call would be
    // missed.
    tv::LogCapture log;
    game->world().loadScene("DC_0");
    run(2.0 / 60);
    EXPECT_EQ(GameState::current().session.currentScreen, ScreenList::DailyChallengeScreen);
    EXPECT_TRUE(CanvasManager::isCanvasActive(canvasList::DailyChallengeCanvas));
    EXPECT_FALSE(CanvasManager::isCanvasActive(canvasList::LoadingCanvas));
    EXPECT_TRUE(CanvasManager::isCanvasActive(canvasList::ToastCanvas));
    EXPECT_TRUE(log.contains("Scenes/DC_0.json")) << "the log names the scene's file";
    EXPECT_TRUE(log.contains("level DC_0 could not be loaded; back to the daily challenges"));
    EXPECT_EQ(GameState::current().records.SaveMGR->dump(), before) << "nothing is counted";
}

TEST_F(LevelLoadFailure, AMenuSceneThatCannotLoadIsLeftToItsOwnCode) {
    GameState::current().session.currentScreen = ScreenList::HomeScreen;
    game->world().loadScene("NoSuchMenu");
    run(2.0 / 60);
    EXPECT_EQ(GameState::current().session.currentScreen, ScreenList::HomeScreen);
    EXPECT_FALSE(CanvasManager::isCanvasActive(canvasList::ToastCanvas));
}
