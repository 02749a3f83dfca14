#pragma once
// Reminders on a Linux desktop: the freedesktop notifications service (org.freedesktop.Notifications on
// the session D-Bus) shows them, and this object fires them from the running game at their times. A
// worker thread waits for the next fire time and sends it; cancelAll withdraws the waiting ones and
// closes the ones already shown. When the game is not running nothing fires.
//
// Without a session bus (CI, a bare console) the constructor logs once and every call does nothing.
// The worker never logs (the game's log belongs to the main thread); failures of the service are kept
// and logged by the next call from the main thread.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _GDBusConnection GDBusConnection;

namespace tv::desktop {

struct DesktopNotificationsOptions {
    std::string appName = "Tovrel";
    std::string icon = "tovrel";   // an icon name of the theme or an absolute path to a picture
    std::string desktopEntry = "tovrel";
    std::string busAddress;        // empty: the session bus
};

class DesktopNotifications {
public:
    explicit DesktopNotifications(DesktopNotificationsOptions options = {});
    ~DesktopNotifications();
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    bool available() const { return bus_ != nullptr; }
    // Shows title and text `delaySeconds` from now (at once when not positive).
    void schedule(const std::string& title, const std::string& text, double delaySeconds);
    // Withdraws every waiting reminder and closes every shown one of this run.
    void cancelAll();
    // Reminders waiting to fire.
    std::size_t pending() const;
    // Whether a failure of the service is waiting to be logged by the next call.
    bool hasProblems() const;

private:
    struct Item {
        std::chrono::steady_clock::time_point at;
        std::string title, text;
    };
    void run();
    void logProblems();

    DesktopNotificationsOptions opt_;
    GDBusConnection* bus_ = nullptr;
    mutable std::mutex m_;
    std::condition_variable cv_;
    std::vector<Item> waiting_;
    std::vector<std::uint32_t> shown_, toClose_;
    std::uint64_t generation_ = 0;  // bumped by cancelAll: a reminder in flight during it is closed at once
    std::vector<std::string> problems_;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace tv::desktop
