// The desktop's system services as a browser page has them: the Notifications API for reminders
// (while the page is open), navigator.onLine for the network, and no keyring (passwords are kept for
// the session only).
#include <emscripten.h>

#include "platform/Log.h"
#include "platform/desktop/CloudLocation.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/desktop/NetworkReachability.h"
#include "platform/desktop/PicturesDir.h"
#include "platform/desktop/SecretStore.h"

// clang-format off
EM_JS(int, tovrel_web_online, (), { return navigator.onLine ? 1 : 0; });
EM_JS(int, tovrel_web_can_notify, (), { return typeof Notification !== "undefined" ? 1 : 0; });
// The permission is asked for at the first reminder, which the player's turning reminders on schedules.
EM_JS(void, tovrel_web_notify, (const char* title, const char* text, double delayMs), {
    const t = UTF8ToString(title), body = UTF8ToString(text);
    const w = Module.tovrelReminders || (Module.tovrelReminders = {timers: new Set(), shown: []});
    const show = () => {
        const fire = () => { try { w.shown.push(new Notification(t, {body: body})); } catch (e) {} };
        if (Notification.permission === "granted") fire();
        else if (Notification.permission !== "denied")
            Notification.requestPermission().then((p) => { if (p === "granted") fire(); });
    };
    const id = setTimeout(() => { w.timers.delete(id); show(); }, Math.max(0, delayMs));
    w.timers.add(id);
});
EM_JS(void, tovrel_web_cancel_reminders, (), {
    const w = Module.tovrelReminders;
    if (!w) return;
    for (const id of w.timers) clearTimeout(id);
    w.timers.clear();
    for (const n of w.shown) n.close();
    w.shown = [];
});
EM_JS(int, tovrel_web_pending_reminders, (), { return Module.tovrelReminders ? Module.tovrelReminders.timers.size : 0; });
// clang-format on

namespace tv::desktop {

SecretStore::SecretStore(bool) : keyring_(false), saidNoKeyring_(false) {}
void SecretStore::keyringFailed(const std::string&) {}
bool SecretStore::store(const std::string& account, const std::string& secret) {
    memory_[account] = secret;
    if (!saidNoKeyring_) logInfo("secrets: a browser has no keyring; the password is kept for this session only");
    saidNoKeyring_ = true;
    return false;
}
std::optional<std::string> SecretStore::lookup(const std::string& account) {
    const auto it = memory_.find(account);
    if (it == memory_.end()) return std::nullopt;
    return it->second;
}
void SecretStore::forget(const std::string& account) { memory_.erase(account); }

bool NetworkReachability::reachable() {
    source_ = "navigator.onLine";
    return tovrel_web_online() != 0;
}
bool NetworkReachability::ask() { return reachable(); }

// A page has no session bus: the bus member only says whether the page can show notifications.
DesktopNotifications::DesktopNotifications(DesktopNotificationsOptions options) : opt_(std::move(options)) {
    if (tovrel_web_can_notify()) bus_ = reinterpret_cast<GDBusConnection*>(this);
    else logInfo("notifications: this browser has none; reminders are not shown");
}
DesktopNotifications::~DesktopNotifications() { tovrel_web_cancel_reminders(); }
void DesktopNotifications::schedule(const std::string& title, const std::string& text, double delaySeconds) {
    if (bus_) tovrel_web_notify(title.c_str(), text.c_str(), delaySeconds * 1000);
}
void DesktopNotifications::cancelAll() { tovrel_web_cancel_reminders(); }
std::size_t DesktopNotifications::pending() const { return static_cast<std::size_t>(tovrel_web_pending_reminders()); }
void DesktopNotifications::run() {}
void DesktopNotifications::logProblems() {}

// A page has no pictures folder: screenshots stay in the page's memory until it closes.
std::filesystem::path screenshotFolder() { return "/tmp/Tovrel"; }

}  // namespace tv::desktop
