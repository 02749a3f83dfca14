#include "platform/desktop/DesktopServices.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/WallClock.h"
#include "platform/desktop/AnalyticsLog.h"
#include "platform/desktop/DesktopGamesService.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/desktop/NetworkReachability.h"
#include "platform/desktop/RemoteSettings.h"
#include "platform/sdl/DesktopOs.h"
#include "platform/services/LoggedServices.h"

namespace tv::desktop {
namespace {

// Passwords typed in this run live as long as the process: a restart of the game keeps them.
SecretStore& processSecrets() {
    static SecretStore store;
    return store;
}

// The session bus is reached at the first reminder, when the game goes to the background, not when
// the home menu registers its channel: the menu's start does not wait for the bus (nor, without one,
// for the attempt to start it).
class NotificationService final : public tv::Notifications {
public:
    explicit NotificationService(std::string icon) {
        if (!icon.empty()) options_.icon = std::move(icon);
    }
    void registerChannel(const NotificationChannel& ch) override {
        // A desktop has no channels: the channel's name becomes the application name shown.
        if (!desktop_ && !named_ && !ch.name.empty()) options_.appName = ch.name;
        named_ = true;
    }
    void schedule(const Notification& n) override {
        if (!desktop_) desktop_ = std::make_unique<DesktopNotifications>(options_);
        desktop_->schedule(n.title, n.text, static_cast<double>(n.fireInSeconds));
    }
    void clearDisplayed() override {}  // nothing of this run is showing before the first pause
    void cancelAll() override {
        if (desktop_) desktop_->cancelAll();  // without it, nothing of this run was shown or is waiting
    }

private:
    DesktopNotificationsOptions options_;
    bool named_ = false;
    std::unique_ptr<DesktopNotifications> desktop_;
};

class AnalyticsService final : public tv::AnalyticsService {
public:
    AnalyticsService(std::filesystem::path dir, bool enabled) : log_(std::move(dir)) { log_.setEnabled(enabled); }
    void customEvent(const std::string& name, const Params& params) override {
        nlohmann::json j = nlohmann::json::object();
        for (const auto& [k, v] : params) {
            const bool whole = !v.empty() && v.size() < 10 &&
                               std::all_of(v.begin() + (v[0] == '-' ? 1 : 0), v.end(), [](unsigned char c) { return std::isdigit(c); }) &&
                               v != "-";
            if (whole) j[k] = std::stoi(v);
            else j[k] = v;
        }
        log_.write(name, j, WallClock::nowUnixSeconds());
    }

private:
    AnalyticsLog log_;
};

class RemoteSettingsService final : public tv::RemoteSettings {
public:
    explicit RemoteSettingsService(DesktopGamesService* games) : games_(games) {
        const std::filesystem::path file = desktop::RemoteSettings::localFile();
        const FileRead read = readFileCapped(file, 64 * 1024);
        if (read.status == ReadStatus::NotFound) return;
        if (!read.ok()) {
            logWarning("remote settings: " + read.message);
            return;
        }
        std::vector<std::string> warnings;
        local_.load(read.bytes, &warnings);
        for (const auto& w : warnings) logWarning("remote settings: " + file.string() + ": " + w);
    }
    int localInt(const std::string& key, int def) const { return local_.getInt(key, def); }
    int getInt(std::string_view key, int def) override {
        const std::string k(key);
        if (games_ && games_->isSignedIn()) {
            if (!asked_) {
                asked_ = true;
                games_->fetchSettings([this](std::string text) {
                    if (text.empty()) return;
                    std::vector<std::string> warnings;
                    cloudLoaded_ = cloud_.load(text, &warnings);
                    for (const auto& w : warnings) logWarning("remote settings: cloud " + w);
                });
            }
            if (cloudLoaded_ && cloud_.has(k)) return cloud_.getInt(k, def);
        }
        return local_.getInt(k, def);
    }

private:
    DesktopGamesService* games_;
    desktop::RemoteSettings local_, cloud_;
    bool asked_ = false, cloudLoaded_ = false;
};

// A desktop has no ad network: no rewarded video is ever ready, and one asked for fails at once.
class NoAdNetwork final : public tv::RewardedVideo {
public:
    bool isReady(std::string_view) override { return false; }
    void show(std::string_view placement, std::function<void(VideoResult)> done) override {
        logInfo("rewarded video " + std::string(placement) + ": there is no ad network on a desktop");
        if (done) done(VideoResult::Failed);
    }
};

class NetworkService final : public tv::NetworkReachability {
public:
    bool isReachable() override { return net_.reachable(); }

private:
    desktop::NetworkReachability net_;
};

}  // namespace

tv::Services makeDesktopServices(const DesktopServicesOptions& options) {
    tv::Services s;
    auto games = std::make_unique<DesktopGamesService>(options.dataDir, processSecrets(), options.silentSignIn);
    DesktopGamesService* g = games.get();
    s.games = std::move(games);
    std::string icon = options.notificationIcon;
    s.notifications = std::make_unique<NotificationService>(icon);
    auto remote = std::make_unique<RemoteSettingsService>(g);
    // The player's own settings file can switch the local analytics off: {"ANALYTICS": 0}.
    const bool analytics = remote->localInt("ANALYTICS", 1) != 0;
    s.analytics = std::make_unique<AnalyticsService>(options.dataDir, analytics);
    s.remote = std::move(remote);
    s.network = std::make_unique<NetworkService>();
    s.video = std::make_unique<NoAdNetwork>();
    s.os = makeDesktopOs(options.machine);
    s.links = makeOsLinks();
    return s;
}

DesktopGamesService* desktopGames(tv::Services& services) {
    return dynamic_cast<DesktopGamesService*>(tv::unlogged(services.games.get()));
}

void pumpDesktopServices(tv::Services& services) {
    if (DesktopGamesService* g = desktopGames(services)) g->pump();
}

}  // namespace tv::desktop
