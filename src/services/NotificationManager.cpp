/*
 * Schedules the notifications that fire while the game is away. When the app is hidden, the
 * record, the clock and a random pick go to remindersFor, which only builds the list; the caller
 * then passes each entry to the notification service. Coming back, by either callback, cancels
 * what was scheduled. The general reminder's delay is passed by reference out of the game state's
 * constants, so a change made while building one list carries over to later ones.
 */
#include "services/NotificationManager.h"

#include <cmath>
#include <string>

#include "data/Constants.h"
#include "data/Enums.h"
#include "data/MenuState.h"
#include "data/TimeManager.h"
#include "data/UserDataManager.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/Services.h"

namespace {
const char kChallengeTitle[] = "DailyChallenge Unlocked";
const char kChallengeText[] = "New Daily Challenge Is Waiting For You.\n Can You Park The Car In This Challenge?";

struct Reminder {
    const char* title;
    const char* text;
};
const Reminder kGeneral[4] = {
    {"Can You Park?", "Perfect The Art Of Parking By Playing Now!"},
    {"Show Your Skills!", "New Level Awaits You To Show Your Skills."},
    {"Dodge The Obstacles!", "Complete The Level With Your Skilled Driving."},
    {"Get 3 Stars!", "Complete New Levels And Try To Get 3 Stars."},
};

// The exact wait goes into fireInSeconds, while fireInMinutes drops the remainder: 119 seconds
// give 1 minute.
tv::Notification make(const std::string& title, const std::string& text, long long seconds) {
    tv::Notification n;
    n.title = title;
    n.text = text;
    n.fireInMinutes = static_cast<int>(seconds / 60);
    n.fireInSeconds = seconds;
    n.largeIcon = "app_icon";
    n.smallIcon = "small_icon_1";
    n.channelId = NotificationManager::CHANNEL_ID;
    return n;
}
}  // namespace

void NotificationManager::awake() {
    tv::NotificationChannel channel;
    channel.id = CHANNEL_ID;
    channel.name = "Tovrel";
    channel.description = "Tovrel notifications";
    channel.highImportance = true;
    tv::Notifications& service = *tv::services().notifications;
    service.registerChannel(channel);
    service.clearDisplayed();
}

void NotificationManager::onApplicationPause(bool paused) {
    if (!paused) tv::services().notifications->cancelAll();
}

void NotificationManager::onApplicationHidden(bool hidden) {
    if (!hidden) {
        tv::services().notifications->cancelAll();
        return;
    }
    // Without a record nothing is scheduled, not even the general reminder.
    const UserDataManager* record = GameState::current().records.SaveMGR.get();
    if (!record) return;
    const int r = tv::World::current().random().range(0, 4);
    for (const tv::Notification& n :
         remindersFor(*record, TimeManager::getCurrentTimeInSeconds(), r, GameState::current().constants.INTERVAL_NOTIFICATION_IN_MINUTES))
        tv::services().notifications->schedule(n);
}

void NotificationManager::setNotification(const std::string& title, const std::string& text, int fireTimeInMinutes) {
    tv::services().notifications->schedule(make(title, text, fireTimeInMinutes * 60LL));
    if (NOTIFICATION_DEBUG)
        tv::logDebug("### NOTIFICATION #### SET FOR TIME IN MINUTES = " + std::to_string(fireTimeInMinutes));
}

// The order of the checks matters: NaN fails both comparisons and would reach the cast, and a
// double too large for long long must be capped before it is cast. With unlockTime 100.2 and now
// 40, the difference 60.2 becomes 61.
long long NotificationManager::secondsUntil(double unlockTime, double now) {
    const double seconds = std::ceil(unlockTime - now);
    if (std::isnan(seconds)) {
        tv::logWarning("reminders: a waiting challenge has no usable unlock time; its reminder fires at once");
        return 0;
    }
    if (seconds <= 0) return 0;
    if (seconds > kMaxFireMinutes * 60.0) {
        tv::logWarning("reminders: a waiting challenge unlocks more than ten years ahead; its reminder is set for ten years");
        return kMaxFireMinutes * 60LL;
    }
    return static_cast<long long>(seconds);
}

std::vector<tv::Notification> NotificationManager::remindersFor(const UserDataManager& record, double now, int r,
                                                                int& interval) {
    std::vector<tv::Notification> out;
    for (const DailyChallengeData& c : record.challengeData) {
        if (c.challengestatus != ChallengeStatus::WaitingForTime) continue;
        const long long s = secondsUntil(c.unlockTime, now);
        // The comparison below is in whole minutes: with an interval of 1440, a challenge 86430
        // seconds away also gives 1440, so the interval becomes 2880 and later challenges in the
        // list are compared with that. The limit keeps repeated doubling from overflowing int.
        out.push_back(make(kChallengeTitle, kChallengeText, s));
        // The general reminder would fire in the same minute as this one: it waits twice as long from now on.
        if (interval == out.back().fireInMinutes && interval <= kMaxFireMinutes) interval *= 2;
    }
    // An r outside 0 to 3 picks the first text instead of reading past the array.
    const Reminder& g = kGeneral[r >= 0 && r < 4 ? r : 0];
    out.push_back(make(g.title, g.text, interval * 60LL));
    return out;
}
