// The cloud copy in the running game with its desktop backends: two computers' data folders share one
// cloud folder; the first uploads after its levels, the second restores and plays on, and when both
// write the longer played time is what the cloud keeps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "../data/GameStateScope.h"
#include "app/Game.h"
#include "data/PreferenceGenerator.h"
#include "data/UserDataManager.h"
#include "platform/GameObject.h"
#include "platform/desktop/CloudLocation.h"
#include "platform/desktop/CloudSaves.h"
#include "screens/MenuScript.h"
#include "services/CloudSaveManager.h"
#include "platform/desktop/DesktopGamesService.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/services/Services.h"

namespace {

namespace fs = std::filesystem;

class TwoComputers : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tovrel-cloud-game-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* d : {"a", "b", "cloud", "config"}) fs::create_directories(root / d);
        // Both computers chose the same folder under the same profile; no settings file of the player's.
        for (const char* d : {"a", "b"})
            std::ofstream(root / d / "cloud.json")
                << R"({"profile": "Anna", "kind": "folder", "folder": ")" << (root / "cloud").string() << "\"}";
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig = old;
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    }
    void TearDown() override {
        game.reset();
        if (oldConfig) ::setenv("XDG_CONFIG_HOME", oldConfig->c_str(), 1);
        else ::unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(root);
    }
    void start(const char* computer) {
        game.reset();
        game = std::make_unique<Game>(root / computer, Game::Backends::Desktop);
        run(1.0);
        settle();
        ASSERT_NE(MenuScript::instance(), nullptr);
    }
    // The cloud works on its own thread in real time: waits until every request has come back.
    void settle() {
        if (auto* g = tv::desktop::desktopGames(tv::services())) g->drain();
        run(0.1);
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) game->frame(1.0 / 60);
    }
    // What a completed level does at its end: the local save, then the upload.
    void completeLevel(int coins, double playTime) {
        GameState::current().records.SaveMGR->cointCount = coins;
        GameState::current().records.SaveMGR->totalPlayTime = playTime;
        MenuScript::saveDataToCloud();
        settle();
    }
    tv::desktop::SavedGame cloud() {
        auto loc = tv::desktop::makeFolderLocation((root / "cloud").string());
        tv::desktop::CloudSaves saves(*loc, "Anna");
        return saves.open("tovrel_save");
    }
    fs::path root;
    std::optional<std::string> oldConfig;
    std::unique_ptr<Game> game;
};

TEST_F(TwoComputers, OneUploadsTheOtherRestoresAndTheLongerPlayedTimeWins) {
    start("a");
    completeLevel(120, 300);
    tv::desktop::SavedGame up = cloud();
    ASSERT_TRUE(up.usable);
    EXPECT_DOUBLE_EQ(up.playedTime, 300);
    EXPECT_EQ(up.data, PreferenceGenerator::getStringValue("JSON_DATA", ""));

    // Computer B starts with its own young record and restores from the cloud.
    start("b");
    EXPECT_EQ(GameState::current().records.SaveMGR->cointCount, 0);
    MenuScript::onRestoreCloudYes();
    settle();
    EXPECT_EQ(GameState::current().records.SaveMGR->cointCount, 120);
    EXPECT_EQ(PreferenceGenerator::getStringValue("JSON_DATA", ""), up.data) << "stored as downloaded";
    EXPECT_FALSE(GameState::current().screens.SavedGameLoadingCanvas && GameState::current().screens.SavedGameLoadingCanvas->activeSelf());

    // B plays on; then A, which never restored, finishes a level with less time played: B's copy stays.
    completeLevel(150, 420);
    start("a");
    completeLevel(130, 360);
    EXPECT_DOUBLE_EQ(cloud().playedTime, 420);
    EXPECT_NE(cloud().data.find("\"cointCount\":150"), std::string::npos);
    // A keeps its own progress locally: nothing of the refused upload came back.
    EXPECT_EQ(GameState::current().records.SaveMGR->cointCount, 130);
}

}  // namespace

namespace {

// What counts as progress one copy has and the other lacks: the question of which to keep is asked only
// when each copy has some. Coins, settings and played time are no progress (coins are spent).
TEST(CloudProgress, EachKindOfProgressIsSeenAndNothingElse) {
    tvtest::StateWorld game;
    UserDataManager base;
    auto with = [&](auto change) {
        UserDataManager r = base;
        change(r);
        return r.dump();
    };
    const std::string plain = base.dump();
    struct Case {
        const char* name;
        std::string record;
        bool progress;
    };
    const std::vector<Case> cases = {
        {"a level completed", with([](UserDataManager& r) { r.setLevelStatus(1, 2, 3); }), true},
        {"more stars at a level", with([](UserDataManager& r) { r.setLevelStarCount(1, 1, 2); }), true},
        {"a challenge completed", with([](UserDataManager& r) { r.setDCLevelStatus(1, 3); }), true},
        {"a car owned", with([](UserDataManager& r) { r.carOwnedList = {0, 3}; }), true},
        {"a wheel bought", with([](UserDataManager& r) { r.steeringPurchased[4] = true; }), true},
        {"more coins", with([](UserDataManager& r) { r.cointCount = 900; }), false},
        {"longer play and other settings", with([](UserDataManager& r) {
             r.totalPlayTime = 9000;
             r.soundEnabled = 0;
             r.currCarID = 1;
         }), false},
        {"the same record", plain, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CloudSaveManager::hasProgressBeyond(c.record, plain), c.progress);
        EXPECT_FALSE(CloudSaveManager::hasProgressBeyond(plain, c.record)) << "the plain record lacks it, not the other way";
    }
}

}  // namespace
