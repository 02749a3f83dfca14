// The cloud location backends with the saved-game layout on top, against a real folder and a real
// WebDAV server (rclone serve webdav on 127.0.0.1, started here).
#include "platform/desktop/CloudSaves.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "TestProcess.h"

namespace {

using tv::desktop::CloudLocation;
using tv::desktop::CloudSaves;
using tv::desktop::CloudStatus;

enum class Backend { Folder, WebDav };

// The same arguments give the same bytes, so tests can compare stored data with a second call. The
// played time in here is only part of the text; commit is given its own. pad makes the record as
// large as an upload test needs.
std::string record(int stars, double played, std::size_t pad = 0) {
    return "{\"stars\":" + std::to_string(stars) + ",\"totalPlayTime\":" + std::to_string(played) + ",\"pad\":\"" +
           std::string(pad, 'x') + "\"}";
}

// One cloud: a folder, or a WebDAV server serving a folder.
class Cloud {
public:
    explicit Cloud(Backend b) : backend_(b) {
        if (b == Backend::WebDav) start();
    }
    ~Cloud() { stop(); }

    bool webdavMissing() const { return backend_ == Backend::WebDav && !tvtest::programOnPath("rclone"); }

    // A void function of its own because ASSERT_TRUE returns from the function it stands in, which
    // a constructor does not allow. Without rclone it leaves server_ null, and the fixtures skip
    // the test.
    void start() {
        if (!tvtest::programOnPath("rclone")) return;
        // The port is picked once and kept, so a server started again after stop() answers at the
        // same address and serves the same folder.
        if (!port_) port_ = tvtest::freeLoopbackPort();
        // The empty config file keeps the rclone settings of whoever runs the tests out of the
        // server.
        server_ = std::make_unique<tvtest::TestProcess>(std::vector<std::string>{
            "rclone", "serve", "webdav", dir_.path().string(), "--addr", "127.0.0.1:" + std::to_string(port_), "--user",
            "anna", "--pass", kPassword, "--config", "/dev/null"});
        // The process exists before it listens; without the wait the first request could be
        // refused.
        ASSERT_TRUE(tvtest::waitForPort(port_, 10)) << "rclone serve webdav did not start";
    }
    void stop() { server_.reset(); }

    // Bytes the cloud's folder holds, in all its files (a WebDAV upload in flight grows a file in it).
    std::uintmax_t bytesStored() const {
        std::uintmax_t n = 0;
        std::error_code ec;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir_.path(), ec))
            if (e.is_regular_file(ec)) n += e.file_size(ec);
        return n;
    }

    // A device's own view of the cloud, as it signs in.
    std::unique_ptr<CloudLocation> device(const std::string& password = kPassword, long long throttle = 0) {
        // Each call makes a new location, so two devices share nothing but the stored files. The
        // folder backend has no sign-in and ignores both arguments.
        if (backend_ == Backend::Folder) return tv::desktop::makeFolderLocation(dir_.path().string());
        tv::desktop::WebDavOptions o;
        o.url = "http://127.0.0.1:" + std::to_string(port_) + "/tovrel";
        o.user = "anna";
        o.password = password;
        o.maxSendBytesPerSecond = throttle;
        o.requestTimeoutSeconds = 20;
        std::string why;
        auto loc = tv::desktop::makeWebDavLocation(o, &why);
        // EXPECT rather than ASSERT, since a function that returns a value cannot hold a fatal
        // assertion. On failure the caller gets the null pointer.
        EXPECT_TRUE(loc) << why;
        return loc;
    }

    static constexpr const char* kPassword = "s3cret-horse";

private:
    Backend backend_;
    tvtest::TempDir dir_;
    int port_ = 0;
    // Null for a folder, after stop(), and when rclone is missing.
    std::unique_ptr<tvtest::TestProcess> server_;
};

class CloudBackends : public ::testing::TestWithParam<Backend> {
protected:
    // The cloud is made before the check because webdavMissing() asks it for its backend. A skip
    // in SetUp keeps the test's body from running.
    void SetUp() override {
        cloud = std::make_unique<Cloud>(GetParam());
        if (cloud->webdavMissing())
            GTEST_SKIP() << "rclone is not installed (Debian package rclone): the WebDAV backend is not tested here";
    }
    std::unique_ptr<Cloud> cloud;
};

TEST_P(CloudBackends, TwoDevicesShareOneSavedGameAndTheLongerPlayedTimeWins) {
    auto locA = cloud->device();
    auto locB = cloud->device();
    ASSERT_EQ(locA->probe().status, CloudStatus::Ok);
    // Both devices use the same profile name and so the same files; a different name would give
    // each its own saved game.
    CloudSaves a(*locA, "Anna"), b(*locB, "Anna");

    // A cloud with no saved game yet is no error: the status is Ok and exists is false. The result
    // is still needed, as commit takes what was opened as its starting point.
    tv::desktop::SavedGame first = a.open("tovrel_save");
    ASSERT_EQ(first.status, CloudStatus::Ok);
    EXPECT_FALSE(first.exists);
    ASSERT_EQ(a.commit("tovrel_save", first, record(12, 100), 100).status, CloudStatus::Ok);

    tv::desktop::SavedGame seen = b.open("tovrel_save");
    ASSERT_EQ(seen.status, CloudStatus::Ok);
    EXPECT_TRUE(seen.usable);
    EXPECT_EQ(seen.data, record(12, 100));
    EXPECT_DOUBLE_EQ(seen.playedTime, 100);

    // Device A opened before B played on: B's longer time is on the cloud when A writes its shorter one.
    tv::desktop::SavedGame staleA = a.open("tovrel_save");
    ASSERT_EQ(b.commit("tovrel_save", seen, record(30, 250), 250).status, CloudStatus::Ok);
    // staleA was opened at 100 s, the cloud now holds 250 s and this commit brings 180 s. More
    // than A had seen is not enough: it has to beat what is stored now, and the result reports the
    // 250 s that stayed.
    tv::desktop::CommitResult lost = a.commit("tovrel_save", staleA, record(14, 180), 180);
    EXPECT_EQ(lost.status, CloudStatus::Conflict);
    EXPECT_DOUBLE_EQ(lost.keptPlayedTime, 250);
    EXPECT_EQ(b.open("tovrel_save").data, record(30, 250));

    // A stale open whose own played time is longer still wins.
    ASSERT_EQ(a.commit("tovrel_save", staleA, record(40, 300), 300).status, CloudStatus::Ok);
    tv::desktop::SavedGame last = b.open("tovrel_save");
    EXPECT_EQ(last.data, record(40, 300));
    EXPECT_DOUBLE_EQ(last.playedTime, 300);
    EXPECT_TRUE(last.warnings.empty());
}

TEST_P(CloudBackends, ProfilesKeepTheirOwnFilesAndTheLeaderboardRanksThemAll) {
    auto loc = cloud->device();
    CloudSaves anna(*loc, "Anna"), ben(*loc, "Ben"), cara(*loc, "Cara"), dan(*loc, "Dan");
    ASSERT_EQ(anna.reportScore(114, 1000).status, CloudStatus::Ok);
    ASSERT_EQ(ben.reportScore(80, 1000).status, CloudStatus::Ok);
    ASSERT_EQ(cara.reportScore(120, 1000).status, CloudStatus::Ok);
    // A score file somebody broke: left out with a warning, the others still rank.
    ASSERT_EQ(loc->write("profiles/Dan/score.json", R"({"stars":"many"})", tv::desktop::kAnyVersion).status,
              CloudStatus::Ok);
    // Anna's saved game goes in so that Ben's empty answer below shows separate files and not just
    // an empty cloud.
    ASSERT_EQ(anna.commit("tovrel_save", anna.open("tovrel_save"), record(114, 50), 50).status, CloudStatus::Ok);
    EXPECT_FALSE(ben.open("tovrel_save").exists) << "a profile sees only its own saved game";

    tv::desktop::Leaderboard board = anna.leaderboard();
    ASSERT_EQ(board.status, CloudStatus::Ok);
    // Four profiles have a score file, but Dan's holds text where a number belongs. Three remain,
    // most stars first: Cara 120, Anna 114, Ben 80. The status stays Ok, and a warning naming Dan
    // tells of the gap.
    ASSERT_EQ(board.entries.size(), 3u);
    EXPECT_EQ(board.entries[0].profile, "Cara");
    EXPECT_EQ(board.entries[1].profile, "Anna");
    // own is relative to the profile that asked, here Anna.
    EXPECT_TRUE(board.entries[1].own);
    EXPECT_FALSE(board.entries[0].own);
    EXPECT_EQ(board.entries[2].stars, 80);
    ASSERT_EQ(board.warnings.size(), 1u);
    EXPECT_NE(board.warnings[0].find("Dan"), std::string::npos);

    ASSERT_EQ(anna.unlockAchievement("achievement_50stars", 1000).status, CloudStatus::Ok);
    ASSERT_EQ(anna.unlockAchievement("achievement_100stars", 1001).status, CloudStatus::Ok);
    // Unlocking again succeeds but changes nothing: two achievements remain after three calls, and
    // the time stays 1000, not 2000.
    ASSERT_EQ(anna.unlockAchievement("achievement_50stars", 2000).status, CloudStatus::Ok);
    tv::desktop::Achievements got = anna.achievements();
    ASSERT_EQ(got.unlockedAt.size(), 2u);
    EXPECT_DOUBLE_EQ(got.unlockedAt["achievement_50stars"], 1000) << "the first unlocking time stays";
    EXPECT_TRUE(ben.achievements().unlockedAt.empty());
}

// Whatever lies at the cloud is outside input: it is refused or read down, and never beats a good record.
// A saved game of the older two-file form is never touched by the new one-file copy written beside it.
TEST_P(CloudBackends, BadSavedGamesOfTheOlderFormAreRefusedAndNeverWin) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string meta;  // empty: the metadata is made for the bytes with a huge played time
        bool usable;
        double playedTime;
    };
    const std::string good = record(5, 70);
    // The first three rows leave meta empty and get metadata with a matching hash, so only the
    // bytes can cause the refusal. The other four carry a good record with bad metadata: the game
    // stays usable, but its played time counts as 0.
    const std::vector<Case> cases = {
        {"not JSON", "this is not a saved game", "", false, 0},
        {"a JSON array", "[1,2,3]", "", false, 0},
        {"50 MB", std::string(50u << 20, '{'), "", false, 0},
        {"played time of the wrong type", good, R"({"playedTime":"a lot","hash":")" + tv::desktop::savedGameHash(good) + "\"}", true, 0},
        {"played time that is not a number", good, R"({"playedTime":-5})", true, 0},
        {"metadata of other bytes", good, R"({"playedTime":99999,"hash":"0000000000000000"})", true, 0},
        {"metadata that is not JSON", good, "\x01\x02", true, 0},
    };
    auto loc = cloud->device();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloudSaves saves(*loc, "Anna");
        // The claimed 1e9 seconds would beat any upload here if it were believed for bytes that
        // are refused.
        std::string meta = c.meta.empty() ? R"({"playedTime":1e9,"hash":")" + tv::desktop::savedGameHash(c.bytes) + "\"}"
                                          : c.meta;
        // The round before left a one-file copy, which open prefers. Without removing it the older
        // form written next would not be looked at, and legacy would be false.
        loc->remove("profiles/Anna/tovrel_save.json");
        ASSERT_EQ(loc->write("profiles/Anna/tovrel_save", c.bytes, tv::desktop::kAnyVersion).status, CloudStatus::Ok);
        ASSERT_EQ(loc->write("profiles/Anna/tovrel_save.meta", meta, tv::desktop::kAnyVersion).status, CloudStatus::Ok);
        tv::desktop::SavedGame g = saves.open("tovrel_save");
        ASSERT_EQ(g.status, CloudStatus::Ok);
        EXPECT_TRUE(g.exists);
        EXPECT_TRUE(g.legacy);
        EXPECT_EQ(g.usable, c.usable);
        EXPECT_DOUBLE_EQ(g.playedTime, c.playedTime);
        EXPECT_FALSE(g.warnings.empty()) << "a refusal is always said";
        if (!c.usable) {
            EXPECT_TRUE(g.data.empty());
        }
        // The next upload takes its place, however long its claimed played time; the old bytes stay.
        ASSERT_EQ(saves.commit("tovrel_save", g, record(1, 10), 10).status, CloudStatus::Ok);
        tv::desktop::SavedGame after = saves.open("tovrel_save");
        EXPECT_FALSE(after.legacy);
        EXPECT_EQ(after.data, record(1, 10));
        EXPECT_DOUBLE_EQ(after.playedTime, 10);
        // The limit of 64 MiB lies above the largest case, 50 MiB, so the whole file is read and
        // its size can be compared.
        EXPECT_EQ(loc->read("profiles/Anna/tovrel_save", 64u << 20).bytes.size(), c.bytes.size());
    }
}

// A one-file copy that cannot be read (cut short by a sync tool, changed by hand) never decides against
// the device's progress and is never lost: it is kept aside, byte for byte, before the new copy goes in.
TEST_P(CloudBackends, AnUnreadableCopyIsKeptAsideBeforeItIsReplaced) {
    auto loc = cloud->device();
    CloudSaves saves(*loc, "Anna");
    ASSERT_EQ(saves.commit("tovrel_save", saves.open("tovrel_save"), record(40, 5000), 5000, 1700000000).status,
              CloudStatus::Ok);
    // The raw file as commit wrote it, from which every damaged variant below is made. It claims
    // 5000 s, far more than the later upload.
    const std::string whole = loc->read("profiles/Anna/tovrel_save.json", 1 << 20).bytes;
    ASSERT_FALSE(whole.empty());
    const tv::desktop::SavedGame stored = saves.open("tovrel_save");
    EXPECT_DOUBLE_EQ(stored.savedAt, 1700000000);
    // Changes the data but leaves the old hash in place, so the two no longer belong together.
    auto withData = [&](const std::string& data) {
        nlohmann::json j = nlohmann::json::parse(whole);
        j["data"] = data;
        return j.dump();
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Apart from the two cut files, each row is valid JSON with one thing wrong. record(41, 5000)
    // is a proper saved game, so only its hash fails; [1] gets a matching hash, so only its kind
    // fails.
    const std::vector<Case> cases = {
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"cut short at the last brace", whole.substr(0, whole.size() - 1)},
        {"bytes of another hash", withData(record(41, 5000))},
        {"a saved game that is no object", [&] {
             nlohmann::json j = nlohmann::json::parse(whole);
             j["data"] = "[1]";
             j["hash"] = tv::desktop::savedGameHash("[1]");
             return j.dump();
         }()},
        {"no played time", [&] {
             nlohmann::json j = nlohmann::json::parse(whole);
             j.erase("playedTime");
             return j.dump();
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(loc->write("profiles/Anna/tovrel_save.json", c.bytes, tv::desktop::kAnyVersion).status, CloudStatus::Ok);
        const tv::desktop::SavedGame g = saves.open("tovrel_save");
        ASSERT_EQ(g.status, CloudStatus::Ok);
        // exists without usable tells a damaged copy from an empty cloud: there is something here
        // that must be kept before it is replaced.
        EXPECT_TRUE(g.exists);
        EXPECT_FALSE(g.usable);
        EXPECT_FALSE(g.warnings.empty());
        // 6 s replace a copy that was made at 5000 s, since a played time that cannot be relied on
        // does not count. keptAside names the path where the old bytes went, and reading it back
        // must give them unchanged.
        const tv::desktop::CommitResult r = saves.commit("tovrel_save", g, record(2, 6), 6, 1700000100);
        ASSERT_EQ(r.status, CloudStatus::Ok) << r.message;
        ASSERT_FALSE(r.keptAside.empty());
        EXPECT_EQ(loc->read(r.keptAside, 1 << 20).bytes, c.bytes);
        EXPECT_EQ(saves.open("tovrel_save").data, record(2, 6));
    }
}

// The lambda ends each test's name with its backend, as in Desktop/CloudBackends.<test>/WebDav, so
// a test filter can pick one backend by name rather than by index.
INSTANTIATE_TEST_SUITE_P(Desktop, CloudBackends, ::testing::Values(Backend::Folder, Backend::WebDav),
                         [](const auto& info) { return info.param == Backend::Folder ? "Folder" : "WebDav"; });

// For what only a server can show: sign-in, and a connection that breaks. The folder backend takes
// no part.
class WebDavServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tvtest::programOnPath("rclone"))
            GTEST_SKIP() << "rclone is not installed (Debian package rclone): the WebDAV backend is not tested here";
        cloud = std::make_unique<Cloud>(Backend::WebDav);
    }
    std::unique_ptr<Cloud> cloud;
};

TEST_F(WebDavServer, AWrongPasswordIsSaidPlainlyAndLosesNothing) {
    auto right = cloud->device();
    CloudSaves good(*right, "Anna");
    ASSERT_EQ(good.commit("tovrel_save", good.open("tovrel_save"), record(20, 400), 400).status, CloudStatus::Ok);

    auto wrong = cloud->device("not-the-password");
    CloudSaves bad(*wrong, "Anna");
    tv::desktop::CloudWrite probe = wrong->probe();
    EXPECT_EQ(probe.status, CloudStatus::AuthFailed);
    EXPECT_NE(probe.message.find("wrong user name or password"), std::string::npos) << probe.message;
    tv::desktop::SavedGame g = bad.open("tovrel_save");
    EXPECT_EQ(g.status, CloudStatus::AuthFailed);
    EXPECT_FALSE(g.usable);
    // 999 s would beat the stored 400 s, so the unchanged copy at the end shows that the sign-in
    // stopped the write and not the played time.
    tv::desktop::CommitResult c = bad.commit("tovrel_save", g, record(1, 999), 999);
    EXPECT_EQ(c.status, CloudStatus::AuthFailed);
    // Messages may reach the screen or a log, so neither the password that was tried nor the right
    // one may appear in them.
    for (const std::string& m : {probe.message, g.message, c.message}) {
        EXPECT_EQ(m.find("not-the-password"), std::string::npos);
        EXPECT_EQ(m.find(Cloud::kPassword), std::string::npos);
    }
    EXPECT_EQ(good.open("tovrel_save").data, record(20, 400));
}

TEST_F(WebDavServer, AServerGoneMidUploadKeepsTheOldCopyAndTheNextUploadWorks) {
    {
        auto loc = cloud->device();
        CloudSaves saves(*loc, "Anna");
        ASSERT_EQ(saves.commit("tovrel_save", saves.open("tovrel_save"), record(3, 30), 30).status, CloudStatus::Ok);
    }
    // 600 kB at 200 kB/s: the server is killed once it has taken in the first 100 kB of the upload.
    auto slow = cloud->device(Cloud::kPassword, 200 * 1024);
    CloudSaves saves(*slow, "Anna");
    tv::desktop::SavedGame opened = saves.open("tovrel_save");
    // 614,400 bytes at 204,800 a second take about three seconds, which leaves time to stop the
    // server after the first 102,400.
    const std::string big = record(9, 90, 600 * 1024);
    tv::desktop::CommitResult result;
    const std::uintmax_t before = cloud->bytesStored();
    // commit blocks until the upload ends, so it runs on its own thread while this one watches the
    // folder. result belongs to that thread until join() and is read only after it.
    std::thread upload([&] { result = saves.commit("tovrel_save", opened, big, 90); });
    // A limit for the wait, so an upload that stores nothing fails the test instead of hanging it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (cloud->bytesStored() < before + 100 * 1024 && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    // If the upload had already finished, stopping the server would prove nothing about an
    // interrupted one.
    EXPECT_LT(cloud->bytesStored(), before + big.size()) << "the upload ended before the server could be stopped";
    cloud->stop();
    upload.join();
    EXPECT_EQ(result.status, CloudStatus::Unreachable) << result.message;

    // Same port and same folder as before, so the fresh device sees exactly what the broken upload
    // left behind.
    cloud->start();
    auto fresh = cloud->device();
    CloudSaves again(*fresh, "Anna");
    tv::desktop::SavedGame kept = again.open("tovrel_save");
    EXPECT_EQ(kept.data, record(3, 30)) << "the interrupted upload never replaced the saved game";
    EXPECT_DOUBLE_EQ(kept.playedTime, 30);
    // Whatever remains of the interrupted upload must not block the next one.
    ASSERT_EQ(again.commit("tovrel_save", kept, record(10, 100), 100).status, CloudStatus::Ok);
    EXPECT_EQ(again.open("tovrel_save").data, record(10, 100));
}

TEST(WebDavAddress, OnlyHttpsLeavesThisMachine) {
    struct Case {
        const char* url;
        bool accepted;
    };
    // Plain http is accepted only for this machine itself; an address in the local network is
    // refused like a public one. https alone is not enough either: an address that carries a user
    // name and password is refused.
    for (const Case& c : {Case{"https://dav.example.org/remote.php/dav/files/anna/tovrel", true},
                          Case{"http://127.0.0.1:8080/dav", true}, Case{"http://localhost/dav", true},
                          Case{"http://192.168.1.20/dav", false}, Case{"http://dav.example.org/", false},
                          Case{"ftp://dav.example.org/", false}, Case{"https://anna:pw@dav.example.org/", false},
                          Case{"not an address", false}}) {
        SCOPED_TRACE(c.url);
        std::string why;
        auto loc = tv::desktop::makeWebDavLocation({c.url, "anna", "pw"}, &why);
        EXPECT_EQ(loc != nullptr, c.accepted) << why;
        if (!c.accepted) {
            // A refusal has to give its reason, as the caller otherwise gets only a null pointer.
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST(CloudPaths, NamesThatCouldLeaveTheLocationAreRefused) {
    // Besides .. and absolute paths this covers empty parts, a backslash, parts that begin with a
    // dot, and a leading space. A space inside a name is fine, as in Anna Lee below.
    for (const char* bad : {"", "../x", "profiles/../../etc", "/abs", "a//b", ".hidden", "a/.tmp", "a\\b", "a/b/", " a"})
        EXPECT_FALSE(tv::desktop::isValidCloudPath(bad)) << bad;
    for (const char* good : {"settings.json", "profiles/Anna Lee/tovrel_save", "profiles/x_1-2/score.json"})
        EXPECT_TRUE(tv::desktop::isValidCloudPath(good)) << good;
    // A profile name is a single part of a path, so the slash that paths may contain is refused
    // here. The last name has 25 characters and is too long.
    for (const char* bad : {"", "..", "a/b", "Anna.", " Anna", "0123456789012345678901234"})
        EXPECT_FALSE(CloudSaves::isValidProfileName(bad)) << bad;
}

}  // namespace

namespace {

// A location whose server runs out of room after a number of writes (HTTP 507 at a WebDAV server).
class FillingLocation final : public CloudLocation {
public:
    FillingLocation(std::unique_ptr<CloudLocation> inner, int writesLeft) : inner_(std::move(inner)), left_(writesLeft) {}
    std::string describe() const override { return inner_->describe(); }
    tv::desktop::CloudWrite probe() override { return inner_->probe(); }
    tv::desktop::CloudFile read(const std::string& p, std::size_t max) override { return inner_->read(p, max); }
    tv::desktop::CloudWrite write(const std::string& p, std::string_view b, std::string_view ifMatch) override {
        // With room for one write the count goes 1, 0, -1: the first write passes and every later
        // one fails. A refused write does not reach the inner location, so it leaves the stored
        // files as they were. Reading, listing and removing go on working, as on a server that is
        // merely full.
        if (left_-- <= 0) return {CloudStatus::Failed, {}, "the server has no room (HTTP 507)"};
        return inner_->write(p, b, ifMatch);
    }
    tv::desktop::CloudList list(const std::string& d) override { return inner_->list(d); }
    tv::desktop::CloudWrite remove(const std::string& p) override { return inner_->remove(p); }

private:
    std::unique_ptr<CloudLocation> inner_;
    int left_;
};

// The server fills up during an upload: whatever it took, the next device still sees the longer played
// time, so a device with less play never replaces the copy.
TEST(CloudSaves, AnUploadCutShortByAFullServerNeverLetsAShorterPlayWin) {
    tvtest::TempDir dir;
    // The rounds let zero, one or two writes through, so the upload breaks off at different steps.
    for (int room = 0; room <= 2; ++room) {
        SCOPED_TRACE("writes before the server is full: " + std::to_string(room));
        // Each round starts from an empty cloud; a copy from the round before would change which
        // played time wins.
        std::filesystem::remove_all(dir.path() / "profiles");
        auto plain = tv::desktop::makeFolderLocation(dir.path().string());
        CloudSaves first(*plain, "Anna");
        ASSERT_EQ(first.commit("tovrel_save", first.open("tovrel_save"), record(30, 4000), 4000).status, CloudStatus::Ok);

        FillingLocation filling(tv::desktop::makeFolderLocation(dir.path().string()), room);
        CloudSaves longPlay(filling, "Anna");
        // The result is left unchecked because it depends on the room: the upload may fail or go
        // through. What counts is the state the next device finds.
        longPlay.commit("tovrel_save", longPlay.open("tovrel_save"), record(40, 5000), 5000);

        auto other = tv::desktop::makeFolderLocation(dir.path().string());
        CloudSaves shortPlay(*other, "Anna");
        const tv::desktop::SavedGame seen = shortPlay.open("tovrel_save");
        ASSERT_TRUE(seen.usable);
        // 4000 if the old copy stayed, 5000 if the new one got in; both beat the 6 s of the commit
        // below, which must end in a conflict.
        EXPECT_GE(seen.playedTime, 4000);
        EXPECT_EQ(shortPlay.commit("tovrel_save", seen, record(2, 6), 6).status, CloudStatus::Conflict);
        EXPECT_NE(shortPlay.open("tovrel_save").data, record(2, 6));
    }
}

}  // namespace

namespace {

// Whether a saved game is object text is told without building the text, and must agree with the
// JSON library's own reading of it on every kind of text the cloud may hand back.
TEST(CloudSaves, ObjectTextIsToldAsTheParserTellsIt) {
    // The rows probe where a quick scan could differ from the parser: a byte order mark, a brace
    // inside a string, text after the closing brace, a trailing comma, a comment, and a number too
    // large for a double. The last row gives its length, 10, so that the raw NUL inside the string
    // is kept.
    const std::vector<std::string> texts = {
        "{}", " \n\t{\"a\": 1}\r\n", "\xEF\xBB\xBF{\"a\": 1}", "{\"a\": [1, 2, {\"b\": null}], \"c\": \"}\"}",
        "[]", "[{}]", "1", "\"{}\"", "null", "true", "", "   ", "{", "{\"a\": 1", "{}}", "{} {}", "{}x",
        "{\"a\": }", "{\"a\": 1,}", "/* note */ {}", "{\"a\": 1e999}", std::string("{\"a\": \"\0\"}", 10),
    };
    for (const std::string& t : texts) {
        // The false makes the parser return a discarded value instead of throwing. The expected
        // answer comes from the library, not from the table, so a new row needs only its text.
        // is_object() is needed as well, since [] and null parse but are no saved game.
        const nlohmann::json j = nlohmann::json::parse(t, nullptr, false);
        EXPECT_EQ(CloudSaves::isJsonObjectText(t), !j.is_discarded() && j.is_object()) << "text: " << t;
    }
}

}  // namespace
