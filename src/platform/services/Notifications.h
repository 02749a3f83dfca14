#pragma once
// Notifications: the system's local notifications. The game registers one
// channel, schedules reminders while it is in the background, and cancels
// them all when it comes back to the front.
#include <string>

namespace tv {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    bool highImportance = false;
};

struct Notification {
    std::string channelId;
    std::string title;
    std::string text;       // may hold line breaks
    int fireInMinutes = 0;  // from the local time now, in whole minutes (rounded down)
    std::string smallIcon;  // icon names of the app's package
    std::string largeIcon;
    long long fireInSeconds = 0;  // fireInMinutes to the second: when it fires
};

class Notifications {
public:
    virtual ~Notifications() = default;
    // Registers a channel (again is harmless).
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    virtual void schedule(const Notification& notification) = 0;
    // Removes the game's notifications that are showing now, leaving scheduled ones.
    virtual void clearDisplayed() = 0;
    // Cancels every notification of the game, scheduled or showing.
    virtual void cancelAll() = 0;
};

}  // namespace tv
