// The daily-challenge list in a running game (row layout from the record, the countdown and its unlock,
// broken records) and the countdown's arithmetic on its own.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <unistd.h>

#include "app/Game.h"
#include "challenges/DailyChallengeScreenManager.h"
#include "data/Enums.h"
#include "screens/MenuScript.h"
#include "data/TimeManager.h"
#include "data/UserDataManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/WallClock.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "screens/CanvasManager.h"

namespace {

using Countdown = DailyChallengeScreenManager::Countdown;

// The wait is over when what is left is zero or less, and only then; the countdown rounds up to whole
// seconds and shows the days. The cases name how the clock was moved where they come from.
TEST(DailyChallengeCountdown, OpensOnlyWhenNothingIsLeftAndRoundsUp) {
    // A NaN compares false with everything, so a test for "zero or less" alone would leave its row
    // waiting for ever. The last case of the table requires it to count as run out.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double remaining;
        const char* text;
        bool runOut;
    } cases[] = {
        {86398.5, "TIME REMAINING: 23:59:59", false},
        {7 * 3600 + 5 * 60 + 9, "TIME REMAINING: 07:05:09", false},
        // The list shown in the same millisecond as the completion: a whole day left, not a day early.
        {86400, "TIME REMAINING: 1d 00:00:00", false},
        {86399.9996, "TIME REMAINING: 1d 00:00:00", false},
        {86400.0004, "TIME REMAINING: 1d 00:00:01", false},
        // 600 s left and the clock moved back 86 390 s: 589 s later a day and a second are still left.
        {600 + 86390 - 589, "TIME REMAINING: 1d 00:00:01", false},
        // A 2 h wait with the clock moved back 23 h, an hour later.
        {2 * 3600 + 23 * 3600 - 3600, "TIME REMAINING: 1d 00:00:00", false},
        {26 * 3600, "TIME REMAINING: 1d 02:00:00", false},
        {2 * 86400 + 3 * 3600 + 4 * 60 + 5, "TIME REMAINING: 2d 03:04:05", false},
        // The last second: never 00:00:00 while time is left.
        {0.9995, "TIME REMAINING: 00:00:01", false},
        {0.0004, "TIME REMAINING: 00:00:01", false},
        {59.9999, "TIME REMAINING: 00:01:00", false},
        {60, "TIME REMAINING: 00:01:00", false},
        {0, "TIME REMAINING: 00:00:00", true},
        {-0.0004, "TIME REMAINING: 00:00:00", true},
        {-5.2, "TIME REMAINING: 00:00:00", true},
        {-86400, "TIME REMAINING: 00:00:00", true},
        {nan, "TIME REMAINING: 00:00:00", true},
    };
    // The text and the end of the wait are checked apart, since rounding up must not decide the
    // end: 0.0004 s still reads 00:00:01 and is not over, while -0.0004 s reads 00:00:00 and is.
    for (const Case& c : cases) {
        const Countdown d = DailyChallengeScreenManager::countdownOf(c.remaining);
        // The seconds are rounded up before they are split, so the carry reaches the days: 86398.5
        // becomes 86399 and reads 23:59:59, while 86399.9996 becomes 86400 and reads 1d 00:00:00.
        // The day part is left out while it is zero.
        EXPECT_EQ(DailyChallengeScreenManager::countdownText(d), c.text) << c.remaining;
        EXPECT_EQ(d.runOut(), c.runOut) << c.remaining;
    }
}

TEST(DailyChallengeCountdown, TimesBeyondAnyClockStayInTheirRanges) {
    // 1e300 and infinity fit no integer type, and 9.3e15 s is about 1.08e11 days, more than a
    // 32-bit int holds. Converting a double to an integer that cannot hold it is undefined in C++,
    // so such values have to be limited first.
    for (double r : {1e300, -1e300, std::numeric_limits<double>::infinity(), 9.3e15, -9.3e15}) {
        const Countdown d = DailyChallengeScreenManager::countdownOf(r);
        EXPECT_LE(std::abs(d.hours), 23) << r;
        EXPECT_LE(std::abs(d.minutes), 59) << r;
        EXPECT_LE(std::abs(d.seconds), 59) << r;
        // Only the sign decides here: a huge positive wait is still a wait, and a huge negative
        // one is over.
        EXPECT_EQ(d.runOut(), r < 0) << r;
    }
}

// Each test gets its own game on an empty data folder, with the clock's offset cleared. The usual
// order is set() for the record, open() to lay the list out from it, then row(), status(),
// pressable() and shown() to read the result. A change made with set() after open() needs another
// open() to be laid out.
class DailyChallengeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("tovrel-dc-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // The clock's offset is shared by the whole process, so one left by an earlier test would
        // shift this game's unlock times. It is cleared before the game is made and again in
        // TearDown.
        tv::WallClock::reset();
        game = std::make_unique<Game>(dir, Game::Backends::Scripted);
        // Sixty frames let the start-up finish; the menu and the canvas looked up below must exist
        // by then.
        run(1.0);
        ASSERT_NE(MenuScript::instance(), nullptr);
        ASSERT_NE(GameState::current().screens.DailyChallengeCanvas, nullptr);
        screen = GameState::current().screens.DailyChallengeCanvas->getComponent<DailyChallengeScreenManager>();
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override {
        // The game goes before its folder, so nothing of it is still using the files when they are
        // removed.
        game.reset();
        tv::WallClock::reset();
        std::filesystem::remove_all(dir);
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not
        // lose one: run(0.1) plays 6 frames and run(0.5) plays 30. Frames do not move the wall
        // clock; tests that need time to pass call addOffset().
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) game->frame(1.0 / 60);
    }
    // Looked up at each call and not kept, because a test may replace the game and its record with
    // it.
    UserDataManager& record() { return *GameState::current().records.SaveMGR; }
    // Challenges count from 1 and the array from 0. All three fields are written each time, so
    // leaving out an argument clears what an earlier case had put there.
    void set(int challenge, int status, double unlockTime = 0, int stars = 0) {
        DailyChallengeData& c = record().challengeData[static_cast<size_t>(challenge - 1)];
        c.challengestatus = status;
        c.unlockTime = unlockTime;
        c.starcount = stars;
    }
    void open() {
        // Hiding first makes the click a fresh opening even when the list is already on screen, as
        // it is when a test opens it twice. The frame after the click lets the list update once
        // before it is read.
        CanvasManager::hideCanvas(canvasList::DailyChallengeCanvas);
        MenuScript::instance()->onDailyChallengeClicked();
        game->frame(1.0 / 60);
    }
    // Rows are found by their object name, which is the challenge number. status(), pressable()
    // and shown() use the result unchecked, so n must be a row that exists, 1 to 10 here.
    tv::GameObject* row(int n) { return screen->contentOBJ->findChild(std::to_string(n)); }
    std::string status(int n) { return row(n)->findChild("Status")->getComponent<tv::Text>()->text; }
    bool pressable(int n) { return row(n)->getComponent<tv::Button>()->interactable; }
    bool shown(int n) { return row(n)->activeSelf(); }
    // Unlock times are points on this clock, so tests write them as now() plus the wait.
    double now() const { return TimeManager::getCurrentTimeInSeconds(); }
    // A key that was never stored reads as an empty string, which lets a test check that nothing
    // has been saved yet.
    std::string stored() { return tv::PreferenceStore::instance().storedString("JSON_DATA").value_or(""); }

    std::filesystem::path dir;
    std::unique_ptr<Game> game;
    // Belongs to the game's canvas and is valid only as long as that game: after game.reset() it
    // must not be used.
    DailyChallengeScreenManager* screen = nullptr;
};

TEST_F(DailyChallengeScreenTest, RowsFollowTheRecord) {
    using CS = ChallengeStatus::Value;
    const CS L = ChallengeStatus::Locked, W = ChallengeStatus::WaitingForTime, U = ChallengeStatus::Unlocked,
             C = ChallengeStatus::Completed;
    // 'R' ready, 'W' counting down, 'w' waiting without the countdown, 'C' completed, 'P' complete previous, '-' hidden.
    struct Case {
        const char* name;
        std::vector<CS> statuses;
        const char* rows;
    } cases[] = {
        {"new record", {U, L, L, L, L, L, L, L, L, L}, "RP--------"},
        {"day 1 done, day 2 waiting", {C, W, L, L, L, L, L, L, L, L}, "CW--------"},
        {"day 2 open", {C, U, L, L, L, L, L, L, L, L}, "CRP-------"},
        {"two waiting", {C, W, W, L, L, L, L, L, L, L}, "CwW-------"},
        {"all done", {C, C, C, C, C, C, C, C, C, C}, "CCCCCCCCCC"},
        {"a gap of locked days", {C, L, C, L, L, L, L, L, L, L}, "CPC-------"},
        {"waiting before a playable one: the hide flag stays on", {W, U, L, L, L, L, L, L, L, L}, "WR--------"},
    };
    for (const Case& c : cases) {
        // Row n would open n hours from now, so no wait runs out during the test. Rows that are
        // not waiting get a time and two stars as well, which must not change how they look.
        for (int n = 1; n <= 10; ++n) set(n, c.statuses[static_cast<size_t>(n - 1)], now() + 3600 * n, 2);
        open();
        std::string got;
        for (int n = 1; n <= 10; ++n) {
            const std::string s = status(n);
            // Hidden rows are sorted out first, because their text does not matter. For the others
            // the text and the button must agree: "READY TO PLAY" on a row that cannot be pressed
            // gives '?', which matches no expected string.
            if (!shown(n)) got += '-';
            else if (s == "READY TO PLAY") got += pressable(n) ? 'R' : '?';
            else if (s == "COMPLETED") got += pressable(n) ? 'C' : '?';
            else if (s == "COMPLETE PREVIOUS LEVEL") got += pressable(n) ? '?' : 'P';
            else if (s.rfind("TIME REMAINING: ", 0) == 0) got += pressable(n) ? '?' : 'W';
            else if (s.empty()) got += pressable(n) ? '?' : 'w';
            else got += '?';
        }
        EXPECT_EQ(got, c.rows) << c.name;
    }
}

TEST_F(DailyChallengeScreenTest, ACompletedRowShowsItsStampStarsAndPicture) {
    set(1, ChallengeStatus::Completed, 0, 2);
    set(2, ChallengeStatus::Unlocked);
    open();
    tv::GameObject* statusObj = row(1)->findChild("Status");
    auto* text = statusObj->getComponent<tv::Text>();
    EXPECT_EQ(text->fontSize, 20);
    EXPECT_EQ(text->color, glm::vec4(1, 0, 0, 1));
    EXPECT_NEAR(statusObj->getComponent<tv::RectTransform>()->anchoredPosition.y, 10.2f, 1e-4);
    EXPECT_NEAR(statusObj->transform().localEulerAngles().z, 3.6f, 1e-3);
    auto* img = row(1)->findChild("StatusIMG")->getComponent<tv::Image>();
    ASSERT_NE(img->sprite, nullptr);
    EXPECT_EQ(img->sprite->path, "Images/UI/DC_Completed");
    auto* stars = row(1)->findChild("Stars")->getComponent<tv::Image>();
    ASSERT_NE(stars->sprite, nullptr);
    EXPECT_EQ(stars->sprite->path, "Images/UI/rating_2");
    // The playable row keeps the template's look.
    auto* plain = row(2)->findChild("Status")->getComponent<tv::Text>();
    EXPECT_EQ(plain->fontSize, 10);
    EXPECT_EQ(row(2)->findChild("Status")->getComponent<tv::RectTransform>()->anchoredPosition.y, 0.0f);
}

// Follows one wait from its countdown to the saved unlock, then checks that a closed list leaves
// the record alone.
TEST_F(DailyChallengeScreenTest, TheCountdownUnlocksSavesAndLaysOutAgain) {
    set(1, ChallengeStatus::Completed, 0, 3);
    set(2, ChallengeStatus::WaitingForTime, now() + 2.9);
    open();
    EXPECT_EQ(screen->currWaitingTimeID, 2);
    // Real time runs on under the clock's offset: on a loaded machine opening the list may take a while.
    const std::string shown = status(2);
    EXPECT_TRUE(shown == "TIME REMAINING: 00:00:03" || shown == "TIME REMAINING: 00:00:02") << shown;
    EXPECT_EQ(stored(), "");  // nothing worth keeping yet
    // 3 s is more than the 2.9 s left, so the next single frame must find the wait over, unlock
    // the day, save it and lay the list out again.
    tv::WallClock::addOffset(3);
    game->frame(1.0 / 60);
    EXPECT_EQ(status(2), "READY TO PLAY");
    EXPECT_TRUE(pressable(2));
    EXPECT_EQ(record().getDCLevelStatus(2), ChallengeStatus::Unlocked);
    // The stored number counts from 0, so day 2 is challengeno 1; status 2 is Unlocked.
    EXPECT_NE(stored().find("\"challengeno\":1,\"challengestatus\":2"), std::string::npos);
    // Zero means that no row is counting down.
    EXPECT_EQ(screen->currWaitingTimeID, 0);
    EXPECT_EQ(status(3), "COMPLETE PREVIOUS LEVEL");
    // The countdown runs only while the list is open.
    set(3, ChallengeStatus::WaitingForTime, now() + 1);
    open();
    CanvasManager::hideCanvas(canvasList::DailyChallengeCanvas);
    tv::WallClock::addOffset(5);
    run(0.5);
    EXPECT_EQ(record().getDCLevelStatus(3), ChallengeStatus::WaitingForTime);
}

TEST_F(DailyChallengeScreenTest, ACountdownOfALayoutThatNoLongerHoldsIsDropped) {
    // A restored record may replace the one the list was laid out from; a stale countdown must not reopen
    // a challenge that is completed by now.
    set(1, ChallengeStatus::Completed);
    set(2, ChallengeStatus::WaitingForTime, now() + 60);
    open();
    set(2, ChallengeStatus::Completed, 0, 3);
    set(3, ChallengeStatus::Unlocked);
    open();
    // Past the 60 s of the first layout, so a countdown kept from it would fire in the next frame
    // and set day 2 back to Unlocked.
    tv::WallClock::addOffset(120);
    game->frame(1.0 / 60);
    EXPECT_EQ(record().getDCLevelStatus(2), ChallengeStatus::Completed);
    EXPECT_EQ(status(2), "COMPLETED");
}

TEST_F(DailyChallengeScreenTest, BrokenEntriesKeepTheListWorkingWithALogLine) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        int status;
        // Added to now() below: NaN and infinity stay what they are, and beside 1e300 the current
        // time is lost in rounding.
        double unlockIn;  // from now; NaN and infinities as they stand
        int recordAfter;  // the status it has after a frame
        const char* logs;
    } cases[] = {
        {"a status that is none of the four", 7, 0, 7, "none of the four"},
        {"a negative status", -1, 0, -1, "none of the four"},
        {"an unlock time that is not a number", ChallengeStatus::WaitingForTime,
         std::numeric_limits<double>::quiet_NaN(), ChallengeStatus::Unlocked, "no time"},
        {"an unlock time at infinity", ChallengeStatus::WaitingForTime, inf, ChallengeStatus::Unlocked, "no time"},
        {"an unlock time far back", ChallengeStatus::WaitingForTime, -1e300, ChallengeStatus::Unlocked, "a year ago"},
        {"an unlock time far ahead", ChallengeStatus::WaitingForTime, 1e300, ChallengeStatus::WaitingForTime,
         "a year from now"},
    };
    for (const Case& c : cases) {
        for (int n = 1; n <= 10; ++n) set(n, ChallengeStatus::Locked);
        set(1, ChallengeStatus::Completed, 0, 1);
        set(2, c.status, now() + c.unlockIn);
        // Made before the list opens, so lines logged during the layout are caught too, and anew
        // for each case, so that one case's line cannot satisfy the next.
        tv::LogCapture log;
        open();
        run(0.1);
        EXPECT_EQ(record().getDCLevelStatus(2), c.recordAfter) << c.name;
        EXPECT_TRUE(log.contains(c.logs)) << c.name;
        EXPECT_EQ(status(1), "COMPLETED") << c.name;
        EXPECT_FALSE(shown(4)) << c.name;
        MenuScript::instance()->gotoMainMenu();
    }
}

TEST_F(DailyChallengeScreenTest, PressingARowStartsItsChallenge) {
    for (int n = 1; n <= 3; ++n) set(n, ChallengeStatus::Completed, 0, 1);
    set(4, ChallengeStatus::Unlocked);
    open();
    // onDCLevelClicked() takes no argument: the pressed row reaches it as the event system's
    // selected object, so it has to be selected first.
    GameState::current().objects.eventSystem->setSelectedGameObject(row(4));
    MenuScript::instance()->onDCLevelClicked();
    EXPECT_TRUE(GameState::current().session.isPlayingDailyChallenge);
    EXPECT_EQ(GameState::current().session.currentLevelNumber, 4);
    EXPECT_EQ(GameState::current().session.nextLevelNumber, 5);
    // The click only leads to the loading screen; the scene DC_4 is there after the frames run
    // below.
    EXPECT_EQ(GameState::current().session.currentScreen, ScreenList::LoadingScreen);
    EXPECT_FALSE(CanvasManager::isCanvasActive(canvasList::DailyChallengeCanvas));
    run(0.5);
    EXPECT_EQ(game->world().activeScene(), "DC_4");
    EXPECT_EQ(GameState::current().session.currentScreen, ScreenList::GameScreen);
}

TEST_F(DailyChallengeScreenTest, TheLastDayOpensWhenTheOneBeforeIsDoneAsTheListIsMade) {
    // The repair is made when the screen is created, at start-up.
    for (int n = 1; n <= 9; ++n) set(n, ChallengeStatus::Completed, 0, 2);
    set(10, ChallengeStatus::Locked);
    record().SaveData();
    // Needed before the assignment, which would build the new game first and only then destroy the
    // old one, leaving two games on one folder.
    game.reset();
    game = std::make_unique<Game>(dir, Game::Backends::Scripted);
    run(1.0);
    EXPECT_EQ(GameState::current().records.SaveMGR->getDCLevelStatus(10), ChallengeStatus::Unlocked);
}

}  // namespace
