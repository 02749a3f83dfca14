// The settings screen's analytics switch in the running game with its desktop backends: off, an event
// leaves analytics.jsonl as it was; the switch lives in the preference store, so the stored progress
// record keeps its bytes; back on, events are kept again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/Game.h"
#include "data/PreferenceGenerator.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Widgets.h"
#include "data/UserDataManager.h"
#include "screens/MenuScript.h"
#include "services/Analytics.h"

namespace {

namespace fs = std::filesystem;

// A file that does not exist reads as an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a whole game on a temporary data folder and config home, which outlive a restart within one
// test, so that stored settings can be checked across it.
class AnalyticsSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart; remove_all clears
        // what an earlier run with the same id left.
        root = fs::temp_directory_path() / ("tovrel-analytics-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "config");
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig = old;
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    }
    void TearDown() override {
        // The game goes first, while its folder and the changed environment still exist.
        game.reset();
        if (oldConfig) ::setenv("XDG_CONFIG_HOME", oldConfig->c_str(), 1);
        else ::unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(root);
    }
    void start() {
        // Without this, make_unique would build the new game while the old one was still alive on
        // the same data folder.
        game.reset();
        game = std::make_unique<Game>(root / "data", Game::Backends::Desktop);
        run(1.0);
        ASSERT_NE(MenuScript::instance(), nullptr);
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so 0.1 seconds run 6 frames and a product just
        // below 6 does not lose one.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) game->frame(1.0 / 60);
    }
    // The player opens the settings and presses the switch; returns what its label then says.
    std::string press() {
        tv::World& w = tv::World::current();
        if (tv::GameObject* settings = w.findPath("MainMenuCanvas/SettingsBtn")) settings->getComponent<tv::Button>()->click();
        // Gives the settings screen 30 frames to come up before its switch is looked for.
        run(0.5);
        tv::GameObject* sw = w.findPath("SettingsCanvas/Analytics");
        EXPECT_NE(sw, nullptr);
        if (!sw) return {};
        EXPECT_TRUE(sw->activeInHierarchy());
        sw->getComponent<tv::Button>()->click();
        run(0.1);
        return sw->findDescendant("Label")->getComponent<tv::Text>()->text;
    }
    fs::path log() const { return root / "data" / "analytics.jsonl"; }

    fs::path root;
    std::optional<std::string> oldConfig;
    std::unique_ptr<Game> game;
};

// Each event after the first carries a different star count, so the log shows which one was kept.
// The log and the stored record are captured while analytics are on and compared byte for byte
// after the switch goes off.
TEST_F(AnalyticsSwitch, OffKeepsNothingAndLeavesTheRecordAsItWas) {
    start();
    EXPECT_TRUE(Analytics::isEnabled()) << "analytics are on until the player turns them off";
    Analytics::CustomEvent("LevelPlayerStats", {{"Complete", "P1_1"}});
    const std::string before = slurp(log());
    ASSERT_NE(before.find("\"LevelPlayerStats\""), std::string::npos);
    // Saving here sets the baseline; the second save below would reveal a switch that had found
    // its way into the record.
    GameState::current().records.SaveMGR->SaveData();
    const std::string record = PreferenceGenerator::getStringValue("JSON_DATA", "");
    ASSERT_FALSE(record.empty());

    EXPECT_EQ(press(), "ANALYTICS : OFF");
    Analytics::CustomEvent("RateItAlert", {{"StarCount", "5"}});
    EXPECT_EQ(slurp(log()), before) << "an event while off is kept nowhere";
    // The default of -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(PreferenceGenerator::getIntvalue(Analytics::enabledKey, -1), 0);
    GameState::current().records.SaveMGR->SaveData();
    EXPECT_EQ(PreferenceGenerator::getStringValue("JSON_DATA", ""), record) << "the switch is no field of the record";

    // The next start remembers it.
    start();
    Analytics::CustomEvent("RateItAlert", {{"StarCount", "4"}});
    EXPECT_EQ(slurp(log()), before);
    EXPECT_EQ(press(), "ANALYTICS : ON");
    Analytics::CustomEvent("RateItAlert", {{"StarCount", "3"}});
    const std::string after = slurp(log());
    // A match at position 0 means the old log is an untouched prefix of the new one. The next
    // search starts behind that prefix, so it looks only at what was added.
    EXPECT_EQ(after.rfind(before, 0), 0u);
    EXPECT_NE(after.find("\"StarCount\":3", before.size()), std::string::npos) << after;
}

}  // namespace
