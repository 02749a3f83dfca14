/*
 * Shows timed reminders through D-Bus calls made on a worker thread, so the calling thread does
 * not wait for the notification service. Callers change the waiting and to-close lists under one
 * mutex and wake the worker, which handles closings before it looks for the next due reminder. The
 * mutex is released during every bus call, so state may change meanwhile and is checked again
 * afterwards. Ids returned by the service are kept so that a later cancel can close those
 * notifications.
 */
#include "platform/desktop/DesktopNotifications.h"

#include <gio/gio.h>

#include <algorithm>

#include "platform/Log.h"

namespace tv::desktop {
namespace {

// Bounds each blocking call; the destructor's join has to wait for one already in progress.
constexpr int kCallTimeoutMs = 2000;

// Notification servers may read the body as simple markup.
std::string escapeMarkup(const std::string& s) {
    std::string out;
    // Going character by character keeps the ampersand of an inserted entity from being escaped
    // again: "A & B" grows from 5 to 9 characters.
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

}  // namespace

DesktopNotifications::DesktopNotifications(DesktopNotificationsOptions options) : opt_(std::move(options)) {
    GError* error = nullptr;
    gchar* address = opt_.busAddress.empty() ? g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error)
                                             : g_strdup(opt_.busAddress.c_str());
    if (address) {
        bus_ = g_dbus_connection_new_for_address_sync(
            address, static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                       G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        g_free(address);
    }
    // Covers both a failed address lookup and a failed connection. No worker is started, and the
    // null bus_ makes later calls return early.
    if (!bus_) {
        logInfo(std::string("notifications: no session bus (") + (error ? error->message : "no address") +
                "); reminders are not shown");
        if (error) g_error_free(error);
        return;
    }
    g_dbus_connection_set_exit_on_close(bus_, FALSE);
    worker_ = std::thread([this] { run(); });
}

DesktopNotifications::~DesktopNotifications() {
    {
        std::lock_guard lock(m_);
        stop_ = true;
    }
    cv_.notify_all();
    // The worker uses bus_, so it must have ended before the connection is flushed and released.
    if (worker_.joinable()) worker_.join();
    if (bus_) {
        g_dbus_connection_flush_sync(bus_, nullptr, nullptr);
        g_object_unref(bus_);
    }
}

void DesktopNotifications::schedule(const std::string& title, const std::string& text, double delaySeconds) {
    if (!bus_) return;
    logProblems();
    // Negative delays are raised to 0, so -3 is due at once. The steady clock keeps changes of the
    // system time from moving a reminder.
    const auto delay = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    {
        std::lock_guard lock(m_);
        waiting_.push_back({std::chrono::steady_clock::now() + delay, title, text});
    }
    cv_.notify_all();
}

void DesktopNotifications::cancelAll() {
    if (!bus_) return;
    logProblems();
    {
        std::lock_guard lock(m_);
        waiting_.clear();
        // Ids stay in shown_ even after the player dismisses a notification, so some of these may
        // already be gone.
        toClose_.insert(toClose_.end(), shown_.begin(), shown_.end());
        shown_.clear();
        ++generation_;
    }
    cv_.notify_all();
}

bool DesktopNotifications::hasProblems() const {
    std::lock_guard lock(m_);
    return !problems_.empty();
}

std::size_t DesktopNotifications::pending() const {
    std::lock_guard lock(m_);
    return waiting_.size();
}

void DesktopNotifications::logProblems() {
    std::vector<std::string> problems;
    {
        std::lock_guard lock(m_);
        // Swapping under the lock logs each problem once and keeps the worker from waiting on the
        // log.
        problems.swap(problems_);
    }
    for (const std::string& p : problems) logWarning("notifications: " + p);
}

void DesktopNotifications::run() {
    std::unique_lock lock(m_);
    while (!stop_) {
        if (!toClose_.empty()) {
            std::vector<std::uint32_t> ids;
            // Taking the ids out first lets cancelAll add more while the lock is released; the
            // next pass picks those up.
            ids.swap(toClose_);
            lock.unlock();
            for (std::uint32_t id : ids) {
                GError* error = nullptr;
                GVariant* r = g_dbus_connection_call_sync(bus_, "org.freedesktop.Notifications",
                                                          "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                                                          "CloseNotification", g_variant_new("(u)", id), nullptr,
                                                          G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
                if (r) g_variant_unref(r);
                if (error) g_error_free(error);  // already closed by the player: nothing to do
            }
            lock.lock();
            continue;
        }
        // The list is unsorted; among equal times the one scheduled first wins.
        auto next = std::min_element(waiting_.begin(), waiting_.end(),
                                     [](const Item& a, const Item& b) { return a.at < b.at; });
        if (next == waiting_.end()) {
            cv_.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() < next->at) {
            // A new reminder or a cancel ends this wait early and may invalidate `next`, so the
            // search starts over.
            cv_.wait_until(lock, next->at);
            continue;
        }
        // Moved out before unlocking, because schedule() may reallocate the list and cancelAll()
        // may clear it.
        Item item = std::move(*next);
        waiting_.erase(next);
        const std::uint64_t generation = generation_;
        lock.unlock();

        GVariantBuilder actions, hints;
        g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
        g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(opt_.desktopEntry.c_str()));
        g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(1));
        GError* error = nullptr;
        // The 0 asks for a new notification instead of replacing one, and -1 leaves the display
        // time to the server. Only the body is escaped, as the title is not read as markup.
        GVariant* reply = g_dbus_connection_call_sync(
            bus_, "org.freedesktop.Notifications", "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
            "Notify",
            g_variant_new("(susssasa{sv}i)", opt_.appName.c_str(), 0u, opt_.icon.c_str(), item.title.c_str(),
                          escapeMarkup(item.text).c_str(), &actions, &hints, -1),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
        std::uint32_t id = 0;
        if (reply) {
            g_variant_get(reply, "(u)", &id);
            g_variant_unref(reply);
        }
        lock.lock();
        if (error) {
            problems_.push_back(std::string("the notification service did not show a reminder: ") + error->message);
            // If cancelAll ran during the call, say raising the generation from 4 to 5, shown_ did
            // not yet hold this id, so it is queued for closing here.
            g_error_free(error);
        } else if (generation != generation_) {
            toClose_.push_back(id);  // cancelled while it was on its way
        } else {
            shown_.push_back(id);
        }
    }
}

}  // namespace tv::desktop
