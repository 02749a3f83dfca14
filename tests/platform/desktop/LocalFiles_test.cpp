// The files the desktop services keep on this machine: the cloud folder never reached through a link
// below it, cloud.json private and never written through a link, the analytics lines never appended
// through one, and a cloud folder the system owns refused with its reason.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>

#include "TestProcess.h"
#include "platform/DataDir.h"
#include "platform/desktop/AnalyticsLog.h"
#include "platform/desktop/CloudLocation.h"
#include "platform/desktop/DesktopGamesService.h"

namespace fs = std::filesystem;

namespace {

using tv::desktop::CloudStatus;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A profile folder that is a link to somewhere else (planted, or made by a sync tool) is refused for
// writing, reading and listing: the saves never land outside the cloud folder.
TEST(CloudFolder, AFolderLinkedElsewhereIsNeverWrittenOrRead) {
    tvtest::TempDir cloud, elsewhere;
    fs::create_directories(cloud.path() / "profiles");
    std::ofstream(elsewhere.path() / "tovrel_save") << "theirs";
    fs::create_directory_symlink(elsewhere.path(), cloud.path() / "profiles" / "Anna");
    auto loc = tv::desktop::makeFolderLocation(cloud.path().string());

    const auto w = loc->write("profiles/Anna/tovrel_save", "{\"totalPlayTime\":1}", tv::desktop::kAnyVersion);
    EXPECT_EQ(w.status, CloudStatus::Failed);
    EXPECT_NE(w.message.find("link"), std::string::npos) << w.message;
    EXPECT_EQ(slurp(elsewhere.path() / "tovrel_save"), "theirs");
    EXPECT_EQ(fs::directory_iterator(elsewhere.path())->path().filename(), "tovrel_save");
    EXPECT_NE(loc->read("profiles/Anna/tovrel_save", 1 << 20).status, CloudStatus::Ok);
    const auto listed = loc->list("profiles");
    EXPECT_TRUE(listed.names.empty()) << listed.names.front();
    EXPECT_NE(loc->remove("profiles/Anna/tovrel_save").status, CloudStatus::Ok);
    EXPECT_TRUE(fs::exists(elsewhere.path() / "tovrel_save"));

    // A real profile beside it works, and what the location makes is private.
    ASSERT_EQ(loc->write("profiles/Bo/tovrel_save", "{}", tv::desktop::kAnyVersion).status, CloudStatus::Ok);
    EXPECT_EQ(loc->read("profiles/Bo/tovrel_save", 16).bytes, "{}");
    EXPECT_EQ(fs::status(cloud.path() / "profiles" / "Bo").permissions(), fs::perms::owner_all);
    EXPECT_EQ(loc->read("profiles/Bo/tovrel_save", 1).status, CloudStatus::TooLarge);
}

TEST(CloudFolder, OnlyFoldersOfThePlayerAreAccepted) {
    const fs::path home = tv::homeDir();
    ASSERT_FALSE(home.empty());
    const fs::path dataDir = "/srv/games/tovrel";  // chosen with --data-dir, outside the home
    struct Case {
        std::string folder;
        bool accepted;
    };
    const Case cases[] = {
        {"/etc", false},
        {"/etc/tovrel", false},
        {"/usr/share", false},
        {(home / "Sync" / "tovrel").string(), true},
        {home.string(), true},
        {(home / ".." / ".." / "etc").string(), false},
        {home.string() + "x/cloud", false},  // a neighbour of the home, not inside it
        {"/srv/games/tovrel/cloud", true},
        {"/srv/games/other", false},
        {(fs::temp_directory_path() / "tovrel-cloud").string(), true},
        {"Sync/tovrel", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string why = tv::desktop::refusedCloudFolder(c.folder, dataDir);
        EXPECT_EQ(why.empty(), c.accepted) << why;
        if (!c.accepted) {
            EXPECT_TRUE(why.find("outside your home") != std::string::npos || why.find("full path") != std::string::npos)
                << why;
        }
    }
}

// Signing in keeps the choice in cloud.json: readable by the player only, and a link planted under the
// name of its temporary file does not carry the account anywhere. A folder of the system is refused
// with its reason, not as a network error.
TEST(CloudAccountFile, KeptPrivatelyAndNeverThroughALink) {
    tvtest::TempDir data, cloud, elsewhere;
    const fs::path victim = elsewhere.path() / "victim";
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, data.path() / "cloud.json.tmp");
    tv::desktop::SecretStore secrets(false);
    tv::desktop::DesktopGamesService games(data.path(), secrets, false);
    auto signIn = [&](const std::string& folder, std::string* message) {
        bool ok = false;
        games.signInWith({"Anna", "folder", folder, {}, {}}, {}, [&](bool r, std::string m) {
            ok = r;
            *message = m;
        });
        games.drain();
        return ok;
    };
    std::string message;
    EXPECT_FALSE(signIn("/etc", &message));
    EXPECT_NE(message.find("outside your home"), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(data.path() / "cloud.json"));

    ASSERT_TRUE(signIn(cloud.path().string(), &message)) << message;
    EXPECT_EQ(slurp(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(data.path() / "cloud.json"));
    EXPECT_EQ(fs::status(data.path() / "cloud.json").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_NE(slurp(data.path() / "cloud.json").find(cloud.path().string()), std::string::npos);
}

TEST(AnalyticsLog, ALinkInPlaceOfTheLogIsNotAppendedThrough) {
    tvtest::TempDir dir, elsewhere;
    const fs::path victim = elsewhere.path() / "victim";
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, dir.path() / "analytics.jsonl");
    tv::desktop::AnalyticsLog log(dir.path(), 1 << 20);
    EXPECT_FALSE(log.write("LevelPlayerStats", {{"LevelCompleted", "P1_1"}}, 1766577600));
    EXPECT_EQ(slurp(victim), "precious");
}

}  // namespace
