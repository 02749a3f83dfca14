// The desktop services as the game reaches them (tv::Services): remote settings from the player's
// settings file and the cloud location, the local analytics switch, and reminders on a private bus.
#include "platform/desktop/DesktopServices.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TestProcess.h"
#include "platform/desktop/DesktopGamesService.h"

namespace {

// Sets an environment variable for the life of the object.
class EnvVar {
public:
    // Keeps the name pointer without copying it, so the name must outlive the object; the tests
    // pass string literals.
    EnvVar(const char* name, const std::string& value) : name_(name) {
        // The old value is copied into a string before setenv, because the pointer from getenv may
        // not survive the change.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that was unset before is removed again, not left behind as an empty string.
    ~EnvVar() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    // Empty optional means the variable did not exist, which differs from one that existed with an
    // empty value.
    std::optional<std::string> old_;
};

void writeFile(const std::filesystem::path& p, const std::string& text) {
    // An output stream does not create missing folders, and "tovrel" does not exist yet in a fresh
    // temporary directory.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

TEST(DesktopServices, RemoteSettingsComeFromTheCloudWhenSignedInElseFromTheSettingsFile) {
    // Declared before the EnvVar, so on exit the variable is restored before the folder it points
    // to is deleted.
    tvtest::TempDir config, data, cloud;
    EnvVar xdg("XDG_CONFIG_HOME", config.path().string());
    writeFile(config.path() / "tovrel" / "settings.json", R"({"EXITMETHOD": 2, "ANALYTICS": 0})");
    writeFile(cloud.path() / "settings.json", R"({"EXITMETHOD": 3})");

    tv::desktop::DesktopServicesOptions o;
    o.dataDir = data.path();
    tv::Services s = tv::desktop::makeDesktopServices(o);
    EXPECT_EQ(s.remote->getInt("EXITMETHOD", 1), 2);
    // The settings file lacks this key, so the caller's default of 7 comes back.
    EXPECT_EQ(s.remote->getInt("OTHER", 7), 7);

    // The settings file switched the local analytics off: nothing is written.
    s.analytics->customEvent("RateItAlert", {{"StarCount", "3"}});
    EXPECT_FALSE(std::filesystem::exists(data.path() / "analytics.jsonl"));

    tv::desktop::DesktopGamesService* games = tv::desktop::desktopGames(s);
    ASSERT_NE(games, nullptr);
    // The callback writes ok by reference, so it is read only after drain().
    bool ok = false;
    games->signInWith({"Anna", "folder", cloud.path().string(), "", ""}, "", [&](bool r, std::string) { ok = r; });
    games->drain();
    ASSERT_TRUE(ok);
    s.remote->getInt("EXITMETHOD", 1);  // the first read while signed in fetches the cloud's file
    games->drain();
    // The same read gave 2 from the settings file before signing in; the cloud's 3 now wins.
    EXPECT_EQ(s.remote->getInt("EXITMETHOD", 1), 3);
    // The default passed is 1, so a 0 can only have come from the settings file: the fallback
    // works key by key.
    EXPECT_EQ(s.remote->getInt("ANALYTICS", 1), 0) << "a key the cloud lacks still comes from the file";
}

TEST(DesktopServices, AnalyticsAreWrittenLocallyWithNumbersKeptAsNumbers) {
    tvtest::TempDir config, data;
    // The config folder is empty here, so no setting switches the analytics off.
    EnvVar xdg("XDG_CONFIG_HOME", config.path().string());
    tv::desktop::DesktopServicesOptions o;
    o.dataDir = data.path();
    tv::Services s = tv::desktop::makeDesktopServices(o);
    s.analytics->customEvent("RateItAlert", {{"StarCount", "3"}});
    s.analytics->customEvent("LevelPlayerStats", {{"LevelCompleted", "P1_4"}});
    std::ifstream in(data.path() / "analytics.jsonl");
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    // The value went in as the string "3" and must come out unquoted, while "P1_4" below keeps its
    // quotes. If the log were missing, both lines would stay empty and these checks would fail.
    EXPECT_NE(first.find(R"("event":"RateItAlert","params":{"StarCount":3})"), std::string::npos) << first;
    EXPECT_NE(second.find(R"("params":{"LevelCompleted":"P1_4"})"), std::string::npos) << second;
}

TEST(DesktopServices, RemindersReachTheDesktopThroughTheNotificationsInterface) {
    if (!tvtest::programOnPath("dbus-daemon"))
        GTEST_SKIP() << "dbus-daemon is not installed (Debian package dbus): the notifications are not tested here";
    // Locals are destroyed in reverse: the services go first, then the variables are restored, the
    // daemon and bus are killed, and the folders are removed last.
    tvtest::TempDir dir, config, data;
    const std::string address = "unix:path=" + (dir.path() / "bus").string();
    tvtest::TestProcess bus({"dbus-daemon", "--config-file=/usr/share/dbus-1/session.conf", "--nofork",
                             "--address=" + address, "--print-address=1"});
    // The bus prints its address on standard output, and that line is awaited before the daemon is
    // started against it.
    ASSERT_TRUE(bus.readLine(10));
    tvtest::TestProcess daemon({TOVREL_FAKE_NOTIFYD, address});
    ASSERT_EQ(daemon.readLine(10).value_or(""), "ready");
    // The options carry no bus address, so the services get it from this variable, which must be
    // set before they are made.
    EnvVar session("DBUS_SESSION_BUS_ADDRESS", address);
    EnvVar xdg("XDG_CONFIG_HOME", config.path().string());

    tv::desktop::DesktopServicesOptions o;
    o.dataDir = data.path();
    tv::Services s = tv::desktop::makeDesktopServices(o);
    s.notifications->registerChannel({"50", "Tovrel", "Tovrel notifications", true});
    s.notifications->schedule({"50", "DailyChallenge Unlocked", "New Daily Challenge Is Waiting For You.", 0, "small_icon_1", "app_icon", 0});
    // 1440 minutes is 24 hours, so this one is still waiting when cancelAll() runs.
    s.notifications->schedule({"50", "Can You Park?", "Perfect The Art Of Parking By Playing Now!", 1440, "small_icon_1", "app_icon", 86400});
    // value_or turns a timeout into a plain mismatch instead of dereferencing an empty optional.
    EXPECT_EQ(daemon.readLine(5).value_or(""), "notify 1 Tovrel|DailyChallenge Unlocked|New Daily Challenge Is Waiting For You.");
    s.notifications->cancelAll();
    // Only the reminder already shown, number 1, gets a close call; the waiting one has nothing on
    // screen to close.
    EXPECT_EQ(daemon.readLine(5).value_or(""), "close 1");
    EXPECT_FALSE(daemon.readLine(0.3)) << "the reminder a day ahead was withdrawn";
}

}  // namespace
