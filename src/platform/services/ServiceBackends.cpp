// The service backends this build has: the desktop's local stand-ins and the
// automation's scripted ones. Both answer from a Conditions value (the local
// ones from their own, at its defaults; the scripted ones from the one the
// automation's `set` changes). Neither logs: the automation wraps them in
// logged services (LoggedServices).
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

ConditionsRef automationConditions() {
    // The automation's conditions outlive every Game; the holder only borrows them.
    return ConditionsRef(&Conditions::get(), [](Conditions*) {});
}

// Delivers one video result after the video's length, from the frame's timed calls.
class VideoResultDelivery : public Component {
    TV_COMPONENT(VideoResultDelivery)
public:
    VideoResultDelivery() {
        registerMethod("deliver", [this] {
            auto done = std::move(callback);
            callback = nullptr;
            World::current().destroy(gameObject());
            if (done) done(result);
        });
    }
    std::function<void(VideoResult)> callback;
    VideoResult result = VideoResult::Failed;
};

class LocalGames : public GamesService, public GamesScreensSource {
public:
    explicit LocalGames(ConditionsRef c) : c_(std::move(c)) {}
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
    void unlockAchievement(std::string_view id) override {
        if (!c_->signedIn) return;
        c_->unlockedAchievements.emplace(std::string(id), WallClock::nowUnixSeconds());
    }
    void submitScore(std::string_view, int64_t score, std::function<void(bool)> done) override {
        if (!c_->signedIn) {
            if (done) done(false);
            return;
        }
        c_->reportedScore = static_cast<int>(score);
        if (done) done(true);
    }
    void showAchievements() override {
        if (showScreen) showScreen(false);
    }
    void showLeaderboard(std::string_view) override {
        if (showScreen) showScreen(true);
    }
    void loadAchievements(std::function<void(std::vector<AchievementUnlock>)> done) override {
        std::vector<AchievementUnlock> out;
        if (c_->signedIn)
            for (const auto& [id, t] : c_->unlockedAchievements) out.push_back({id, t});
        if (done) done(std::move(out));
    }
    void loadLeaderboard(std::function<void(std::vector<RankEntry>)> done) override {
        std::vector<RankEntry> out;
        if (c_->signedIn) {
            for (const auto& [name, stars] : c_->otherPlayers) out.push_back({name, stars, false});
            if (c_->reportedScore >= 0) out.push_back({"You", c_->reportedScore, true});
            std::stable_sort(out.begin(), out.end(), [](const RankEntry& a, const RankEntry& b) { return a.stars > b.stars; });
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

class LocalVideo : public RewardedVideo {
public:
    explicit LocalVideo(ConditionsRef c) : c_(std::move(c)) {}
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
    static VideoResult resultNamed(const std::string& r) {
        if (r == "finished") return VideoResult::Finished;
        if (r == "skipped") return VideoResult::Skipped;
        return VideoResult::Failed;
    }
    ConditionsRef c_;
};

// A machine with no notification service and no analytics: what the game asks of them goes nowhere
// (the automation sees it in the call log of its logged services).
class LocalNotifications : public Notifications {
public:
    void registerChannel(const NotificationChannel&) override {}
    void schedule(const Notification&) override {}
    void clearDisplayed() override {}
    void cancelAll() override {}
};

class LocalAnalytics : public AnalyticsService {
public:
    void customEvent(const std::string&, const Params&) override {}
};

class LocalRemote : public RemoteSettings {
public:
    explicit LocalRemote(ConditionsRef c) : c_(std::move(c)) {}
    int getInt(std::string_view key, int def) override {
        auto it = c_->remote.find(key);
        return it == c_->remote.end() ? def : it->second;
    }

private:
    ConditionsRef c_;
};

class LocalNetwork : public NetworkReachability {
public:
    explicit LocalNetwork(ConditionsRef c) : c_(std::move(c)) {}
    bool isReachable() override { return c_->network; }

private:
    ConditionsRef c_;
};

// Links go to the operating system, which opens them in a window run (and logs them).
class OsLinks : public Links {
public:
    void openUrl(std::string_view url) override { Os::openUrl(url); }
};

Services makeServicesOver(const ConditionsRef& c) {
    Services s;
    s.games = std::make_unique<LocalGames>(c);
    s.video = std::make_unique<LocalVideo>(c);
    s.notifications = std::make_unique<LocalNotifications>();
    s.analytics = std::make_unique<LocalAnalytics>();
    s.remote = std::make_unique<LocalRemote>(c);
    s.network = std::make_unique<LocalNetwork>(c);
    s.links = std::make_unique<OsLinks>();
    return s;
}

Services* g_installed = nullptr;

}  // namespace

Services makeLocalServices() { return makeServicesOver(std::make_shared<Conditions>()); }

Services makeScriptedServices() { return makeServicesOver(automationConditions()); }

Services& services() {
    // Asking outside a running Game is a fault of the caller, not a machine without services.
    if (!g_installed) throw std::logic_error("tv::services(): no services are installed (no Game is running)");
    return *g_installed;
}

void installServices(Services* s) { g_installed = s; }

}  // namespace tv
