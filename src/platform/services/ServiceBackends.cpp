// The automation mode's service backends: they answer from the conditions the
// automation's `set` changes (the outside world of a script), while what the
// game's rules decide is the desktop's own code (the saved games are kept by the
// desktop's SavedGameKeeper, over a cloud folder held in memory). They write no
// call log: the automation wraps them in the logged services (LoggedServices).
// Also the links every backend opens through the operating system in use.
#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/Conditions.h"
#include "platform/GameObject.h"
#include "platform/Os.h"
#include "platform/Log.h"
#include "platform/WallClock.h"
#include "platform/World.h"
#include "platform/desktop/MemoryLocation.h"
#include "platform/desktop/SavedGameKeeper.h"
#include "platform/services/GamesScreensSource.h"
#include "platform/services/Services.h"

namespace tv {
namespace {

// Seconds of game time a local video "plays" before its result arrives.
constexpr float kVideoSeconds = 0.5f;

// The conditions a backend answers from: shared by the backends of one holder.
using ConditionsRef = std::shared_ptr<Conditions>;

// The deleter does nothing, so dropping the last reference never frees the borrowed object. What
// one scripted set of backends changes, such as the sign-in or the saved games, is still there for
// the next set.
ConditionsRef automationConditions() {
    // The automation's conditions outlive every Game; the holder only borrows them.
    return ConditionsRef(&Conditions::get(), [](Conditions*) {});
}

// The operating system of a script: what the game asks for is kept; the device is the machine's unless
// the script set it; a link opened or a move to the back reaches nothing outside the game (the call
// log of the logged services shows them).
class ScriptedOs final : public KeptOs {
public:
    ScriptedOs(ConditionsRef c, const DeviceInfo& machine) : c_(std::move(c)), machine_(machine) {}
    DeviceInfo device() const override {
        DeviceInfo d = machine_;
        d.systemMemoryMb = c_->systemMemoryMb.value_or(d.systemMemoryMb);
        d.graphicsMemoryMb = c_->graphicsMemoryMb.value_or(d.graphicsMemoryMb);
        d.supportsShadows = c_->shadows.value_or(d.supportsShadows);
        return d;
    }
    void openUrl(std::string_view) override {}
    void moveTaskToBack() override {}

private:
    ConditionsRef c_;
    DeviceInfo machine_;
};

// Delivers one video result after the video's length, from the frame's timed calls.
class VideoResultDelivery : public Component {
    TV_COMPONENT(VideoResultDelivery)
public:
    VideoResultDelivery() {
        registerMethod("deliver", [this] {
            // The callback is taken out and cleared before it runs, so one delivery calls it at
            // most once.
            auto done = std::move(callback);
            callback = nullptr;
            World::current().destroy(gameObject());
            if (done) done(result);
        });
    }
    std::function<void(VideoResult)> callback;
    VideoResult result = VideoResult::Failed;
};

class ScriptedGames : public GamesService, public GamesScreensSource {
public:
    explicit ScriptedGames(ConditionsRef c) : c_(std::move(c)) {}
    bool isSignedIn() const override { return c_->signedIn; }
    void signIn(std::function<void(bool)> done) override {
        if (c_->signInDialog && showSignIn && !c_->signedIn) {
            waitingSignIn_ = std::move(done);
            SignInOffer offer;
            offer.profile = "Player";
            offer.folder = offer.location = "/tmp/tovrel-cloud";
            showSignIn(offer);
            return;
        }
        if (c_->signInResult) c_->signedIn = true;
        if (done) done(c_->signedIn);
    }
    void answerSignIn(bool accepted) override {
        auto done = std::move(waitingSignIn_);
        waitingSignIn_ = nullptr;
        if (accepted && c_->signInResult) c_->signedIn = true;
        if (done) done(accepted && c_->signedIn);
    }
    // The player's typed choice: `sign-in-result` decides whether it is accepted.
    void signInAs(const SignInChoice&, std::function<void(bool, std::string)> result) override {
        if (!c_->signInResult) {
            if (result) result(false, "The cloud location refused the sign-in.");
            return;
        }
        c_->signedIn = true;
        if (result) result(true, {});
        auto done = std::move(waitingSignIn_);
        waitingSignIn_ = nullptr;
        if (done) done(true);
    }
    // Achievements, the star total and the leaderboard are kept by the desktop's own code too, in the
    // same store as the saved games: each player's folder, the leaderboard read from all of them.
    void unlockAchievement(std::string_view id) override {
        if (!c_->signedIn) return;
        logWrite("achievement " + std::string(id), saves_.unlockAchievement(std::string(id), WallClock::nowUnixSeconds()));
    }
    void submitScore(std::string_view, int64_t score, std::function<void(bool)> done) override {
        if (!c_->signedIn) {
            if (done) done(false);
            return;
        }
        const desktop::CloudWrite w = saves_.reportScore(static_cast<int>(score), WallClock::nowUnixSeconds());
        logWrite("star total", w);
        if (done) done(w.status == desktop::CloudStatus::Ok);
    }
    void showAchievements() override {
        if (showScreen) showScreen(false);
    }
    void showLeaderboard(std::string_view) override {
        if (showScreen) showScreen(true);
    }
    void loadAchievements(std::function<void(std::vector<AchievementUnlock>)> done) override {
        std::vector<AchievementUnlock> out;
        if (c_->signedIn) {
            const desktop::Achievements a = saves_.achievements();
            for (const std::string& w : a.warnings) logWarning("cloud: " + w);
            for (const auto& [id, t] : a.unlockedAt) out.push_back({id, t});
        }
        if (done) done(std::move(out));
    }
    void loadLeaderboard(std::function<void(std::vector<RankEntry>)> done) override {
        std::vector<RankEntry> out;
        if (c_->signedIn) {
            const desktop::Leaderboard b = saves_.leaderboard();
            for (const std::string& w : b.warnings) logWarning("cloud: " + w);
            for (const auto& e : b.entries) out.push_back({e.profile, e.stars, e.own});
        }
        if (done) done(std::move(out));
    }

    // The saved games are decided by the desktop's own code over the store in memory; only whether
    // the service is reached, and a failure the script asks for, are the world's.
    void openSavedGame(const std::string& name, std::function<void(ServiceStatus, SavedGame)> done) override {
        ServiceStatus s = reachable();
        if (s == ServiceStatus::Success && c_->cloudOpenFails) {
            c_->cloudOpenFails = false;
            s = ServiceStatus::Failed;
        }
        if (s != ServiceStatus::Success) {
            if (done) done(s, SavedGame{name, false, 0});
            return;
        }
        desktop::KeeperAnswer a = keeper_.open(name);
        logAnswer(a);
        if (done) done(a.status, a.game);
    }
    void readSavedGame(const SavedGame& game, std::function<void(ServiceStatus, std::string)> done) override {
        if (const ServiceStatus s = reachable(); s != ServiceStatus::Success) {
            if (done) done(s, {});
            return;
        }
        desktop::KeeperAnswer a = keeper_.read(game.name);
        logAnswer(a);
        if (done) done(a.status, std::move(a.bytes));
    }
    void commitSavedGame(const SavedGame& game, std::string bytes, double playedSeconds,
                         std::function<void(ServiceStatus)> done) override {
        if (const ServiceStatus s = reachable(); s != ServiceStatus::Success) {
            if (done) done(s);
            return;
        }
        desktop::KeeperAnswer a = keeper_.commit(game.name, bytes, playedSeconds, WallClock::nowUnixSeconds());
        logAnswer(a);
        if (done) done(a.status);
    }
    void settleSavedGame(const SavedGame& game, std::string bytes, double playedSeconds, bool keepThese,
                         std::function<void(ServiceStatus)> done) override {
        if (const ServiceStatus s = reachable(); s != ServiceStatus::Success) {
            if (done) done(s);
            return;
        }
        desktop::KeeperAnswer a = keeper_.settle(game.name, bytes, playedSeconds, WallClock::nowUnixSeconds(), keepThese);
        logAnswer(a);
        if (done) done(a.status);
    }

private:
    ServiceStatus reachable() const {
        if (!c_->signedIn) return ServiceStatus::NotSignedIn;
        if (!c_->network) return ServiceStatus::NetworkError;
        return ServiceStatus::Success;
    }
    static void logWrite(const std::string& what, const desktop::CloudWrite& w) {
        if (w.status != desktop::CloudStatus::Ok) logWarning("cloud: " + what + " not kept: " + w.message);
    }
    static void logAnswer(const desktop::KeeperAnswer& a) {
        for (const std::string& w : a.warnings) logWarning("cloud: " + w);
        for (const std::string& n : a.notes) logInfo("cloud: " + n);
    }
    ConditionsRef c_;
    std::function<void(bool)> waitingSignIn_;
    std::unique_ptr<desktop::CloudLocation> store_ = desktop::makeMemoryLocation(c_->cloudFiles);
    desktop::CloudSaves saves_{*store_, Conditions::kCloudProfile};
    desktop::SavedGameKeeper keeper_{saves_};
};

class ScriptedVideo : public RewardedVideo {
public:
    explicit ScriptedVideo(ConditionsRef c) : c_(std::move(c)) {}
    bool isReady(std::string_view) override {
        return c_->adReady;
    }
    void show(std::string_view, std::function<void(VideoResult)> done) override {
        const VideoResult result = c_->adReady ? resultNamed(c_->adResult) : VideoResult::Failed;
        if (!World::hasCurrent()) {
            if (done) done(result);
            return;
        }
        // The video plays over the game; its result comes a moment later.
        GameObject* o = World::current().createObject("RewardedVideo");
        o->setPersistent(true);
        auto* d = o->addComponent<VideoResultDelivery>();
        d->callback = std::move(done);
        d->result = result;
        d->invoke("deliver", kVideoSeconds);
    }

private:
    // The match is exact: any other word, "Finished" with a capital included, counts as Failed.
    static VideoResult resultNamed(const std::string& r) {
        if (r == "finished") return VideoResult::Finished;
        if (r == "skipped") return VideoResult::Skipped;
        return VideoResult::Failed;
    }
    ConditionsRef c_;
};

// A script's reminders and analytics go nowhere outside the game (the automation sees them in the call
// log of its logged services).
class ScriptedNotifications : public Notifications {
public:
    void registerChannel(const NotificationChannel&) override {}
    void schedule(const Notification&) override {}
    void clearDisplayed() override {}
    void cancelAll() override {}
};

class ScriptedAnalytics : public AnalyticsService {
public:
    void customEvent(const std::string&, const Params&) override {}
};

class ScriptedRemote : public RemoteSettings {
public:
    explicit ScriptedRemote(ConditionsRef c) : c_(std::move(c)) {}
    int getInt(std::string_view key, int def) override {
        auto it = c_->remote.find(key);
        return it == c_->remote.end() ? def : it->second;
    }

private:
    ConditionsRef c_;
};

class ScriptedNetwork : public NetworkReachability {
public:
    explicit ScriptedNetwork(ConditionsRef c) : c_(std::move(c)) {}
    bool isReachable() override { return c_->network; }

private:
    ConditionsRef c_;
};

// Links go to the operating system in use when they are opened (a logged one logs them).
class OsLinks final : public Links {
public:
    void openUrl(std::string_view url) override { os().openUrl(url); }
};

Services* g_installed = nullptr;

}  // namespace

std::unique_ptr<Links> makeOsLinks() { return std::make_unique<OsLinks>(); }

Services makeScriptedServices(const DeviceInfo& machine) {
    const ConditionsRef c = automationConditions();
    Services s;
    s.games = std::make_unique<ScriptedGames>(c);
    s.video = std::make_unique<ScriptedVideo>(c);
    s.notifications = std::make_unique<ScriptedNotifications>();
    s.analytics = std::make_unique<ScriptedAnalytics>();
    s.remote = std::make_unique<ScriptedRemote>(c);
    s.network = std::make_unique<ScriptedNetwork>(c);
    s.links = makeOsLinks();
    s.os = std::make_unique<ScriptedOs>(c, machine);
    return s;
}

Services& services() {
    // Asking outside a running Game is a fault of the caller, not a machine without services.
    if (!g_installed) throw std::logic_error("tv::services(): no services are installed (no Game is running)");
    return *g_installed;
}

// Only the pointer is kept: the caller owns the services and must install another set or null
// before destroying them. Null brings back the local ones.
void installServices(Services* s) { g_installed = s; }

}  // namespace tv
