// The service backends as the game sees them through their interfaces: the scripted ones answer from the
// automation's conditions (and, logged as the automation plays them, each call is in the call log); the
// desktop ones answer alike from their own state and never from the automation's.
#include <gtest/gtest.h>

#include "desktop/TestProcess.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/CallLog.h"
#include "platform/Conditions.h"
#include "platform/World.h"
#include "platform/desktop/CloudSaves.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/MemoryLocation.h"
#include "platform/services/GamesScreensSource.h"
#include "platform/services/LoggedServices.h"
#include "platform/services/Services.h"

namespace {

using tv::ServiceStatus;
using tv::VideoResult;

// Conditions and the call log are shared by the whole process, so they are reset around each test.
// The services need no reset: gtest makes a new fixture object, and with it a new scripted set,
// for each test.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        tv::Conditions::get() = tv::Conditions{};
        tv::CallLog::setRecording(true);
        tv::CallLog::clear();
    }
    void TearDown() override {
        // Cleared again here so that tests outside this fixture don't inherit a changed world.
        tv::Conditions::get() = tv::Conditions{};
        tv::CallLog::setRecording(false);
    }
    // The wrapper from logCalls stands between the tests and the scripted backends; the log lines
    // checked below depend on calls going through it.
    tv::Services scripted = tv::logCalls(tv::makeScriptedServices());
};

// Runs the same calls with the sign-in refused and then accepted: an achievement and a score
// before signing in, and another achievement after it.
TEST_F(ServicesTest, SignInFollowsTheAnswerAndReportsNeedASignedInPlayer) {
    struct Case {
        bool answer;
        bool signedIn;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.answer ? "sign-in accepted" : "sign-in refused");
        // Puts the player back to signed out, so the second row doesn't start from what the first
        // one left.
        tv::Conditions::get() = tv::Conditions{};
        tv::Conditions::get().signInResult = c.answer;
        tv::CallLog::mark();
        tv::GamesService& g = *scripted.games;
        g.unlockAchievement("before");
        std::optional<bool> scored;
        g.submitScore("board", 5, [&](bool ok) { scored = ok; });
        // The optional starts empty, so equality with false proves two things: the callback ran
        // before submitScore returned, and it said no.
        EXPECT_EQ(scored, false) << "a signed-out score is not taken";
        std::optional<bool> result;
        g.signIn([&](bool ok) { result = ok; });
        EXPECT_EQ(result, c.signedIn);
        EXPECT_EQ(g.isSignedIn(), c.signedIn);
        g.unlockAchievement("after");
        EXPECT_TRUE(tv::CallLog::contains("games.sign-in"));
        EXPECT_FALSE(tv::CallLog::contains("games.achievement before"));
        // The attempt after a refused sign-in must stay out of the log, and the one after an
        // accepted sign-in must be in it.
        EXPECT_EQ(tv::CallLog::contains("games.achievement after"), c.signedIn);
    }
}

// The scripted games service keeps achievements and star totals as a desktop does, in the cloud folder's
// files: the desktop's own reader finds them there, the first unlock time stays, and the leaderboard is
// every player's folder, the player's own row under its profile's name.
TEST_F(ServicesTest, AchievementsAndStarTotalsAreKeptInTheCloudFolderAsOnADesktop) {
    tv::Conditions::get().signedIn = true;
    // Another player is put on the board by writing through a location over the same cloudFiles
    // that the scripted service uses.
    auto other = tv::desktop::makeMemoryLocation(tv::Conditions::get().cloudFiles);
    tv::desktop::CloudSaves(*other, "Anna").reportScore(120, 1);
    tv::GamesService& g = *scripted.games;
    g.unlockAchievement("achievement_casual_parking");
    std::vector<tv::AchievementUnlock> first;
    // The reference form of dynamic_cast throws if the logged games service does not also offer
    // GamesScreensSource, so a wrapper that hides that interface fails the test here.
    dynamic_cast<tv::GamesScreensSource&>(g).loadAchievements([&](auto got) { first = std::move(got); });
    // A repeated unlock, made after the first time was read, so that a changed time would show in
    // the comparison below.
    g.unlockAchievement("achievement_casual_parking");
    std::optional<bool> scored;
    g.submitScore("stars", 15, [&](bool ok) { scored = ok; });
    EXPECT_EQ(scored, true);

    // A second location over the same files, opened under the player's profile, reads back what
    // the scripted service wrote.
    auto mine = tv::desktop::makeMemoryLocation(tv::Conditions::get().cloudFiles);
    tv::desktop::CloudSaves desktop(*mine, tv::Conditions::kCloudProfile);
    const tv::desktop::Achievements a = desktop.achievements();
    ASSERT_EQ(a.unlockedAt.size(), 1u);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(a.unlockedAt.at("achievement_casual_parking"), first[0].unlockedAt) << "the first unlock time stays";
    std::vector<tv::RankEntry> board;
    dynamic_cast<tv::GamesScreensSource&>(g).loadLeaderboard([&](auto got) { board = std::move(got); });
    // Two rows are expected, Anna's and the player's; the size is asserted first because the lines
    // below index into the list.
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0].profile, "Anna");
    EXPECT_EQ(board[1].profile, tv::Conditions::kCloudProfile);
    EXPECT_EQ(board[1].stars, 15);
    EXPECT_TRUE(board[1].own);
}

// Takes one saved game through its life: refused while signed out, new, committed, read back, and
// then cut off from the network.
TEST_F(ServicesTest, SavedGameRoundTripsItsBytesAndPlayedTimeAndFailsAsTheWorldDoes) {
    tv::GamesService& g = *scripted.games;
    // Opens the save and hands back the game, with the status going out through the reference.
    // This works only because the scripted service answers before openSavedGame returns; a later
    // answer would write to a local that is gone.
    auto open = [&](ServiceStatus& status) {
        tv::SavedGame game;
        g.openSavedGame("tovrel_save", [&](ServiceStatus s, tv::SavedGame opened) {
            status = s;
            game = opened;
        });
        return game;
    };
    // Starts as Success so that the check for NotSignedIn can pass only if the callback wrote it.
    ServiceStatus s = ServiceStatus::Success;
    open(s);
    EXPECT_EQ(s, ServiceStatus::NotSignedIn);

    tv::Conditions::get().signedIn = true;
    tv::SavedGame game = open(s);
    ASSERT_EQ(s, ServiceStatus::Success);
    EXPECT_FALSE(game.exists);
    std::optional<ServiceStatus> committed;
    g.commitSavedGame(game, "{\"cointCount\":7}", 42.0, [&](ServiceStatus c) { committed = c; });
    EXPECT_EQ(committed, ServiceStatus::Success);
    // The 16 bytes are the length of {"cointCount":7}: ten letters, two quotes, two braces, the
    // colon and the digit.
    EXPECT_TRUE(tv::CallLog::contains("games.commit tovrel_save bytes=16 playedTime=42"));

    // Opened afresh, because the handle from before the commit still says that the save does not
    // exist.
    game = open(s);
    EXPECT_TRUE(game.exists);
    EXPECT_EQ(game.playedSeconds, 42.0);
    std::string bytes;
    g.readSavedGame(game, [&](ServiceStatus, std::string b) { bytes = std::move(b); });
    EXPECT_EQ(bytes, "{\"cointCount\":7}");

    // From here the network is down. bytes still holds the earlier text, so finding it empty
    // afterwards shows that the failed read delivered nothing.
    tv::Conditions::get().network = false;
    g.readSavedGame(game, [&](ServiceStatus r, std::string b) {
        s = r;
        bytes = std::move(b);
    });
    EXPECT_EQ(s, ServiceStatus::NetworkError);
    EXPECT_EQ(bytes, "");
    g.commitSavedGame(game, "lost", 50.0, [&](ServiceStatus c) { committed = c; });
    EXPECT_EQ(committed, ServiceStatus::NetworkError);
    tv::Conditions::get().network = true;
    // The refused commit carried 50 seconds, so reading 42 shows that none of it was kept.
    EXPECT_EQ(open(s).playedSeconds, 42.0) << "a failed commit leaves the saved game as it was";
}

TEST_F(ServicesTest, AVideoEndsAsSetAMomentAfterItIsShownAndEachRequestGetsItsOwnResult) {
    struct Case {
        bool ready;
        const char* result;
        VideoResult expected;
    };
    // The last row sets "finished" with no video ready and expects Failed: readiness outranks the
    // set result.
    const Case cases[] = {{true, "finished", VideoResult::Finished},
                          {true, "skipped", VideoResult::Skipped},
                          {true, "failed", VideoResult::Failed},
                          {false, "finished", VideoResult::Failed}};
    tv::World world;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.result) + (c.ready ? ", ready" : ", none ready"));
        tv::Conditions::get().adReady = c.ready;
        tv::Conditions::get().adResult = c.result;
        EXPECT_EQ(scripted.video->isReady("rewardedVideo"), c.ready);
        // A list rather than a single value, so that a callback called twice is caught by the size
        // check.
        std::vector<VideoResult> got;
        scripted.video->show("rewardedVideo", [&](VideoResult r) { got.push_back(r); });
        EXPECT_TRUE(got.empty()) << "the result comes after the video";
        // Sixty frames of a sixtieth make one second of game time, within which the result must
        // arrive. Without frames it would not come, as the check above shows.
        for (int i = 0; i < 60; ++i) world.frame(1.0 / 60);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], c.expected);
    }
    // Two requests in a row: each callback hears once, its own.
    tv::Conditions::get() = tv::Conditions{};
    int first = 0, second = 0;
    scripted.video->show("rewardedVideo", [&](VideoResult) { ++first; });
    tv::Conditions::get().adResult = "skipped";
    // Adds one only for a Skipped result, so the second request must hear the answer set just
    // before it was shown.
    scripted.video->show("rewardedVideo", [&](VideoResult r) { second += r == VideoResult::Skipped; });
    for (int i = 0; i < 60; ++i) world.frame(1.0 / 60);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(ServicesTest, RemoteSettingsAndNetworkAnswerFromTheConditions) {
    // With nothing set for the key, the caller's own default comes back.
    EXPECT_EQ(scripted.remote->getInt("EXITMETHOD", 1), 1);
    tv::Conditions::get().remote["EXITMETHOD"] = 2;
    EXPECT_EQ(scripted.remote->getInt("EXITMETHOD", 1), 2);
    EXPECT_EQ(scripted.remote->getInt("OTHER", 9), 9);
    EXPECT_TRUE(scripted.network->isReachable());
    tv::Conditions::get().network = false;
    EXPECT_FALSE(scripted.network->isReachable());
}

// Takes the desktop's answers, changes the conditions to disagree with them, and expects the same
// answers again.
TEST_F(ServicesTest, TheDesktopBackendsNeverReadTheAutomationsConditions) {
    tvtest::TempDir data;
    tv::desktop::DesktopServicesOptions o;
    o.dataDir = data.path();
    o.machine.systemMemoryMb = 4096;
    tv::Services desktop = tv::desktop::makeDesktopServices(o);
    // Gathers the answers into one list of ints so that two moments compare in one step; the
    // indexes used below follow this order, with 0 for signed in, 2 for network and 4 for system
    // memory.
    const auto answers = [&desktop] {
        const tv::DeviceInfo d = desktop.os->device();
        return std::vector<int>{desktop.games->isSignedIn(), desktop.video->isReady("rewardedVideo"),
                                desktop.network->isReachable(), desktop.remote->getInt("EXITMETHOD", 1),
                                d.systemMemoryMb, d.graphicsMemoryMb, d.supportsShadows};
    };
    const std::vector<int> before = answers();
    EXPECT_EQ(before[1], 0) << "no ad network on a desktop: no video is ever ready";
    EXPECT_EQ(before[4], 4096) << "the machine's device";
    tv::Conditions& c = tv::Conditions::get();
    // Set to the opposite of what the desktop said, as is the network below, so that a backend
    // reading the conditions could not agree by chance.
    c.signedIn = !before[0];
    c.adReady = true;
    c.network = !before[2];
    c.remote["EXITMETHOD"] = 2;
    c.systemMemoryMb = 1024;
    c.graphicsMemoryMb = 128;
    c.shadows = false;
    EXPECT_EQ(answers(), before);
    // Stays 9 unless the callback runs before show returns; no frames are run here, unlike with
    // the scripted video.
    int result = 9;
    desktop.video->show("rewardedVideo", [&](VideoResult r) { result = static_cast<int>(r); });
    EXPECT_EQ(result, static_cast<int>(VideoResult::Failed)) << "a video asked for fails at once";
}

TEST_F(ServicesTest, TheScriptedDeviceIsTheMachinesWhereTheScriptDidNotSetIt) {
    tv::DeviceInfo machine;
    machine.systemMemoryMb = 4096;
    machine.graphicsMemoryMb = 256;
    tv::Services s = tv::makeScriptedServices(machine);
    EXPECT_EQ(s.os->device().systemMemoryMb, 4096);
    // Changed after the services were made, so device() has to look at the conditions when asked.
    // Graphics memory goes from the machine's 256 to 1500, while system memory, not set by the
    // script, stays 4096.
    tv::Conditions::get().graphicsMemoryMb = 1500;
    tv::Conditions::get().shadows = false;
    const tv::DeviceInfo d = s.os->device();
    EXPECT_EQ(d.systemMemoryMb, 4096);
    EXPECT_EQ(d.graphicsMemoryMb, 1500);
    EXPECT_FALSE(d.supportsShadows);
}

TEST_F(ServicesTest, TheServicesInUseAreTheInstalledOnesAndAskingWithNoneIsAnError) {
    EXPECT_THROW(tv::services(), std::logic_error);
    tv::installServices(&scripted);
    // Comparing addresses shows that the installed object itself is handed out, not a copy, so it
    // must outlive its use.
    EXPECT_EQ(&tv::services(), &scripted);
    tv::Conditions::get().signedIn = true;
    EXPECT_TRUE(tv::services().games->isSignedIn());
    // Must be undone before the test ends: scripted dies with the fixture, and the pointer would
    // be left dangling for whoever asks next.
    tv::installServices(nullptr);
    EXPECT_THROW(tv::services(), std::logic_error);
}

}  // namespace
