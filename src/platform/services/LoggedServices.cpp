/*
 * Wraps a set of services so that requests made through them leave a line of text in CallLog and
 * then go on to the real service unchanged. logCalls takes the whole set, puts a logging object
 * around those services that are present and hands the set back; each wrapper owns the service it
 * wraps. The line is written before the call is passed on, so when a backend answers at once and
 * its callback makes another logged call, the lines still stand in the order of cause and effect.
 * Callbacks are handed through untouched, so results are not logged. unlogged leads back from a
 * wrapped games service to the one inside.
 */
#include "platform/services/LoggedServices.h"

#include <string>
#include <utility>

#include "platform/CallLog.h"
#include "platform/services/GamesScreensSource.h"

namespace tv {
namespace {

// Not final, because LoggedGamesWithScreens builds on it and unlogged() recognises both through
// this one type. The inner service must not be null: the methods use it without a check.
class LoggedGames : public GamesService {
public:
    explicit LoggedGames(std::unique_ptr<GamesService> inner) : inner_(std::move(inner)) {}
    // A borrowed pointer: the wrapper keeps ownership, so it is valid only while the wrapper
    // lives.
    GamesService* inner() const { return inner_.get(); }

    bool isSignedIn() const override { return inner_->isSignedIn(); }
    void signIn(std::function<void(bool)> done) override {
        CallLog::add("games.sign-in");
        inner_->signIn(std::move(done));
    }
    // Only what a signed-in player reports goes anywhere, so only that is a call.
    void unlockAchievement(std::string_view id) override {
        // The sign-in state decides only about the line; the request is passed on either way, and
        // the inner service deals with a signed-out player.
        if (inner_->isSignedIn()) CallLog::add("games.achievement " + std::string(id));
        inner_->unlockAchievement(id);
    }
    void submitScore(std::string_view board, int64_t score, std::function<void(bool)> done) override {
        // The line holds the score alone, so 1200 gives "games.score 1200" whatever the
        // leaderboard.
        if (inner_->isSignedIn()) CallLog::add("games.score " + std::to_string(score));
        inner_->submitScore(board, score, std::move(done));
    }
    void showAchievements() override {
        CallLog::add("games.show achievements");
        inner_->showAchievements();
    }
    void showLeaderboard(std::string_view board) override {
        CallLog::add("games.show leaderboard");
        inner_->showLeaderboard(board);
    }
    void openSavedGame(const std::string& name, std::function<void(ServiceStatus, SavedGame)> done) override {
        CallLog::add("games.open " + name);
        inner_->openSavedGame(name, std::move(done));
    }
    void readSavedGame(const SavedGame& game, std::function<void(ServiceStatus, std::string)> done) override {
        CallLog::add("games.read " + game.name);
        inner_->readSavedGame(game, std::move(done));
    }
    void commitSavedGame(const SavedGame& game, std::string bytes, double playedSeconds,
                         std::function<void(ServiceStatus)> done) override {
        // The line must be built before the bytes are moved on, or the size would no longer be
        // theirs. The cast drops the fraction: 3 bytes at 61.9 seconds end in "bytes=3
        // playedTime=61".
        CallLog::add("games.commit " + game.name + " bytes=" + std::to_string(bytes.size()) +
                     " playedTime=" + std::to_string(static_cast<long long>(playedSeconds)));
        inner_->commitSavedGame(game, std::move(bytes), playedSeconds, std::move(done));
    }
    void settleSavedGame(const SavedGame& game, std::string bytes, double playedSeconds, bool keepThese,
                         std::function<void(ServiceStatus)> done) override {
        CallLog::add("games.settle " + game.name + (keepThese ? " keep-these" : " keep-stored"));
        inner_->settleSavedGame(game, std::move(bytes), playedSeconds, keepThese, std::move(done));
    }

private:
    std::unique_ptr<GamesService> inner_;
};

// Used when the inner service is also a GamesScreensSource, so that the game's dynamic_cast still
// succeeds on the wrapper.
class LoggedGamesWithScreens final : public LoggedGames, public GamesScreensSource {
public:
    // `source` must be the screens side of the very object `inner` owns. The base class then keeps
    // it alive for as long as the reference is used.
    LoggedGamesWithScreens(std::unique_ptr<GamesService> inner, GamesScreensSource& source)
        : LoggedGames(std::move(inner)), source_(source) {}
    void installScreens(std::function<void(bool)> screen, std::function<void(const SignInOffer&)> signIn) override {
        // The callbacks have to land in the inner service, which is the one that calls them. The
        // inherited version would store them in this wrapper, whose own showScreen and showSignIn
        // stay empty.
        source_.installScreens(std::move(screen), std::move(signIn));
    }
    void loadAchievements(std::function<void(std::vector<AchievementUnlock>)> done) override {
        source_.loadAchievements(std::move(done));
    }
    void loadLeaderboard(std::function<void(std::vector<RankEntry>)> done) override {
        source_.loadLeaderboard(std::move(done));
    }
    void answerSignIn(bool accepted) override {
        CallLog::add(std::string("games.sign-in-answer ") + (accepted ? "yes" : "no"));
        source_.answerSignIn(accepted);
    }
    // The place the player typed is logged, never the password.
    void signInAs(const SignInChoice& choice, std::function<void(bool, std::string)> result) override {
        // Starts like the line of answerSignIn(true), since choosing a place also accepts the
        // offer. A folder choice reads "games.sign-in-answer yes folder profile=Ann
        // folder=~/saves"; any kind but "webdav" is logged in that form.
        std::string line = "games.sign-in-answer yes " + choice.kind + " profile=" + choice.profile;
        if (choice.kind == "webdav") line += " url=" + choice.url + " user=" + choice.user;
        else line += " folder=" + choice.folder;
        CallLog::add(std::move(line));
        source_.signInAs(choice, std::move(result));
    }

private:
    GamesScreensSource& source_;
};

class LoggedVideo final : public RewardedVideo {
public:
    explicit LoggedVideo(std::unique_ptr<RewardedVideo> inner) : inner_(std::move(inner)) {}
    bool isReady(std::string_view placement) override {
        // A question, yet logged: each check of a placement adds a line, also when no video is
        // shown afterwards.
        CallLog::add("ads.ready " + std::string(placement));
        return inner_->isReady(placement);
    }
    void show(std::string_view placement, std::function<void(VideoResult)> done) override {
        CallLog::add("ads.show " + std::string(placement));
        inner_->show(placement, std::move(done));
    }

private:
    std::unique_ptr<RewardedVideo> inner_;
};

class LoggedNotifications final : public Notifications {
public:
    explicit LoggedNotifications(std::unique_ptr<Notifications> inner) : inner_(std::move(inner)) {}
    void registerChannel(const NotificationChannel& ch) override {
        CallLog::add("notify.channel " + ch.id + " " + ch.name);
        inner_->registerChannel(ch);
    }
    void schedule(const Notification& n) override {
        // Title and text stand in quotes because they may contain spaces.
        CallLog::add("notify.schedule " + std::to_string(n.fireInMinutes) + " \"" + n.title + "\" \"" + n.text +
                     "\" at " + std::to_string(n.fireInSeconds) + " s");
        inner_->schedule(n);
    }
    void clearDisplayed() override {
        CallLog::add("notify.clear-displayed");
        inner_->clearDisplayed();
    }
    void cancelAll() override {
        CallLog::add("notify.cancel-all");
        inner_->cancelAll();
    }

private:
    std::unique_ptr<Notifications> inner_;
};

class LoggedAnalytics final : public AnalyticsService {
public:
    explicit LoggedAnalytics(std::unique_ptr<AnalyticsService> inner) : inner_(std::move(inner)) {}
    void customEvent(const std::string& name, const Params& params) override {
        std::string line = "analytics.event " + name;
        // Parameters keep the order given, and a repeated key appears again: level=3 and
        // result=won give "analytics.event end level=3 result=won" for an event named end.
        for (const auto& [k, v] : params) line += " " + k + "=" + v;
        CallLog::add(std::move(line));
        inner_->customEvent(name, params);
    }

private:
    std::unique_ptr<AnalyticsService> inner_;
};

// Requests that change something are logged; the getters are passed through silently.
class LoggedOs final : public Os {
public:
    explicit LoggedOs(std::unique_ptr<Os> inner) : inner_(std::move(inner)) {}
    void setTargetFrameRate(int fps) override {
        CallLog::add("os.frame-rate " + std::to_string(fps));
        inner_->setTargetFrameRate(fps);
    }
    int targetFrameRate() const override { return inner_->targetFrameRate(); }
    void setQualityLevel(int level) override {
        CallLog::add("os.quality " + std::to_string(level));
        inner_->setQualityLevel(level);
    }
    int qualityLevel() const override { return inner_->qualityLevel(); }
    DeviceInfo device() const override { return inner_->device(); }
    void openUrl(std::string_view url) override {
        CallLog::add("os.open-url " + std::string(url));
        inner_->openUrl(url);
    }
    void quit() override {
        CallLog::add("os.quit");
        inner_->quit();
    }
    bool quitRequested() const override { return inner_->quitRequested(); }
    void moveTaskToBack() override {
        CallLog::add("os.move-to-back");
        inner_->moveTaskToBack();
    }

private:
    std::unique_ptr<Os> inner_;
};

// Only Logged is named by the caller; Service follows from the argument. A missing service stays
// null instead of becoming a wrapper around nothing, so a test for null still tells that it is
// absent.
template <class Logged, class Service>
std::unique_ptr<Service> wrap(std::unique_ptr<Service> inner) {
    if (!inner) return nullptr;
    return std::make_unique<Logged>(std::move(inner));
}

}  // namespace

// Takes over the whole set; members not wrapped below are returned as they came.
Services logCalls(Services inner) {
    Services s = std::move(inner);
    if (s.games) {
        // The cast comes before the move, while s.games still points to the service. Moving the
        // unique_ptr does not move the object itself, so `source` stays valid inside the wrapper.
        GamesScreensSource* source = dynamic_cast<GamesScreensSource*>(s.games.get());
        // Two wrapper types are needed because the game tells by a cast whether a service lacks
        // screens of its own; a single type with both interfaces would make every service look
        // that way.
        if (source) s.games = std::make_unique<LoggedGamesWithScreens>(std::move(s.games), *source);
        else s.games = std::make_unique<LoggedGames>(std::move(s.games));
    }
    s.video = wrap<LoggedVideo>(std::move(s.video));
    s.notifications = wrap<LoggedNotifications>(std::move(s.notifications));
    s.analytics = wrap<LoggedAnalytics>(std::move(s.analytics));
    s.os = wrap<LoggedOs>(std::move(s.os));
    // Remote settings and reachability are questions, not calls out; links reach the operating
    // system in use, whose log shows them.
    return s;
}

// Takes off one layer. A service that is not wrapped, or null, comes back as given. Calls made
// through the result leave no line from that wrapper.
GamesService* unlogged(GamesService* games) {
    if (const auto* logged = dynamic_cast<const LoggedGames*>(games)) return logged->inner();
    return games;
}

}  // namespace tv
