// Reminders through the desktop's notification service, on a private session bus with a stand-in
// daemon that owns org.freedesktop.Notifications and reports every call it receives.
#include "platform/desktop/DesktopNotifications.h"

#include <gtest/gtest.h>

#include <set>

#include "TestProcess.h"
#include "platform/Log.h"

namespace {

class PrivateBus : public ::testing::Test {
protected:
    void SetUp() override {
        if (!tvtest::programOnPath("dbus-daemon"))
            GTEST_SKIP() << "dbus-daemon is not installed (Debian package dbus): the notifications are not tested here";
        address = "unix:path=" + (dir.path() / "bus").string();
        bus = std::make_unique<tvtest::TestProcess>(std::vector<std::string>{
            "dbus-daemon", "--config-file=/usr/share/dbus-1/session.conf", "--nofork", "--address=" + address,
            "--print-address=1"});
        // The bus prints its address once it is up, so waiting for that line keeps the daemon from
        // connecting too early.
        ASSERT_TRUE(bus->readLine(10)) << "the private bus did not start";
        daemon = std::make_unique<tvtest::TestProcess>(std::vector<std::string>{TOVREL_FAKE_NOTIFYD, address});
        auto ready = daemon->readLine(10);
        // Reminders sent before the daemon owns the service name could be lost, so the test waits
        // for its ready line.
        ASSERT_TRUE(ready && *ready == "ready") << "the stand-in notification daemon did not start";
    }
    void TearDown() override {
        // The daemon is a client of the bus, so it goes first.
        daemon.reset();
        bus.reset();
    }
    tvtest::TempDir dir;
    std::string address;
    std::unique_ptr<tvtest::TestProcess> bus, daemon;
};

TEST_F(PrivateBus, RemindersArriveAtTheirTimesAndAResumeWithdrawsThem) {
    tv::desktop::DesktopNotificationsOptions o;
    o.busAddress = address;
    tv::desktop::DesktopNotifications n(o);
    ASSERT_TRUE(n.available());

    const auto start = std::chrono::steady_clock::now();
    // Scheduled as 0.6, 0.2 and 60 seconds, so the order of arrival shows that the due time
    // decides, not the order of the calls.
    n.schedule("Get 3 Stars!", "Complete New Levels And Try To Get 3 Stars.", 0.6);
    n.schedule("DailyChallenge Unlocked",
               "New Daily Challenge Is Waiting For You.\n Can You Park The Car In This Challenge?", 0.2);
    n.schedule("Can You Park?", "Perfect The Art Of Parking By Playing Now!", 60);

    auto first = daemon->readLine(5);
    ASSERT_TRUE(first);
    const double firstAt = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A report holds the id, application, title and body. The line break in the body arrives as a
    // backslash and n, so one call stays on one line.
    EXPECT_EQ(*first,
              "notify 1 Tovrel|DailyChallenge Unlocked|New Daily Challenge Is Waiting For You.\\n Can You Park The Car "
              "In This Challenge?");
    EXPECT_GE(firstAt, 0.2) << "a reminder never comes early";
    auto second = daemon->readLine(5);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, "notify 2 Tovrel|Get 3 Stars!|Complete New Levels And Try To Get 3 Stars.");
    // Only the 60-second reminder is left; the shown ones no longer count as pending.
    EXPECT_EQ(n.pending(), 1u);

    // The game comes back: the two shown are closed, the one still waiting never comes.
    n.cancelAll();
    // A set, because the order in which the two are closed does not matter.
    std::set<std::string> closed;
    for (int i = 0; i < 2; ++i)
        if (auto line = daemon->readLine(5)) closed.insert(*line);
    EXPECT_EQ(closed, (std::set<std::string>{"close 1", "close 2"}));
    EXPECT_EQ(n.pending(), 0u);
    EXPECT_FALSE(daemon->readLine(0.5)) << "nothing else reaches the daemon";

    // A pause after the resume schedules afresh.
    n.schedule("Show Your Skills!", "New Level Awaits You To Show Your Skills.", 0);
    auto again = daemon->readLine(5);
    ASSERT_TRUE(again);
    // The id goes on from 2 to 3 after the cancel. rfind with position 0 tests for a prefix, so
    // the body is not compared.
    EXPECT_EQ(again->rfind("notify 3 Tovrel|Show Your Skills!", 0), 0u) << *again;
}

TEST_F(PrivateBus, TheGameGoesOnWhenNoDaemonAnswers) {
    daemon.reset();
    tv::LogCapture log;
    tv::desktop::DesktopNotificationsOptions o;
    o.busAddress = address;
    tv::desktop::DesktopNotifications n(o);
    n.schedule("Can You Park?", "Perfect The Art Of Parking By Playing Now!", 0);
    // The bus answers when it gives up on the missing service: at once, or once a daemon it tried to start
    // for the desktop (DISPLAY set) did not come. Waited for, not guessed.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!n.hasProblems() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(n.hasProblems()) << "the failed reminder was never reported";
    n.schedule("Can You Park?", "again", 100);  // the next call from the game says what went wrong
    EXPECT_TRUE(log.contains("the notification service did not show a reminder"));
    n.cancelAll();
}

// Three calls follow the failed connection, yet the log must name the missing bus just once.
TEST(NoSessionBus, LogsOnceAndEveryCallDoesNothing) {
    tv::LogCapture log;
    tv::desktop::DesktopNotificationsOptions o;
    o.busAddress = "unix:path=/nonexistent/tovrel-bus";
    tv::desktop::DesktopNotifications n(o);
    EXPECT_FALSE(n.available());
    n.schedule("Can You Park?", "Perfect The Art Of Parking By Playing Now!", 0);
    n.cancelAll();
    EXPECT_EQ(n.pending(), 0u);
    int said = 0;
    // Each matching line adds 1, because the comparison converts to an int.
    for (const std::string& l : log.lines) said += l.find("no session bus") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace
