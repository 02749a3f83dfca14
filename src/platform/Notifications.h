#pragma once
// Local notifications as the game sees them: a channel registered once, notifications scheduled to fire
// a number of minutes from now, and cancelling every notification of the game, scheduled or shown.
//
// Every call is written to the call log (`notify.channel ID NAME`, `notify.schedule MINUTES "TITLE"
// "TEXT"`, `notify.cancel-all`) and then handed to the backend, if one is installed: the desktop
// installs one that shows them through the desktop's notification service; the automation mode
// installs none, so the call log is all there is.
#include <memory>
#include <string>

namespace tv {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    bool highImportance = true;
};

struct Notification {
    std::string title;
    std::string text;
    int fireTimeInMinutes = 0;  // from now
    std::string largeIcon;      // icon names of the app: "app_icon"
    std::string smallIcon;      // "small_icon_1"
    std::string channelId;
};

// What a real notification service does with the calls.
class NotificationBackend {
public:
    virtual ~NotificationBackend() = default;
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    virtual void schedule(const Notification& notification) = 0;
    // Removes the notifications that are showing; scheduled ones stay.
    virtual void removeDisplayed() = 0;
    // Removes every notification of the game, scheduled or showing.
    virtual void cancelAll() = 0;
};

class Notifications {
public:
    static void registerChannel(const NotificationChannel& channel);
    static void schedule(const Notification& notification);
    static void removeDisplayed();
    static void cancelAll();

    // Installs the backend (null: the call log only). The previous one is destroyed.
    static void setBackend(std::unique_ptr<NotificationBackend> backend);
    static NotificationBackend* backend();
};

}  // namespace tv
