/*
 * Each call is logged first and then forwarded to the one backend this code owns, so the log is
 * the same with or without a backend. A newly installed backend is not told about earlier calls; a
 * channel registered before it arrived has to be registered again.
 */
#include "platform/Notifications.h"

#include "platform/CallLog.h"

namespace tv {
namespace {
// The call log keeps one call a line: a line break in a text is written as \n.
std::string oneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

// The slot is made on first use, so it exists even when static initialisation elsewhere calls in
// early.
std::unique_ptr<NotificationBackend>& installed() {
    static std::unique_ptr<NotificationBackend> b;
    return b;
}
}  // namespace

void Notifications::registerChannel(const NotificationChannel& channel) {
    CallLog::add("notify.channel " + channel.id + " " + channel.name);
    if (auto& b = installed()) b->registerChannel(channel);
}

void Notifications::schedule(const Notification& n) {
    CallLog::add("notify.schedule " + std::to_string(n.fireTimeInMinutes) + " \"" + oneLine(n.title) + "\" \"" +
                 oneLine(n.text) + "\"");
    if (auto& b = installed()) b->schedule(n);
}

void Notifications::removeDisplayed() {
    CallLog::add("notify.remove-displayed");
    if (auto& b = installed()) b->removeDisplayed();
}

void Notifications::cancelAll() {
    CallLog::add("notify.cancel-all");
    if (auto& b = installed()) b->cancelAll();
}

void Notifications::setBackend(std::unique_ptr<NotificationBackend> backend) { installed() = std::move(backend); }
NotificationBackend* Notifications::backend() { return installed().get(); }

}  // namespace tv
