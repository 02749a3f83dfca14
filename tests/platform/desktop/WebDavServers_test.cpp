// The cloud copy against the WebDAV servers players run: Apache (mod_dav_fs), nginx (dav-ext) and
// rclone, each under a plain folder address and under a Nextcloud-style base path, all started here.
// The same cases run on every one: the first sign-in and a later one, a wrong password, a commit
// restored on a second computer, the leaderboard of two profiles (one with a space in its name), and a
// listing of 2 000 entries.
#include <gtest/gtest.h>

#include <fstream>

#include "Computer.h"
#include "DavServers.h"
#include "platform/desktop/CloudSaves.h"

namespace {

using tv::ServiceStatus;
using tv::desktop::CloudAccount;
using tvtest::Computer;
using tvtest::DavServer;
using tvtest::DavServerKind;

struct ServerCase {
    DavServerKind kind;
    const char* base;  // the collection the player types in
};

class WebDavServers : public ::testing::TestWithParam<ServerCase> {
protected:
    void SetUp() override {
        server = std::make_unique<DavServer>(GetParam().kind);
        // A Nextcloud user's folder is there before the game: only the folders below it are the game's.
        if (std::string(GetParam().base).starts_with("/remote.php"))
            std::filesystem::create_directories(server->data() / "remote.php/dav/files/anna");
        const std::string why = server->start();
        ASSERT_TRUE(why.empty()) << why;
    }
    CloudAccount account(const std::string& profile = "Anna") const {
        return {profile, "webdav", "", server->url(GetParam().base), DavServer::kUser};
    }
    std::filesystem::path folder() const {
        std::string base = GetParam().base;
        while (base.ends_with("/")) base.pop_back();
        return server->data() / base.substr(1);
    }
    std::unique_ptr<DavServer> server;
    tv::desktop::SecretStore secrets{false};
};

TEST_P(WebDavServers, SigningInMakesTheFolderOnceAndAWrongPasswordIsSaidPlainly) {
    Computer a(secrets), b(secrets);
    a.start();
    b.start();
    std::string message;
    ASSERT_TRUE(a.signInWith(account(), DavServer::kPassword, &message)) << message;
    EXPECT_TRUE(std::filesystem::is_directory(folder()));
    // The folder is there now: Apache sends its bare name to the slashed one.
    ASSERT_TRUE(b.signInWith(account(), DavServer::kPassword, &message)) << message;
    a.start();
    EXPECT_TRUE(a.games->isSignedIn()) << "the start-up sign-in into the existing folder";

    Computer c(secrets);
    c.start();
    EXPECT_FALSE(c.signInWith(account(), "wrong", &message));
    EXPECT_NE(message.find("wrong user name or password"), std::string::npos) << message;
    EXPECT_EQ(message.find("does not answer"), std::string::npos) << message;
}

TEST_P(WebDavServers, ACommitIsRestoredOnASecondComputer) {
    Computer a(secrets), b(secrets);
    a.start();
    b.start();
    ASSERT_TRUE(a.signInWith(account(), DavServer::kPassword));
    const std::string record = R"({"coins":120,"totalPlayTime":340.5})";
    ASSERT_EQ(a.commit(record, 340.5), ServiceStatus::Success);

    ASSERT_TRUE(b.signInWith(account(), DavServer::kPassword));
    const tv::SavedGame seen = b.open();
    EXPECT_TRUE(seen.exists);
    EXPECT_DOUBLE_EQ(seen.playedSeconds, 340.5);
    EXPECT_EQ(b.read(seen), record);
    // The shorter play of the second computer does not replace it; a longer one does.
    EXPECT_NE(b.commit(R"({"coins":5,"totalPlayTime":6})", 6), ServiceStatus::Success);
    EXPECT_EQ(a.read(a.open()), record);
    ASSERT_EQ(b.commit(R"({"coins":130,"totalPlayTime":400})", 400), ServiceStatus::Success);
    EXPECT_EQ(a.read(a.open()), R"({"coins":130,"totalPlayTime":400})");
}

TEST_P(WebDavServers, TheLeaderboardRanksEveryProfileWithNamesPercentEncoded) {
    Computer a(secrets), b(secrets);
    a.start();
    b.start();
    ASSERT_TRUE(a.signInWith(account("Anna"), DavServer::kPassword));
    ASSERT_TRUE(b.signInWith(account("Ben Lee"), DavServer::kPassword));
    bool reported = false;
    a.games->submitScore("stars", 80, [&](bool ok) { reported = ok; });
    a.games->drain();
    EXPECT_TRUE(reported);
    b.games->submitScore("stars", 95, [&](bool ok) { reported = ok; });
    b.games->drain();
    EXPECT_TRUE(reported);
    EXPECT_TRUE(std::filesystem::exists(folder() / "profiles" / "Ben Lee" / "score.json"));

    std::vector<tv::desktop::LeaderboardEntry> board;
    a.games->fetchLeaderboard([&](std::vector<tv::desktop::LeaderboardEntry> got) { board = std::move(got); });
    a.games->drain();
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0].profile, "Ben Lee");
    EXPECT_EQ(board[0].stars, 95);
    EXPECT_FALSE(board[0].own);
    EXPECT_EQ(board[1].profile, "Anna");
    EXPECT_TRUE(board[1].own);
}

TEST_P(WebDavServers, ALongListingIsReadWhole) {
    const std::filesystem::path dir = folder() / "many";
    std::filesystem::create_directories(dir / "sub folder");
    for (int i = 0; i < 2000; ++i) std::ofstream(dir / ("entry " + std::to_string(i) + ".json")) << i;
    server->handOver();
    tv::desktop::WebDavOptions o{server->url(GetParam().base), DavServer::kUser, DavServer::kPassword};
    std::string why;
    auto loc = tv::desktop::makeWebDavLocation(o, &why);
    ASSERT_TRUE(loc) << why;
    const tv::desktop::CloudList list = loc->list("many");
    ASSERT_EQ(list.status, tv::desktop::CloudStatus::Ok) << list.message;
    EXPECT_EQ(list.names.size(), 2001u);
    EXPECT_NE(std::find(list.names.begin(), list.names.end(), "entry 1999.json"), list.names.end());
    EXPECT_NE(std::find(list.names.begin(), list.names.end(), "sub folder/"), list.names.end());
    EXPECT_EQ(std::count_if(list.names.begin(), list.names.end(), [](const std::string& n) { return n.ends_with("/"); }), 1);
}

const ServerCase kServers[] = {
    {DavServerKind::Apache, "/tovrel"},  {DavServerKind::Apache, "/remote.php/dav/files/anna/"},
    {DavServerKind::Nginx, "/tovrel"},   {DavServerKind::Nginx, "/remote.php/dav/files/anna/"},
    {DavServerKind::Rclone, "/tovrel"},  {DavServerKind::Rclone, "/remote.php/dav/files/anna/"},
};

INSTANTIATE_TEST_SUITE_P(Desktop, WebDavServers, ::testing::ValuesIn(kServers), [](const auto& info) {
    return std::string(tvtest::davServerName(info.param.kind)) +
           (std::string(info.param.base).starts_with("/remote.php") ? "NextcloudPath" : "Folder");
});

}  // namespace
