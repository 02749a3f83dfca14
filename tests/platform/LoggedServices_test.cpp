// The logged services: every call the game makes is one line of the call log, in the words the
// automation's `expect called` reads, and reaches the wrapped backend unchanged; the backends write no
// line of their own.
#include "platform/services/LoggedServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/CallLog.h"
#include "platform/Conditions.h"
#include "desktop/TestProcess.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/services/GamesScreensSource.h"

namespace {

// Backends that only note what reached them.
using Heard = std::vector<std::string>;

// Each override turns the arguments it was given into one string and appends it to the shared
// list, so a call that is dropped, repeated or altered on its way shows up as different text. It
// does not implement GamesScreensSource, which makes it the case of a service without screens in
// the pass-through test.
class EchoGames : public tv::GamesService {
public:
    // Keeps a reference, so the list has to outlive the backend that writes into it.
    explicit EchoGames(Heard& heard) : heard_(heard) {}
    // Answers isSignedIn() and both callbacks below; public so that the table test can switch it
    // before each case.
    bool signedIn = false;
    bool isSignedIn() const override { return signedIn; }
    // Answers before it returns, and accepts an empty callback because the table passes nullptr.
    void signIn(std::function<void(bool)> done) override {
        heard_.push_back("signIn");
        if (done) done(signedIn);
    }
    void unlockAchievement(std::string_view id) override { heard_.push_back("unlock " + std::string(id)); }
    void submitScore(std::string_view board, int64_t score, std::function<void(bool)> done) override {
        heard_.push_back("score " + std::string(board) + " " + std::to_string(score));
        if (done) done(signedIn);
    }
    void showAchievements() override { heard_.push_back("achievements"); }
    void showLeaderboard(std::string_view board) override { heard_.push_back("leaderboard " + std::string(board)); }
    // The callback is dropped unanswered here and in the three saved-game calls below; only the
    // arguments are of interest.
    void openSavedGame(const std::string& name, std::function<void(tv::ServiceStatus, tv::SavedGame)>) override {
        heard_.push_back("open " + name);
    }
    void readSavedGame(const tv::SavedGame& g, std::function<void(tv::ServiceStatus, std::string)>) override {
        heard_.push_back("read " + g.name);
    }
    // The cast cuts the fraction off: 42.7 seconds played is heard as 42.
    void commitSavedGame(const tv::SavedGame& g, std::string bytes, double played,
                         std::function<void(tv::ServiceStatus)>) override {
        heard_.push_back("commit " + g.name + " " + bytes + " " + std::to_string(static_cast<int>(played)));
    }
    // The flag is written out as a word, so one passed on inverted would turn "these" into
    // "stored" and fail the case.
    void settleSavedGame(const tv::SavedGame& g, std::string bytes, double, bool keepThese,
                         std::function<void(tv::ServiceStatus)>) override {
        heard_.push_back("settle " + g.name + " " + bytes + (keepThese ? " these" : " stored"));
    }

protected:
    // Protected rather than private so that the variant with screens notes its calls in the same
    // list, in the same order.
    Heard& heard_;
};

// Reachable through both interfaces: a dynamic_cast from the GamesService pointer to
// GamesScreensSource succeeds on this class and gives null on plain EchoGames.
class EchoGamesWithScreens final : public EchoGames, public tv::GamesScreensSource {
public:
    using EchoGames::EchoGames;
    // Hands back exactly one row with the id "a", which the pass-through test looks for on the far
    // side of the wrapper.
    void loadAchievements(std::function<void(std::vector<tv::AchievementUnlock>)> done) override {
        heard_.push_back("loadAchievements");
        if (done) done({{"a", 1}});
    }
    void loadLeaderboard(std::function<void(std::vector<tv::RankEntry>)>) override { heard_.push_back("loadLeaderboard"); }
    void answerSignIn(bool accepted) override { heard_.push_back(accepted ? "answer yes" : "answer no"); }
    // Notes the password on purpose: the backend must still receive it although the log line
    // leaves it out. With an empty password the text ends in a space, as in "signInAs folder ".
    void signInAs(const tv::SignInChoice& c, std::function<void(bool, std::string)>) override {
        heard_.push_back("signInAs " + c.kind + " " + c.password);
    }
};

class EchoVideo final : public tv::RewardedVideo {
public:
    explicit EchoVideo(Heard& heard) : heard_(heard) {}
    bool isReady(std::string_view p) override {
        heard_.push_back("ready " + std::string(p));
        return true;
    }
    void show(std::string_view p, std::function<void(tv::VideoResult)>) override { heard_.push_back("show " + std::string(p)); }

private:
    Heard& heard_;
};

// Notes just the channel's id or the reminder's title. The remaining fields, such as the text and
// the delay, are checked through the expected log line instead.
class EchoNotifications final : public tv::Notifications {
public:
    explicit EchoNotifications(Heard& heard) : heard_(heard) {}
    void registerChannel(const tv::NotificationChannel& c) override { heard_.push_back("channel " + c.id); }
    void schedule(const tv::Notification& n) override { heard_.push_back("schedule " + n.title); }
    void clearDisplayed() override { heard_.push_back("clearDisplayed"); }
    void cancelAll() override { heard_.push_back("cancelAll"); }

private:
    Heard& heard_;
};

class EchoAnalytics final : public tv::AnalyticsService {
public:
    explicit EchoAnalytics(Heard& heard) : heard_(heard) {}
    // Notes the number of parameters and not their contents: two parameters give "event
    // RateItAlert 2".
    void customEvent(const std::string& name, const Params& p) override {
        heard_.push_back("event " + name + " " + std::to_string(p.size()));
    }

private:
    Heard& heard_;
};

class EchoOs final : public tv::KeptOs {
public:
    explicit EchoOs(Heard& heard) : heard_(heard) {}
    // Passes the rate on to KeptOs after noting it; the other overrides here replace the base
    // behaviour altogether.
    void setTargetFrameRate(int fps) override {
        heard_.push_back("fps " + std::to_string(fps));
        KeptOs::setTargetFrameRate(fps);
    }
    void setQualityLevel(int level) override { heard_.push_back("quality " + std::to_string(level)); }
    tv::DeviceInfo device() const override { return {}; }
    void openUrl(std::string_view url) override { heard_.push_back("open " + std::string(url)); }
    void quit() override { heard_.push_back("quit"); }
    void moveTaskToBack() override { heard_.push_back("back"); }

private:
    Heard& heard_;
};

// SetUp fills a Services with echo backends that share one list and wraps the whole set with
// logCalls. A test then calls through `logged` and compares two records: the call log, for what
// the wrapper wrote, and `heard`, for what came out on the other side.
class LoggedServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The call log is reached through static functions and so is shared by the tests of the
        // process; clearing it keeps lines of an earlier test out of this one.
        tv::CallLog::setRecording(true);
        tv::CallLog::clear();
        tv::Services inner;
        auto games = std::make_unique<EchoGamesWithScreens>(heard);
        // Taken before the move below, after which `games` is null. The object itself stays where
        // it is, so the pointer remains good while the wrapped services own it.
        echo = games.get();
        inner.games = std::move(games);
        inner.video = std::make_unique<EchoVideo>(heard);
        inner.notifications = std::make_unique<EchoNotifications>(heard);
        inner.analytics = std::make_unique<EchoAnalytics>(heard);
        inner.os = std::make_unique<EchoOs>(heard);
        logged = tv::logCalls(std::move(inner));
    }
    void TearDown() override { tv::CallLog::setRecording(false); }
    // Declared before `logged` so that it is destroyed after it: the backends inside hold
    // references to this list.
    Heard heard;
    // Not owned; lets a test set the sign-in state and reach the callbacks installed on the
    // wrapped service.
    EchoGamesWithScreens* echo = nullptr;
    tv::Services logged;
};

TEST_F(LoggedServicesTest, EachCallIsOneLineAndReachesTheWrappedServiceUnchanged) {
    struct Case {
        const char* what;
        bool signedIn;
        std::function<void(tv::Services&)> call;
        std::vector<std::string> lines;  // none: the call is not one the game makes of the service
        // The single entry the backend must note. It is required even where `lines` is empty,
        // since leaving a call out of the log must not stop it from being passed on.
        std::string heard;
    };
    const tv::SavedGame save{"tovrel_save", true, 0, 0};
    // Casts the wrapper and not the echo, so the cases also need the wrapper to implement
    // GamesScreensSource. The result is used without a null check.
    auto screens = [](tv::Services& s) { return dynamic_cast<tv::GamesScreensSource*>(s.games.get()); };
    // Achievements and scores come in pairs: signed in they write a line, signed out they write
    // none, and the backend hears both. In the commit case the line gives the size and not the
    // contents: {"a":1} is seven characters, hence bytes=7, and 42.7 seconds appear as 42.
    const Case cases[] = {
        {"sign-in", false, [](tv::Services& s) { s.games->signIn(nullptr); }, {"games.sign-in"}, "signIn"},
        {"achievement signed in", true, [](tv::Services& s) { s.games->unlockAchievement("achievement_50stars"); },
         {"games.achievement achievement_50stars"}, "unlock achievement_50stars"},
        {"achievement signed out", false, [](tv::Services& s) { s.games->unlockAchievement("achievement_50stars"); },
         {}, "unlock achievement_50stars"},
        {"score signed in", true, [](tv::Services& s) { s.games->submitScore("stars", 114, nullptr); },
         {"games.score 114"}, "score stars 114"},
        {"score signed out", false, [](tv::Services& s) { s.games->submitScore("stars", 114, nullptr); }, {},
         "score stars 114"},
        {"achievements screen", false, [](tv::Services& s) { s.games->showAchievements(); },
         {"games.show achievements"}, "achievements"},
        {"leaderboard screen", false, [](tv::Services& s) { s.games->showLeaderboard("stars"); },
         {"games.show leaderboard"}, "leaderboard stars"},
        {"open", true, [](tv::Services& s) { s.games->openSavedGame("tovrel_save", nullptr); },
         {"games.open tovrel_save"}, "open tovrel_save"},
        {"read", true, [save](tv::Services& s) { s.games->readSavedGame(save, nullptr); }, {"games.read tovrel_save"},
         "read tovrel_save"},
        {"commit", true, [save](tv::Services& s) { s.games->commitSavedGame(save, "{\"a\":1}", 42.7, nullptr); },
         {"games.commit tovrel_save bytes=7 playedTime=42"}, "commit tovrel_save {\"a\":1} 42"},
        {"settle keeping these", true,
         [save](tv::Services& s) { s.games->settleSavedGame(save, "x", 1, true, nullptr); },
         {"games.settle tovrel_save keep-these"}, "settle tovrel_save x these"},
        {"settle keeping the stored", true,
         [save](tv::Services& s) { s.games->settleSavedGame(save, "x", 1, false, nullptr); },
         {"games.settle tovrel_save keep-stored"}, "settle tovrel_save x stored"},
        {"dialog declined", false, [screens](tv::Services& s) { screens(s)->answerSignIn(false); },
         {"games.sign-in-answer no"}, "answer no"},
        {"typed server, password kept out", false,
         [screens](tv::Services& s) {
             // The last field is the password: it is expected in what the backend hears and is
             // absent from the expected line, which does carry the profile, the kind, the address
             // and the user.
             screens(s)->signInAs({"Anna", "webdav", "", "https://dav.example.org", "anna", "secret"}, nullptr);
         },
         {"games.sign-in-answer yes webdav profile=Anna url=https://dav.example.org user=anna"}, "signInAs webdav secret"},
        {"typed folder", false,
         [screens](tv::Services& s) { screens(s)->signInAs({"Anna", "folder", "/home/anna/Sync", "", "", ""}, nullptr); },
         {"games.sign-in-answer yes folder profile=Anna folder=/home/anna/Sync"}, "signInAs folder "},
        {"leaderboard rows", true, [screens](tv::Services& s) { screens(s)->loadLeaderboard(nullptr); }, {},
         "loadLeaderboard"},
        {"video ready", false, [](tv::Services& s) { s.video->isReady("rewardedVideo"); }, {"ads.ready rewardedVideo"},
         "ready rewardedVideo"},
        {"video shown", false, [](tv::Services& s) { s.video->show("rewardedVideo", nullptr); }, {"ads.show rewardedVideo"},
         "show rewardedVideo"},
        {"channel", false, [](tv::Services& s) { s.notifications->registerChannel({"50", "Tovrel", "", true}); },
         {"notify.channel 50 Tovrel"}, "channel 50"},
        {"reminder", false,
         [](tv::Services& s) { s.notifications->schedule({"50", "Can You Park?", "Play\nnow", 1440, "", "", 86400}); },
         {"notify.schedule 1440 \"Can You Park?\" \"Play\nnow\" at 86400 s"}, "schedule Can You Park?"},
        {"clear displayed", false, [](tv::Services& s) { s.notifications->clearDisplayed(); }, {"notify.clear-displayed"},
         "clearDisplayed"},
        {"cancel all", false, [](tv::Services& s) { s.notifications->cancelAll(); }, {"notify.cancel-all"}, "cancelAll"},
        {"analytics", false,
         [](tv::Services& s) { s.analytics->customEvent("RateItAlert", {{"StarCount", "3"}, {"Answer", "later"}}); },
         {"analytics.event RateItAlert StarCount=3 Answer=later"}, "event RateItAlert 2"},
        {"frame rate", false, [](tv::Services& s) { s.os->setTargetFrameRate(60); }, {"os.frame-rate 60"}, "fps 60"},
        {"quality", false, [](tv::Services& s) { s.os->setQualityLevel(1); }, {"os.quality 1"}, "quality 1"},
        {"link", false, [](tv::Services& s) { s.os->openUrl("https://tovrel.org"); }, {"os.open-url https://tovrel.org"},
         "open https://tovrel.org"},
        {"quit", false, [](tv::Services& s) { s.os->quit(); }, {"os.quit"}, "quit"},
        {"to the back", false, [](tv::Services& s) { s.os->moveTaskToBack(); }, {"os.move-to-back"}, "back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one log, so the mark makes lines() give only what this case writes.
        tv::CallLog::mark();
        heard.clear();
        // Has to be set before the call, because the sign-in state decides whether an achievement
        // or a score gets a line.
        echo->signedIn = c.signedIn;
        c.call(logged);
        EXPECT_EQ(tv::CallLog::lines(), c.lines);
        // Compares with a list of exactly one entry, so a call forwarded twice fails just as one
        // not forwarded does.
        EXPECT_EQ(heard, Heard{c.heard});
    }
}

TEST_F(LoggedServicesTest, TheGamesScreensAndAnswersPassThroughToTheWrappedService) {
    auto* source = dynamic_cast<tv::GamesScreensSource*>(logged.games.get());
    ASSERT_NE(source, nullptr) << "a service that hands over its screens' contents stays one when logged";
    std::vector<bool> opened;
    int offers = 0;
    // Installed on the wrapper but triggered below through `echo`, which proves that the callbacks
    // travel inward. They capture locals by reference and may run only while this test does.
    source->installScreens([&](bool leaderboard) { opened.push_back(leaderboard); },
                           [&](const tv::SignInOffer&) { ++offers; });
    // An ASSERT, because the next lines call both and must not do so when one is unset.
    ASSERT_TRUE(echo->showScreen && echo->showSignIn) << "the wrapped service opens the game's screens";
    echo->showScreen(true);
    echo->showSignIn({});
    EXPECT_EQ(opened, std::vector<bool>{true});
    EXPECT_EQ(offers, 1);
    std::vector<tv::AchievementUnlock> got;
    // `got` is read right after this call, so the wrapper has to pass the answer on before it
    // returns, as the echo does.
    source->loadAchievements([&](std::vector<tv::AchievementUnlock> a) { got = std::move(a); });
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, "a");
    EXPECT_EQ(tv::unlogged(logged.games.get()), echo);

    // A games service with screens of its own is not made into one that has none.
    Heard other;
    tv::Services plain;
    plain.games = std::make_unique<EchoGames>(other);
    // Remembered before wrapping, to compare with what unlogged() digs out afterwards.
    tv::GamesService* inner = plain.games.get();
    plain = tv::logCalls(std::move(plain));
    EXPECT_EQ(dynamic_cast<tv::GamesScreensSource*>(plain.games.get()), nullptr);
    EXPECT_EQ(tv::unlogged(plain.games.get()), inner);
    // Given a service that was never wrapped, unlogged() returns that same pointer, so callers
    // need not know which kind they hold.
    EXPECT_EQ(tv::unlogged(inner), inner);
    EXPECT_EQ(plain.video, nullptr) << "an empty member stays empty";
}

// Makes much the same calls on the backends without logCalls around them. If one wrote a line
// itself, a wrapped call would appear twice in the log.
TEST_F(LoggedServicesTest, TheBackendsThemselvesWriteNoLine) {
    // The conditions are shared state: reset here so that earlier tests have no influence, and
    // again after the loop so that the signed-in player does not leak into later ones.
    tv::Conditions::get() = tv::Conditions{};
    // Signed in, because that is the state in which achievements and scores are worth a line.
    tv::Conditions::get().signedIn = true;
    // Declared before `backends`, so the directory is removed only after the desktop services
    // using it are gone.
    tvtest::TempDir data;
    tv::desktop::DesktopServicesOptions o;
    o.dataDir = data.path();
    std::vector<tv::Services> backends;
    backends.push_back(tv::makeScriptedServices());
    backends.push_back(tv::desktop::makeDesktopServices(o));
    // Members are used without null checks, so both factories have to fill in all five services
    // called here.
    for (tv::Services& s : backends) {
        s.games->signIn(nullptr);
        s.games->unlockAchievement("achievement_50stars");
        s.games->submitScore("stars", 3, nullptr);
        s.games->openSavedGame("tovrel_save", nullptr);
        s.video->isReady("rewardedVideo");
        s.notifications->registerChannel({"50", "Tovrel", "", true});
        s.notifications->schedule({"50", "t", "x", 1, "", "", 60});
        s.notifications->cancelAll();
        s.analytics->customEvent("RateItAlert", {});
        s.os->setTargetFrameRate(60);
        s.os->setQualityLevel(2);
        s.os->openUrl("https://tovrel.org");
        s.os->moveTaskToBack();
        s.os->quit();
    }
    tv::Conditions::get() = tv::Conditions{};
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(tv::CallLog::lines().empty()) << tv::CallLog::lines().front();
}

}  // namespace
