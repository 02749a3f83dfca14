// The desktop games service as the game sees it (the GamesService calls and their callbacks), with two
// computers' data folders sharing one cloud folder.
#include "platform/desktop/DesktopGamesService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Computer.h"
#include "TestProcess.h"
#include "platform/Log.h"

namespace {

using tv::ServiceStatus;
using tv::desktop::CloudAccount;
using tv::desktop::CloudSaves;
using tv::desktop::DesktopGamesService;
using tvtest::Computer;

TEST(DesktopGamesService, TwoComputersShareTheirProgressThroughOneFolder) {
    tvtest::TempDir cloud;
    tv::desktop::SecretStore secrets(false);
    // Both computers use one secret store but have separate data folders, so progress can pass
    // between them only through the cloud folder.
    Computer a(secrets), b(secrets);
    a.start();
    b.start();
    EXPECT_FALSE(a.games->isSignedIn());
    // Both flags start at the opposite of what is expected, so only a callback that ran can
    // satisfy the checks. There is no drain before them: the refusal has to arrive before signIn
    // returns.
    bool answered = false, signedIn = true;
    b.games->signIn([&](bool ok) { answered = true, signedIn = ok; });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(signedIn) << "nothing configured and no dialog: no sign-in";

    const CloudAccount anna{"Anna", "folder", cloud.path().string(), "", ""};
    ASSERT_TRUE(a.signInWith(anna));
    EXPECT_FALSE(a.open().exists);
    ASSERT_EQ(a.commit(R"({"totalPlayTime":100,"coins":40})", 100), ServiceStatus::Success);

    ASSERT_TRUE(b.signInWith(anna));
    tv::SavedGame seen = b.open();
    EXPECT_TRUE(seen.exists);
    EXPECT_DOUBLE_EQ(seen.playedSeconds, 100);
    EXPECT_EQ(b.read(seen), R"({"totalPlayTime":100,"coins":40})");

    // Both play on; the longer played time is what the cloud keeps.
    ASSERT_EQ(b.commit(R"({"totalPlayTime":250,"coins":90})", 250), ServiceStatus::Success);
    // 180 is more than the 100 this computer last committed but less than the 250 now in the
    // cloud, so the comparison has to be made with the cloud's copy. The refused commit leaves
    // that copy as it was, which the next line reads back.
    EXPECT_EQ(a.commit(R"({"totalPlayTime":180,"coins":70})", 180), ServiceStatus::Failed);
    EXPECT_EQ(a.read(a.open()), R"({"totalPlayTime":250,"coins":90})");

    // The next start of computer A signs in by itself, from its cloud.json.
    EXPECT_NE(a.file("cloud.json").find("\"Anna\""), std::string::npos);
    // Builds a new service on the same data folder; the drain inside start() waits for the
    // automatic sign-in, so the state can be checked at once.
    a.start();
    EXPECT_TRUE(a.games->isSignedIn());

    a.games->unlockAchievement("achievement_50stars");
    a.games->submitScore("leaderboard_ID", 114, nullptr);
    std::map<std::string, double> unlocked;
    std::vector<tv::desktop::LeaderboardEntry> board;
    // This fetch is issued before A has been drained, so it may or may not see the achievement,
    // and its result is not checked. The fetch after both drains replaces it and is the one that
    // counts.
    b.games->fetchAchievements([&](auto got) { unlocked = got; });
    a.games->drain();
    b.games->drain();
    b.games->fetchAchievements([&](auto got) { unlocked = got; });
    b.games->fetchLeaderboard([&](auto got) { board = got; });
    b.games->drain();
    EXPECT_EQ(unlocked.count("achievement_50stars"), 1u);
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].stars, 114);
    // B did not submit this score, yet the entry counts as its own because both computers are
    // signed in to the profile Anna.
    EXPECT_TRUE(board[0].own);
}

TEST(DesktopGamesService, SignedOutNothingReachesTheCloud) {
    tvtest::TempDir cloud;
    tv::desktop::SecretStore secrets(false);
    Computer a(secrets);
    a.start();
    ASSERT_TRUE(a.signInWith({"Anna", "folder", cloud.path().string(), "", ""}));
    a.games->signOut();
    // Signing out removes the account file, which is what a later start would sign in from.
    EXPECT_FALSE(std::filesystem::exists(a.data.path() / "cloud.json"));
    // Starts as Success so that the expected NotSignedIn can only come from the callback.
    ServiceStatus status = ServiceStatus::Success;
    // The save is described by hand instead of through open(), which expects success and would
    // fail the test while signed out.
    a.games->commitSavedGame({"tovrel_save", false, 0}, "{}", 5, [&](ServiceStatus s) { status = s; });
    a.games->unlockAchievement("achievement_50stars");
    a.games->drain();
    EXPECT_EQ(status, ServiceStatus::NotSignedIn);
    EXPECT_FALSE(std::filesystem::exists(cloud.path() / "profiles" / "Anna" / "tovrel_save"));
    EXPECT_FALSE(std::filesystem::exists(cloud.path() / "profiles" / "Anna" / "achievements.json"));
}

// The menus report earned achievements every frame they show the star total: one request reaches the
// cloud, a failed one is asked again the next time, and one that was kept is not asked again.
TEST(DesktopGamesService, AnAchievementReportedEveryFrameIsSentOnce) {
    tvtest::TempDir cloud;
    tv::desktop::SecretStore secrets(false);
    Computer a(secrets);
    a.start();
    ASSERT_TRUE(a.signInWith({"Anna", "folder", cloud.path().string(), "", ""}));
    // Each request that fails says so once in the log.
    auto failedRequests = [](const tv::LogCapture& log) {
        return std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& l) {
            return l.find("achievement achievement_50stars not kept") != std::string::npos;
        });
    };
    auto reportForTwoSeconds = [&] {
        tv::LogCapture log;
        // 120 calls stand for two seconds at 60 frames a second. The log capture is local to the
        // lambda, so each round counts only its own failures, and the drain lets a request still
        // under way finish before they are counted.
        for (int frame = 0; frame < 120; ++frame) a.games->unlockAchievement("achievement_50stars");
        a.games->drain();
        return failedRequests(log);
    };
    // A folder where the file should be: the write fails.
    const auto file = cloud.path() / "profiles" / "Anna" / "achievements.json";
    // Creates a directory under the file's own name, parents included, so that the service cannot
    // write the file.
    std::filesystem::create_directories(file);
    EXPECT_EQ(reportForTwoSeconds(), 1) << "one request, not one a frame";

    // With the obstacle gone the write can succeed. No logged failure could also mean that no
    // request was made, so the file's content is read as well to prove that one was.
    std::filesystem::remove_all(file);
    EXPECT_EQ(reportForTwoSeconds(), 0);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("achievement_50stars"), std::string::npos) << "asked again after the failure";

    // Puts the obstacle back after the achievement was kept. A repeated request would now fail and
    // be logged, so a count of zero shows that none was sent.
    std::filesystem::remove_all(file);
    std::filesystem::create_directories(file);
    EXPECT_EQ(reportForTwoSeconds(), 0) << "a kept achievement is not asked again";
}

TEST(DesktopGamesService, AWebDavPasswordStaysOutOfTheDataFolder) {
    if (!tvtest::programOnPath("rclone"))
        GTEST_SKIP() << "rclone is not installed (Debian package rclone): the WebDAV sign-in is not tested here";
    tvtest::TempDir root;
    const int port = tvtest::freeLoopbackPort();
    tvtest::TestProcess server({"rclone", "serve", "webdav", root.path().string(), "--addr",
                                "127.0.0.1:" + std::to_string(port), "--user", "anna", "--pass", "tr0ub4dor",
                                "--config", "/dev/null"});
    ASSERT_TRUE(tvtest::waitForPort(port, 10));
    tv::desktop::SecretStore secrets(false);
    Computer a(secrets);
    a.start();
    // The served folder starts empty, so the collection /tovrel does not exist before the first
    // sign-in. The fields are the profile, the kind, the folder (unused here), the address and the
    // user; the password travels separately.
    const CloudAccount dav{"Anna", "webdav", "", "http://127.0.0.1:" + std::to_string(port) + "/tovrel", "anna"};
    std::string message;
    EXPECT_FALSE(a.signInWith(dav, "wrong", &message));
    EXPECT_NE(message.find("user name or password"), std::string::npos) << message;
    EXPECT_FALSE(a.games->isSignedIn());
    EXPECT_FALSE(std::filesystem::exists(a.data.path() / "cloud.json")) << "a failed sign-in keeps nothing";

    ASSERT_TRUE(a.signInWith(dav, "tr0ub4dor", &message)) << message;
    ASSERT_EQ(a.commit(R"({"totalPlayTime":7})", 7), ServiceStatus::Success);
    EXPECT_EQ(a.file("cloud.json").find("tr0ub4dor"), std::string::npos);
    // A restart in the same run finds the password again (keyring, or this run's memory).
    a.start();
    EXPECT_TRUE(a.games->isSignedIn());
    EXPECT_EQ(a.read(a.open()), R"({"totalPlayTime":7})");
}

}  // namespace

namespace {

TEST(DesktopGamesService, WithNothingConfiguredTheDialogOffersTheDefaultFolder) {
    tvtest::TempDir xdg;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copies the value, because the pointer from getenv may no longer be valid once setenv has
    // changed the variable. Afterwards the pointer is only compared with null, to tell an unset
    // variable from an empty one.
    const std::string keep = old ? old : "";
    ::setenv("XDG_DATA_HOME", xdg.path().c_str(), 1);
    {
        // The inner scope destroys the computer and its service before the environment variable is
        // restored.
        tv::desktop::SecretStore secrets(false);
        Computer a(secrets);
        a.start();
        std::vector<tv::SignInOffer> asked;
        a.games->showSignIn = [&](const tv::SignInOffer& o) { asked.push_back(o); };

        std::vector<bool> answers;
        a.games->signIn([&](bool ok) { answers.push_back(ok); });
        // Checked without a drain: the offer is made during the signIn call itself. The assertion
        // also guards the indexing below.
        ASSERT_EQ(asked.size(), 1u);
        // In the data folder the game was given, wherever XDG_DATA_HOME points.
        EXPECT_EQ(asked[0].location, (a.data.path() / "cloud").string());
        EXPECT_TRUE(CloudSaves::isValidProfileName(asked[0].profile)) << asked[0].profile;
        EXPECT_EQ(asked[0].passwordNote, "Kept for this session only") << "no keyring keeps a typed password";
        EXPECT_TRUE(answers.empty()) << "the sign-in waits for the player";
        // Declining completes the waiting sign-in with false right away, so again no drain is
        // needed.
        a.games->answerSignIn(false);
        EXPECT_EQ(answers, (std::vector<bool>{false}));
        EXPECT_FALSE(a.games->isSignedIn());

        a.games->signIn([&](bool ok) { answers.push_back(ok); });
        // Accepting takes the offer as it was made, the default folder and suggested profile.
        // Unlike declining, this starts a real sign-in, so the answer is read only after a drain.
        a.games->answerSignIn(true);
        a.games->drain();
        EXPECT_EQ(answers, (std::vector<bool>{false, true}));
        EXPECT_TRUE(a.games->isSignedIn());
        ASSERT_EQ(a.commit(R"({"totalPlayTime":1})", 1), ServiceStatus::Success);
        // The path uses the profile name from the offer, since the test does not choose one
        // itself.
        EXPECT_TRUE(std::filesystem::exists(a.data.path() / "cloud" / "profiles" / asked[0].profile / "tovrel_save.json"));
        EXPECT_FALSE(std::filesystem::exists(xdg.path() / "tovrel"));
    }
    if (old) ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
}

}  // namespace

namespace {

// The dialog's answers against a real WebDAV server: a wrong password keeps the question open with the
// reason; the right one signs in and ends the waiting sign-in. In a later run that has no keyring the
// password is gone: a sign-in the player starts asks again, starting from the server and user kept, and
// saying why; the start-up sign-in stays silent.
TEST(DesktopGamesService, TheDialogSignsInToAServerAndAsksAgainForAForgottenPassword) {
    if (!tvtest::programOnPath("rclone"))
        GTEST_SKIP() << "rclone is not installed (Debian package rclone): the WebDAV sign-in is not tested here";
    tvtest::TempDir root;
    const int port = tvtest::freeLoopbackPort();
    tvtest::TestProcess server({"rclone", "serve", "webdav", root.path().string(), "--addr",
                                "127.0.0.1:" + std::to_string(port), "--user", "anna", "--pass", "tr0ub4dor",
                                "--config", "/dev/null"});
    ASSERT_TRUE(tvtest::waitForPort(port, 10));
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/tovrel";
    auto firstRun = std::make_unique<tv::desktop::SecretStore>(false);
    Computer a(*firstRun);
    a.start();
    std::vector<tv::SignInOffer> asked;
    a.games->showSignIn = [&](const tv::SignInOffer& o) { asked.push_back(o); };
    // Two channels are watched from here on: answers gets the outcome of the waiting signIn call,
    // while results gets one entry for each attempt made through signInAs. A wrong password must
    // add to the second and leave the first empty.
    std::vector<bool> answers;
    a.games->signIn([&](bool ok) { answers.push_back(ok); });
    ASSERT_EQ(asked.size(), 1u);

    tv::SignInChoice choice{"Anna", "webdav", "", url, "anna", "wrong"};
    std::vector<std::pair<bool, std::string>> results;
    auto note = [&](bool ok, std::string m) { results.emplace_back(ok, std::move(m)); };
    a.games->signInAs(choice, note);
    a.games->drain();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].first);
    EXPECT_NE(results[0].second.find("user name or password"), std::string::npos) << results[0].second;
    EXPECT_TRUE(answers.empty()) << "the question stays open after a refusal";

    choice.password = "tr0ub4dor";
    // The second attempt reuses the question still open from the first signIn; success reports to
    // the dialog's callback and also completes that waiting call.
    a.games->signInAs(choice, note);
    a.games->drain();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[1].first) << results[1].second;
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_EQ(a.file("cloud.json").find("tr0ub4dor"), std::string::npos);

    // A new run with no keyring: the password is not known any more.
    firstRun.reset();
    // A separate store stands for the new run, so nothing typed in the first one is known to it.
    tv::desktop::SecretStore secondRun(false);
    Computer again(secondRun);
    // Copies only the account file into a fresh data folder. That carries over the server, user
    // and profile, but not the password, which was shown above to be absent from it.
    std::filesystem::copy_file(a.data.path() / "cloud.json", again.data.path() / "cloud.json");
    again.start();
    EXPECT_FALSE(again.games->isSignedIn()) << "the start-up sign-in fails quietly";
    asked.clear();
    again.games->showSignIn = [&](const tv::SignInOffer& o) { asked.push_back(o); };
    // Passing no callback marks a sign-in that nobody is waiting for, so a failure must end
    // without a dialog.
    again.games->signIn(nullptr);
    again.games->drain();
    EXPECT_TRUE(asked.empty()) << "a sign-in nobody asked for never opens the dialog";
    again.games->signIn([&](bool ok) { answers.push_back(ok); });
    // The drain is needed before looking at the offer, because the kept account comes first and
    // the dialog opens only once it turns out that its password is missing.
    again.games->drain();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, "webdav");
    EXPECT_EQ(asked[0].url, url);
    EXPECT_EQ(asked[0].user, "anna");
    EXPECT_EQ(asked[0].profile, "Anna");
    EXPECT_FALSE(asked[0].message.empty());
    choice.password = "tr0ub4dor";
    again.games->signInAs(choice, note);
    again.games->drain();
    // The first true is left from the first run, as answers is not cleared; the second belongs to
    // this sign-in.
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_TRUE(again.games->isSignedIn());
}

}  // namespace
