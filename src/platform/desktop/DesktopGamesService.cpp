/*
 * Runs cloud requests away from the calling thread and brings the answers back to it. A request
 * packs its arguments into a job for post; run executes the jobs in order on the worker, and pump
 * calls the closure each one returned. This split stands in for locking: location_, saves_ and
 * keeper_ are used inside jobs, while account_, signedIn_ and achievementsSent_ belong to the
 * thread that calls in and pumps. The mutex covers the queues, the in-flight count and the stop
 * flag. Requests on stored data are turned away until a sign-in has succeeded and its answer has
 * been pumped.
 */
#include "platform/desktop/DesktopGamesService.h"

#include <cctype>
#include <chrono>
#include <future>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/WallClock.h"

namespace tv::desktop {
namespace {

void logWarnings(const std::vector<std::string>& warnings) {
    for (const std::string& w : warnings) logWarning("cloud: " + w);
}

void logAnswer(const KeeperAnswer& a) {
    logWarnings(a.warnings);
    for (const std::string& n : a.notes) logInfo("cloud: " + n);
}

}  // namespace

// With startSilently a remembered account is tried at once, but signedIn_ stays false until a
// later pump delivers the outcome.
DesktopGamesService::DesktopGamesService(std::filesystem::path dataDir, SecretStore& secrets, bool startSilently)
    : dataDir_(std::move(dataDir)), secrets_(secrets) {
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    worker_ = std::thread([this] { run(); });
#endif
    loadAccount();
    if (startSilently && account_) signIn(nullptr);
}

// The worker finishes the job it is in and then leaves. Jobs still queued are dropped, and results
// not yet pumped are never called, so their callbacks do not run.
DesktopGamesService::~DesktopGamesService() {
    {
        // The flag is set under the mutex so that the worker cannot test it, miss the change and
        // then sleep through the notification.
        std::lock_guard lock(m_);
        stop_ = true;
    }
    cv_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// Made absolute because signInWith writes the folder to cloud.json, where a relative path would
// change meaning with the working directory. "/srv/./data" gives "/srv/data/cloud"; if the path
// cannot be resolved, dataDir_ is used as it stands.
std::filesystem::path DesktopGamesService::defaultFolder() const {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(dataDir_, ec);
    return (ec ? dataDir_ : full).lexically_normal() / "cloud";
}

// A job runs on the worker and returns a closure for the pumping thread, or nullptr if nothing is
// left to do there. It should touch the members reserved for that thread only inside the closure.
void DesktopGamesService::post(Job job) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A build without threads runs the job at once; its result is handed over at the next pump, as
    // a worker's would be.
    ++inFlight_;
    results_.push_back(job());
    return;
#endif
    {
        std::lock_guard lock(m_);
        jobs_.push_back(std::move(job));
        // Counted from here until pump takes the result, so drain also waits for a job that is
        // running and is in neither queue.
        ++inFlight_;
    }
    cv_.notify_all();
}

// One worker takes the jobs in the order they were posted, so two jobs never use saves_ or keeper_
// at the same time, and a request posted after another sees its effect.
void DesktopGamesService::run() {
    std::unique_lock lock(m_);
    for (;;) {
        cv_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        // The stop flag is tested before the queue, so shutdown does not wait for the remaining
        // jobs.
        if (stop_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // The mutex is released while the job runs; otherwise post and pump would stall for the
        // length of a network request.
        lock.unlock();
        std::function<void()> result = job();
        lock.lock();
        // An empty result is queued too, because pump lowers inFlight_ by the number of results it
        // takes.
        results_.push_back(std::move(result));
    }
}

// Call this regularly from the thread that owns the service, since callbacks run inside it.
// Returns how many results were taken, the empty ones included.
int DesktopGamesService::pump() {
    std::unique_lock lock(m_);
    if (results_.empty()) return 0;  // the usual frame: nothing built, nothing allocated
    std::deque<std::function<void()>> ready;
    {
        // Swapping the queue out lets the callbacks run without the mutex, so they may post new
        // requests without a deadlock. Results that arrive meanwhile wait for the next pump.
        ready.swap(results_);
        inFlight_ -= static_cast<int>(ready.size());
    }
    lock.unlock();
    for (auto& r : ready)
        if (r) r();
    return static_cast<int>(ready.size());
}

// Blocks until nothing is queued, running or waiting to be delivered. The count is read after each
// pump because a callback may have posted more work. It runs callbacks, so it belongs on the
// pumping thread.
void DesktopGamesService::drain() {
    for (;;) {
        pump();
        {
            std::lock_guard lock(m_);
            if (inFlight_ == 0) return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Returns null with the reason in `why`, which is written without a null test and so must point to
// a string.
std::unique_ptr<CloudLocation> DesktopGamesService::makeLocation(const CloudAccount& a, const std::string& password,
                                                                 std::string* why) {
    if (a.kind == "folder") {
        if (std::string refused = refusedCloudFolder(a.folder, dataDir_); !refused.empty()) {
            *why = refused;
            return nullptr;
        }
        return makeFolderLocation(a.folder);
    }
    if (a.kind == "webdav") {
        WebDavOptions o;
        o.url = a.url;
        o.user = a.user;
        o.password = password;
        return makeWebDavLocation(o, why);
    }
    *why = "unknown kind of cloud location";
    return nullptr;
}

// Leaves account_ empty unless the file names a valid profile and a known kind. The password is
// not among the fields; signIn looks it up in secrets_.
void DesktopGamesService::loadAccount() {
    const std::filesystem::path file = dataDir_ / "cloud.json";
    FileRead read = readFileCapped(file, 64 * 1024, true);
    // No file is the normal state before the first sign-in, so it is not worth a warning.
    if (read.status == ReadStatus::NotFound) return;
    if (!read.ok()) {
        logWarning("cloud: " + read.message + "; no cloud location is configured");
        return;
    }
    const std::string& text = read.bytes;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    // Gives an empty string for a key that is missing or not a string, so a half-filled file
    // reaches the checks below instead of throwing.
    auto str = [&](const char* key) {
        const auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (j.is_discarded() || !j.is_object()) {
        logWarning("cloud: " + file.string() + " is not a JSON object; no cloud location is configured");
        return;
    }
    CloudAccount a{str("profile"), str("kind"), str("folder"), str("url"), str("user")};
    if (!CloudSaves::isValidProfileName(a.profile) || (a.kind != "folder" && a.kind != "webdav")) {
        logWarning("cloud: " + file.string() + " names no usable profile and location; no cloud location is configured");
        return;
    }
    account_ = a;
}

// Writes just the fields that the account's kind uses, and no password. A failed write is logged
// and the sign-in stands, but cloud.json then does not hold this account for the next start.
void DesktopGamesService::saveAccount() const {
    nlohmann::ordered_json j;
    if (!account_) return;
    j["profile"] = account_->profile;
    j["kind"] = account_->kind;
    if (account_->kind == "folder") j["folder"] = account_->folder;
    else {
        j["url"] = account_->url;
        j["user"] = account_->user;
    }
    std::string why;
    if (!writeFileAtomically(dataDir_ / "cloud.json", j.dump(2) + "\n", &why)) logWarning("cloud: " + why);
}

// Unlike the other requests this one waits for its answer, behind whatever was posted earlier.
// Calling it from a job would make the worker wait for itself.
std::optional<DesktopGamesService::StoredCopy> DesktopGamesService::storedCopy(const std::string& name) {
    if (!signedIn_) return std::nullopt;
    // Shared because a std::function must be copyable and a promise is not.
    auto answer = std::make_shared<std::promise<StoredCopy>>();
    std::future<StoredCopy> got = answer->get_future();
    post([this, name, answer]() -> std::function<void()> {
        StoredCopy c;
        if (saves_) {
            c.game = saves_->open(name);
            const CloudList l = saves_->location().list("profiles/" + saves_->profile());
            for (const std::string& n : l.names)
                if (n.starts_with(name + ".aside-")) ++c.aside;
        }
        answer->set_value(std::move(c));
        // The answer has gone through the promise already, so nothing is left for pump to call.
        return nullptr;
    });
    return got.get();
}

// Tries a location without touching the account or the current sign-in. If the location cannot be
// made, `done` is called before this returns; otherwise it comes from a later pump.
void DesktopGamesService::checkLocation(const CloudAccount& account, const std::string& password,
                                        std::function<void(std::vector<CheckStep>)> done) {
    std::string why;
    std::shared_ptr<CloudLocation> loc = makeLocation(account, password, &why);
    if (!loc) {
        if (done) done({CheckStep{"sign in", false, why}});
        return;
    }
    // The job holds its own share of the location, which keeps it alive after this function
    // returns.
    post([loc, profile = account.profile, done]() -> std::function<void()> {
        std::vector<CheckStep> steps = checkCloudLocation(*loc, profile);
        return [steps, done] {
            if (done) done(steps);
        };
    });
}

// Makes the location here, tests it on the worker and takes over the account in pump. A refusal
// leaves account_, saves_ and an existing sign-in as they were.
void DesktopGamesService::signInWith(const CloudAccount& account, const std::string& password,
                                     std::function<void(bool, std::string)> done, bool fullCheck) {
    std::string why;
    if (!CloudSaves::isValidProfileName(account.profile)) why = "a profile name is 1 to 24 letters, digits or spaces";
    std::shared_ptr<CloudLocation> loc;
    if (why.empty()) loc = makeLocation(account, password, &why);
    if (!loc) {
        if (done) done(false, why);
        return;
    }
    post([this, loc, account, password, done, fullCheck]() -> std::function<void()> {
        CloudWrite probe;
        // The full check is asked for by signInAs, where the player has just entered the details;
        // signIn and answerSignIn use the single probe.
        if (fullCheck) {
            std::string why;
            probe = checkPassed(checkCloudLocation(*loc, account.profile), &why) ? CloudWrite{CloudStatus::Ok, {}, {}}
                                                                                 : CloudWrite{CloudStatus::Failed, {}, why};
        } else {
            probe = loc->probe();
        }
        if (probe.status == CloudStatus::Ok) {
            // Replaced on the worker, where jobs use them, so no request sees a mixture of two
            // accounts. CloudSaves keeps a reference to the location and does not own it;
            // location_ is what keeps that object alive.
            location_ = loc;
            saves_ = std::make_shared<CloudSaves>(*loc, account.profile);
            keeper_ = std::make_shared<SavedGameKeeper>(*saves_);
        }
        return [this, probe, account, password, loc, done] {
            if (probe.status != CloudStatus::Ok) {
                logWarning("cloud: cannot sign in at " + loc->describe() + ": " + probe.message);
                if (done) done(false, probe.message);
                return;
            }
            // Account, password and file are stored only after the location has answered, so a
            // mistyped address or password never replaces one that worked.
            account_ = account;
            if (account.kind == "webdav") secrets_.store(secretName(account), password);
            saveAccount();
            signedIn_ = true;
            // Another account has its own achievements file, so ids already sent have to be
            // reported again.
            achievementsSent_.clear();
            logInfo("cloud: signed in as " + account.profile + " at " + loc->describe());
            if (done) done(true, {});
        };
    });
}

// Drops characters outside the permitted set and stops at 24, so the result passes
// isValidProfileName: "dev.box-1" becomes "devbox-1". An unset or fully dropped name gives
// "Player".
std::string DesktopGamesService::defaultProfile() {
    // The login name, kept to what a profile name may hold.
    const char* user = std::getenv("USER");
    std::string name;
    for (const char* c = user ? user : ""; *c && name.size() < 24; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)) || *c == '_' || *c == '-') name += *c;
    return name.empty() ? "Player" : name;
}

void DesktopGamesService::answerSignIn(bool accepted) {
    // Taken out and cleared before it is called, so a callback that leads to a new question does
    // not find its successor wiped afterwards.
    auto done = std::move(waitingSignIn_);
    waitingSignIn_ = nullptr;
    if (!accepted) {
        if (done) done(false);
        return;
    }
    // Accepting without details means a folder location under the data directory, with the default
    // profile and no password.
    signInWith({defaultProfile(), "folder", defaultFolder().string(), "", ""}, "",
               [done](bool ok, const std::string&) {
                   if (done) done(ok);
               });
}

// New requests are refused from here on by signedIn_; saves_ and keeper_ are left alone because
// they belong to the jobs.
void DesktopGamesService::signOut() {
    signedIn_ = false;
    achievementsSent_.clear();
    // The secret's name is derived from the account, so it has to be forgotten before account_ is
    // reset.
    if (account_ && account_->kind == "webdav") secrets_.forget(secretName(*account_));
    account_.reset();
    // With an error code the removal does not throw, for instance when the file cannot be deleted.
    std::error_code ec;
    std::filesystem::remove(dataDir_ / "cloud.json", ec);
}

// Uses the remembered account if there is one, otherwise asks the player. Without an account and
// without a showSignIn handler the answer is false at once.
void DesktopGamesService::signIn(std::function<void(bool)> done) {
    if (!account_) {
        if (!showSignIn) {
            if (done) done(false);
            return;
        }
        askPlayer(std::move(done), {});
        return;
    }
    std::string password;
    // A password that is no longer stored becomes an empty one; the location then decides, and a
    // refusal leads back to the question if the player started this.
    if (account_->kind == "webdav") password = secrets_.lookup(secretName(*account_)).value_or("");
    // The start-up sign-in (no `done`) never asks; one the player started asks again when refused.
    const bool playerStarted = done != nullptr;
    signInWith(*account_, password, [this, done, playerStarted](bool ok, const std::string& why) {
        if (!ok && playerStarted && showSignIn) {
            askPlayer(done, why);
            return;
        }
        if (done) done(ok);
    });
}

// Only one question can be open. Its callback waits in waitingSignIn_ until answerSignIn or a
// successful signInAs takes it. showSignIn must be set, which signIn checks before calling here.
void DesktopGamesService::askPlayer(std::function<void(bool)> done, std::string message) {
    if (waitingSignIn_) waitingSignIn_(false);  // an older question is dropped
    waitingSignIn_ = std::move(done);
    SignInOffer offer;
    offer.profile = defaultProfile();
    offer.folder = offer.location = defaultFolder().string();
    // A remembered account fills in the form, so after a refusal the player corrects the details
    // instead of typing them again.
    if (account_) {
        offer.profile = account_->profile;
        offer.kind = account_->kind;
        if (account_->kind == "folder") offer.folder = offer.location = account_->folder;
        offer.url = account_->url;
        offer.user = account_->user;
        if (account_->kind == "webdav") offer.location = account_->url;
    }
    offer.message = std::move(message);
    if (!secrets_.usesKeyring()) offer.passwordNote = "Kept for this session only";
    showSignIn(offer);
}

void DesktopGamesService::signInAs(const tv::SignInChoice& choice, std::function<void(bool, std::string)> result) {
    CloudAccount a{choice.profile, choice.kind, choice.folder, choice.url, choice.user};
    // "~/..." is the player's home folder, as a shell would read it.
    if (a.kind == "folder" && (a.folder == "~" || a.folder.starts_with("~/")))
        if (const char* home = std::getenv("HOME"); home && *home) a.folder = home + a.folder.substr(1);
    // Fields of the other kind are cleared, so details left in the form do not end up in the
    // account.
    if (a.kind == "folder") {
        a.url.clear();
        a.user.clear();
    } else {
        a.folder.clear();
    }
    signInWith(a, a.kind == "webdav" ? choice.password : std::string(),
               [this, result](bool ok, const std::string& why) {
                   // The form hears the outcome first, good or bad; the callback that waits for
                   // the sign-in is called only on success.
                   if (result) result(ok, why);
                   if (!ok) return;  // the question stays open
                   auto done = std::move(waitingSignIn_);
                   waitingSignIn_ = nullptr;
                   if (done) done(true);
               },
               true);
}

void DesktopGamesService::unlockAchievement(std::string_view id) {
    if (!signedIn_) return;
    // The menus report what the record has earned each time they show it, every frame on some screens:
    // one request an achievement per sign-in, and another only after one that failed.
    std::string key(id);
    // Marked as sent before the job is posted, so calls in the following frames stop here while
    // the first is still under way.
    if (!achievementsSent_.insert(key).second) return;
    // Taken now rather than in the job, so the recorded time is that of the unlocking even if the
    // worker is busy.
    const double now = WallClock::nowUnixSeconds();
    post([this, key, now]() -> std::function<void()> {
        if (!saves_) return nullptr;
        CloudWrite w = saves_->unlockAchievement(key, now);
        if (w.status == CloudStatus::Ok) return nullptr;
        // The id is released in the closure, not in the job, because achievementsSent_ is used
        // without a lock on the pumping thread. The next report then tries again.
        return [this, key, w] {
            achievementsSent_.erase(key);
            logWarning("cloud: achievement " + key + " not kept: " + w.message);
        };
    });
}

void DesktopGamesService::submitScore(std::string_view, int64_t score, std::function<void(bool)> done) {
    if (!signedIn_) {
        if (done) done(false);
        return;
    }
    const double now = WallClock::nowUnixSeconds();
    post([this, score, now, done]() -> std::function<void()> {
        CloudWrite w = saves_ ? saves_->reportScore(static_cast<int>(score), now) : CloudWrite{};
        return [w, done] {
            if (w.status != CloudStatus::Ok) logWarning("cloud: star total not kept: " + w.message);
            if (done) done(w.status == CloudStatus::Ok);
        };
    });
}

void DesktopGamesService::showAchievements() {
    // The flag selects the screen: false for achievements, true for the leaderboard.
    if (showScreen) showScreen(false);
}

void DesktopGamesService::showLeaderboard(std::string_view) {
    if (showScreen) showScreen(true);
}

// Failure and "none unlocked" both arrive as an empty map. Without a sign-in `done` runs before
// this returns, so callers must be ready for either timing.
void DesktopGamesService::fetchAchievements(std::function<void(std::map<std::string, double>)> done) {
    if (!signedIn_) {
        if (done) done({});
        return;
    }
    post([this, done]() -> std::function<void()> {
        Achievements a = saves_ ? saves_->achievements() : Achievements{};
        return [a, done] {
            logWarnings(a.warnings);
            if (done) done(a.unlockedAt);
        };
    });
}

void DesktopGamesService::fetchLeaderboard(std::function<void(std::vector<LeaderboardEntry>)> done) {
    if (!signedIn_) {
        if (done) done({});
        return;
    }
    post([this, done]() -> std::function<void()> {
        Leaderboard b = saves_ ? saves_->leaderboard() : Leaderboard{};
        return [b, done] {
            logWarnings(b.warnings);
            // Warnings concern single profiles; this line is for a listing that failed as a whole,
            // which callers see as an empty board.
            if (b.status != CloudStatus::Ok && !b.message.empty()) logWarning("cloud: leaderboard: " + b.message);
            if (done) done(b.entries);
        };
    });
}

// Only converts to the game's own type; timing and the empty answer are those of
// fetchAchievements.
void DesktopGamesService::loadAchievements(std::function<void(std::vector<tv::AchievementUnlock>)> done) {
    fetchAchievements([done](std::map<std::string, double> got) {
        std::vector<tv::AchievementUnlock> out;
        for (const auto& [id, t] : got) out.push_back({id, t});
        if (done) done(std::move(out));
    });
}

void DesktopGamesService::loadLeaderboard(std::function<void(std::vector<tv::RankEntry>)> done) {
    fetchLeaderboard([done](std::vector<LeaderboardEntry> got) {
        std::vector<tv::RankEntry> out;
        for (const auto& e : got) out.push_back({e.profile, e.stars, e.own});
        if (done) done(std::move(out));
    });
}

void DesktopGamesService::fetchSettings(std::function<void(std::string)> done) {
    if (!signedIn_) {
        if (done) done({});
        return;
    }
    post([this, done]() -> std::function<void()> {
        CloudFile f = saves_ ? saves_->settingsText() : CloudFile{};
        return [f, done] {
            // Having no settings file is normal and stays out of the log; the caller gets an empty
            // string in either case.
            if (f.status != CloudStatus::Ok && f.status != CloudStatus::NotFound)
                logWarning("cloud: settings.json unreadable: " + f.message);
            if (done) done(f.status == CloudStatus::Ok ? f.bytes : std::string());
        };
    });
}

// Goes through keeper_ rather than saves_, as reading, committing and settling do, so these four
// share one keeper for the length of a sign-in.
void DesktopGamesService::openSavedGame(const std::string& name, std::function<void(ServiceStatus, tv::SavedGame)> done) {
    if (!signedIn_) {
        if (done) done(ServiceStatus::NotSignedIn, tv::SavedGame{name, false, 0});
        return;
    }
    post([this, name, done]() -> std::function<void()> {
        KeeperAnswer a = keeper_ ? keeper_->open(name) : KeeperAnswer{};
        return [a, done] {
            logAnswer(a);
            if (done) done(a.status, a.game);
        };
    });
}

void DesktopGamesService::readSavedGame(const tv::SavedGame& game, std::function<void(ServiceStatus, std::string)> done) {
    if (!signedIn_) {
        if (done) done(ServiceStatus::NotSignedIn, {});
        return;
    }
    // Only the name is captured; the other fields of `game` are not looked at.
    post([this, name = game.name, done]() -> std::function<void()> {
        KeeperAnswer a = keeper_ ? keeper_->read(name) : KeeperAnswer{};
        return [a, done] {
            logAnswer(a);
            if (done) done(a.status, a.bytes);
        };
    });
}

void DesktopGamesService::commitSavedGame(const tv::SavedGame& game, std::string bytes, double playedSeconds,
                                          std::function<void(ServiceStatus)> done) {
    if (!signedIn_) {
        if (done) done(ServiceStatus::NotSignedIn);
        return;
    }
    // The commit time is fixed when the game asks, so a wait in the queue does not shift savedAt.
    const double now = WallClock::nowUnixSeconds();
    // The bytes are moved into the job, which may run long after the caller's own buffer is gone.
    post([this, name = game.name, bytes = std::move(bytes), playedSeconds, now, done]() -> std::function<void()> {
        KeeperAnswer a = keeper_ ? keeper_->commit(name, bytes, playedSeconds, now) : KeeperAnswer{};
        return [a, done] {
            logAnswer(a);
            if (done) done(a.status);
        };
    });
}

// Carries the player's choice after a conflict: keepThese is true when the bytes handed in are to
// become the stored copy.
void DesktopGamesService::settleSavedGame(const tv::SavedGame& game, std::string bytes, double playedSeconds,
                                          bool keepThese, std::function<void(ServiceStatus)> done) {
    if (!signedIn_) {
        if (done) done(ServiceStatus::NotSignedIn);
        return;
    }
    const double now = WallClock::nowUnixSeconds();
    post([this, name = game.name, bytes = std::move(bytes), playedSeconds, now, keepThese, done]() -> std::function<void()> {
        KeeperAnswer a = keeper_ ? keeper_->settle(name, bytes, playedSeconds, now, keepThese) : KeeperAnswer{};
        return [a, done] {
            logAnswer(a);
            if (done) done(a.status);
        };
    });
}

}  // namespace tv::desktop
