#pragma once
// NotificationManager: the reminders the game leaves behind while it is in the background. When the app
// is hidden (minimised; losing the focus to another window pauses the game but leaves nothing behind) it
// schedules one reminder for each daily challenge that is waiting to unlock, at the second it unlocks,
// and one general reminder to come back and play a day later; when the app comes back it cancels them
// all, scheduled and shown, so that nothing reminds a player who is playing.
//
// A component on the menu controller's object (MenuCam), which lives as long as the game. Nothing is
// stored: the schedule lives in the notification service until the next resume.
#include <vector>

#include "platform/Component.h"
#include "platform/services/Notifications.h"

class UserDataManager;

class NotificationManager : public tv::Component {
    TV_COMPONENT(NotificationManager)
public:
    static constexpr const char* CHANNEL_ID = "50";
    static inline bool NOTIFICATION_DEBUG = false;

    // The longest wait a reminder is scheduled for, in minutes (ten years); a longer one only comes from a
    // broken record or a clock far off, and is cut to this.
    static constexpr int kMaxFireMinutes = 10 * 365 * 24 * 60;

    void awake() override;
    void onApplicationPause(bool paused) override;
    void onApplicationHidden(bool hidden) override;

    // Sends one notification on CHANNEL_ID, firing fireTimeInMinutes from now.
    static void setNotification(const std::string& title, const std::string& text, int fireTimeInMinutes);

    // The reminders for a pause at clock time `now` (game-clock seconds), with the general reminder number
    // r (0 to 3): the daily-challenge reminders in list order, then the general one. `interval` is the
    // general reminder's delay in minutes; it doubles when a challenge reminder would fire with it.
    static std::vector<tv::Notification> remindersFor(const UserDataManager& record, double now, int r,
                                                      int& interval);

    // Whole seconds from `now` to `unlockTime`, rounded up (a reminder never comes before its challenge
    // opens); a time already past gives 0, and a time that is not a number or lies beyond kMaxFireMinutes
    // gives 0 or kMaxFireMinutes' seconds with a log line.
    static long long secondsUntil(double unlockTime, double now);
};
