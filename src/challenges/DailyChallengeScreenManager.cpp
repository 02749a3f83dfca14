/*
 * Fills the daily challenge list from the player's record and runs the countdown of the waiting
 * challenge. awake() finds the widgets and keeps the rows' first look; every onEnable() after the
 * first lays out the rows and scrolls to the first unfinished day. The layout leaves the waiting
 * row's number and text in currWaitingTimeID and currWaitingTimeText, which update() counts down
 * each frame. When the wait ends, the record is changed and saved and the rows are laid out again.
 * The record's entries number challenges from 0, while the rows and the record's status calls
 * count from 1.
 */
#include "challenges/DailyChallengeScreenManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "data/Constants.h"
#include "data/Enums.h"
#include "data/GameState.h"
#include "data/TimeManager.h"
#include "data/UserDataManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Widgets.h"
#include "screens/MenuScript.h"
#include "screens/MenuWidgets.h"

namespace {
// Where the Status label sits on its row, and how the completed stamp is turned (layout units of the screen).
const tv::vec2 kStatusPlace{4.9f, 0.0f};
const tv::vec2 kCompletedPlace{4.9f, 10.2f};
const tv::vec3 kCompletedTurn{4.9f, 0.0f, 3.6f};
// Used for both the minimum and the maximum anchor, so the picture is pinned to one point.
const tv::vec2 kCompletedPicture{0.6542565f, 0.5f};
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kRed{1, 0, 0, 1};

// The longest remaining time counted exactly (about 31,700 years): beyond it only a broken record or a
// clock far off can take the countdown, which then counts from this bound.
constexpr double kLongestWait = 1e12;
// A wait beyond 366 days, either way, is logged as odd; a finite one is still counted as it
// stands.
constexpr double kFarAway = 366.0 * 86400.0;

// Passes null through, so a child that wasn't found can be asked for a component without a test
// first.
template <class T>
T* on(tv::GameObject* o) {
    return o ? o->getComponent<T>() : nullptr;
}

// 7 gives "07", -7 gives "-07", and 123 stays "123".
std::string twoDigits(int v) {
    const int a = std::abs(v);
    return std::string(v < 0 ? "-" : "") + (a < 10 ? "0" : "") + std::to_string(a);
}

// A stream's default format keeps six significant digits, so 1700000000 is logged as 1.7e+09.
std::string shortNumber(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

void setActive(tv::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void DailyChallengeScreenManager::awake() {
    if (GameState::current().objects.MenuCam) menuScriptOBJ = GameState::current().objects.MenuCam->getComponent<MenuScript>();
    tv::GameObject* self = gameObject();
    dailyChallengeOverlay = self->findDescendant("ChallengeOverlay");
    contentOBJ = menu::childUnder(dailyChallengeOverlay, "ScrollView/Viewport/Content");
    starCount = menu::componentUnder<tv::Text>(self, "StarBtn/StarCount");
    coinCount = menu::componentUnder<tv::Text>(self, "CoinBtn/CoinCount");
    // Read before any layout, since a completed row overwrites its picture and anchors and needs
    // these values to go back. Row n is kept at index n - 1.
    for (int n = 1; n <= static_cast<int>(looks_.size()); ++n) {
        tv::GameObject* img = row(n) ? row(n)->findChild("StatusIMG") : nullptr;
        RowLook& look = looks_[static_cast<size_t>(n - 1)];
        if (auto* i = on<tv::Image>(img)) look.statusSprite = i->sprite;
        if (auto* rt = on<tv::RectTransform>(img)) {
            look.statusAnchorMin = rt->anchorMin;
            look.statusAnchorMax = rt->anchorMax;
        }
    }
    // The last challenge opens without its wait when the one before it is completed; the change is
    // stored with the next save.
    if (UserDataManager* rec = GameState::current().records.SaveMGR.get()) {
        const int last = Constants::MAXDAILYCHALLENGE;
        // The size is tested first so that both challenges exist in the record. Only a Locked last
        // challenge is changed; one that is waiting, open or completed keeps its status.
        if (rec->challengeData.size() >= static_cast<size_t>(last) &&
            rec->getDCLevelStatus(last - 1) == ChallengeStatus::Completed &&
            rec->getDCLevelStatus(last) == ChallengeStatus::Locked)
            rec->setDCLevelStatus(last, ChallengeStatus::Unlocked);
    }
}

void DailyChallengeScreenManager::onEnable() {
    if (enabledCount == 0) {  // the activation at creation: the screen is hidden right after
        enabledCount = 1;
        return;
    }
    refreshHeader();
    // The layout goes before the scroll, because it decides which rows are hidden and
    // scrollToToday() gives up on a hidden one.
    createDailyChallenges();
    scrollToToday();
}

void DailyChallengeScreenManager::scrollToToday() {
    auto* content = on<tv::RectTransform>(contentOBJ);
    auto* view = on<tv::RectTransform>(contentOBJ ? contentOBJ->parent() : nullptr);
    const UserDataManager* rec = GameState::current().records.SaveMGR.get();
    if (!content || !view || !rec) return;
    // From the top of the list, with any fling of the last visit stopped.
    tv::GameObject* scrollView = contentOBJ->parent()->parent();
    if (auto* scroll = on<tv::ScrollRect>(scrollView)) scroll->scrollToStart();
    else content->anchoredPosition.y = 0;
    // Today is the first day not completed yet; with all done, the list starts at day 1.
    tv::GameObject* today = nullptr;
    // Takes the first unfinished entry in stored order, so it relies on challengeData being in day
    // order.
    for (const DailyChallengeData& entry : rec->challengeData)
        if (entry.challengestatus != ChallengeStatus::Completed) {
            today = row(entry.challengeno + 1);
            break;
        }
    if (!today || !today->activeSelf()) return;
    auto* rt = on<tv::RectTransform>(today);
    if (!rt) return;
    // Here y grows upwards, so y + h is a top edge. Comparing two edges cancels out how far the
    // list is scrolled at the moment.
    const tv::Rect c = content->canvasRect(), v = view->canvasRect(), r = rt->canvasRect();
    const float below = (c.y + c.h) - (r.y + r.h);  // today's top under the content's top
    // With rows 100 high, a view of 500 and today's top 700 down, 800 is out of view. The offset
    // becomes 700 - 115 = 585, which leaves 115 above today; content only 1000 high would cap it
    // at 500.
    if (below + r.h <= v.h) return;                 // in view already
    // Today one row down from the top, the day before it above; never past the list's end.
    content->anchoredPosition.y = std::clamp(below - r.h * 1.15f, 0.0f, std::max(0.0f, c.h - v.h));
}

void DailyChallengeScreenManager::update() {
    refreshHeader();
    CalculateDCUnlockTime();
}

void DailyChallengeScreenManager::refreshHeader() {
    if (starCount)
        starCount->text = std::to_string(MenuScript::calculateStarCollected()) + "/" +
                          std::to_string(Constants::TOTALSTARSACHIEVABLE);
    if (coinCount) coinCount->text = std::to_string(MenuScript::getCoinCollected());
}

// Rows are children of the content named by their number, "1" for the first day.
tv::GameObject* DailyChallengeScreenManager::row(int n) const {
    return contentOBJ ? contentOBJ->findChild(std::to_string(n)) : nullptr;
}

void DailyChallengeScreenManager::createDailyChallenges() {
    const UserDataManager* rec = GameState::current().records.SaveMGR.get();
    if (!rec) return;
    // A countdown belongs to this layout only: the record may have changed since the last one.
    currWaitingTimeText = nullptr;
    // Challenge numbers start at 1, so 0 matches none and an odd unlock time may be logged once
    // more after each layout.
    loggedTimeOf_ = 0;
    // These two decide which locked rows show. After Completed, Unlocked, Locked, Locked, the
    // first locked row asks for the previous level and the second is hidden. After Completed,
    // Waiting, Locked, both the flag and the row it hides come from the waiting one, so no locked
    // row shows.
    int lockedCount = 0;
    bool hide = false;
    for (const DailyChallengeData& entry : rec->challengeData) {
        const int n = entry.challengeno + 1;
        tv::GameObject* r = row(n);
        if (!r) continue;
        const int status = entry.challengestatus;
        if (status < ChallengeStatus::Locked || status > ChallengeStatus::Completed) {
            tv::logWarning("daily challenges: challenge " + std::to_string(n) + " has the status " +
                           std::to_string(status) + ", which is none of the four; its row is left as it is");
            continue;
        }
        if (auto* day = on<tv::Text>(r->findChild("Day"))) day->text = "DAY " + std::to_string(n) + ":";
        tv::GameObject* statusObj = r->findChild("Status");
        auto* statusText = on<tv::Text>(statusObj);
        auto* statusRect = on<tv::RectTransform>(statusObj);
        tv::GameObject* statusImg = r->findChild("StatusIMG");
        tv::GameObject* stars = r->findChild("Stars");
        tv::GameObject* play = r->findChild("PlayBtn");
        auto* button = r->getComponent<tv::Button>();
        // The clamp keeps the index within 0 to 9: n = 12 would borrow the tenth row's look.
        const RowLook& look = looks_[static_cast<size_t>(std::clamp(n, 1, 10) - 1)];

        // Every row but a completed one shows the plain white status line and the template's picture.
        auto plain = [&](const char* text) {
            // Rows are reused between layouts, so this undoes all that the completed case sets on
            // the text and picture: size, colour, place, turn, sprite and anchors. A null text
            // would leave the wording alone.
            if (statusText) {
                if (text) statusText->text = text;
                statusText->fontSize = 10;
                statusText->color = kWhite;
            }
            if (statusRect) statusRect->anchoredPosition = kStatusPlace;
            if (statusObj) statusObj->transform().setLocalEulerAngles(tv::vec3(0.0f));
            if (auto* img = on<tv::Image>(statusImg)) img->setSprite(look.statusSprite);
            if (auto* rt = on<tv::RectTransform>(statusImg)) {
                rt->anchorMin = look.statusAnchorMin;
                rt->anchorMax = look.statusAnchorMax;
            }
        };
        // Each case that shows a row sets the picture, stars, play button and row button, because
        // a reused row still holds what the last layout gave it.
        switch (status) {
            case ChallengeStatus::Unlocked:
                plain("READY TO PLAY");
                setActive(statusImg, false);
                setActive(stars, false);
                setActive(play, true);
                if (button) button->interactable = true;
                r->setActive(true);
                break;
            case ChallengeStatus::WaitingForTime:
                // Blank only until CalculateDCUnlockTime() next writes the remaining time.
                plain("");
                setActive(statusImg, true);
                setActive(stars, false);
                setActive(play, false);
                if (button) button->interactable = false;
                r->setActive(true);
                // Number and text are set together for the countdown. It follows one row, so with
                // two waiting entries the later one would take it.
                currWaitingTimeID = n;
                currWaitingTimeText = statusText;
                hide = true;
                break;
            case ChallengeStatus::Completed: {
                if (statusText) {
                    statusText->text = "COMPLETED";
                    statusText->fontSize = 20;
                    statusText->color = kRed;
                }
                if (statusRect) statusRect->anchoredPosition = kCompletedPlace;
                if (statusObj) statusObj->transform().setLocalEulerAngles(kCompletedTurn);
                if (auto* img = on<tv::Image>(statusImg); img && menuScriptOBJ) img->setSprite(menuScriptOBJ->DC_Completed);
                if (auto* rt = on<tv::RectTransform>(statusImg)) rt->anchorMin = rt->anchorMax = kCompletedPicture;
                setActive(statusImg, true);
                if (auto* img = on<tv::Image>(stars); img && menuScriptOBJ) {
                    const auto& pics = menuScriptOBJ->stars;
                    const int s = entry.starcount;
                    // The sign is tested before the cast, since a negative count would turn into a
                    // huge index. With four pictures, counts 0 to 3 pick one and 4 clears the
                    // sprite.
                    img->setSprite(s >= 0 && static_cast<size_t>(s) < pics.size() ? pics[static_cast<size_t>(s)] : nullptr);
                }
                setActive(stars, true);
                // A completed challenge keeps its play button, so it can be played again.
                setActive(play, true);
                if (button) button->interactable = true;
                r->setActive(true);
                break;
            }
            case ChallengeStatus::Locked:
                if (lockedCount >= 1 || hide) {
                    r->setActive(false);
                    hide = true;
                } else {
                    plain("COMPLETE PREVIOUS LEVEL");
                    setActive(statusImg, true);
                    setActive(stars, false);
                    setActive(play, false);
                    if (button) button->interactable = false;
                    r->setActive(true);
                    hide = false;
                }
                // Hidden rows are counted too, so once one locked row has been met, every later
                // one is hidden.
                lockedCount += 1;
                break;
        }
    }
}

// Splits a wait into days, hours, minutes and seconds, rounding up so that 0.2 s still shows one
// second and zero means the wait is over. For example, 90061.5 becomes 90062: 1 day, then 3662 s,
// which is 1 hour, 1 minute and 2 seconds.
DailyChallengeScreenManager::Countdown DailyChallengeScreenManager::countdownOf(double remainingSeconds) {
    Countdown c;
    // NaN is caught here because converting it to an integer is undefined. The untouched Countdown
    // returned here stands for a wait that has ended.
    if (std::isnan(remainingSeconds) || remainingSeconds <= 0) return c;
    c.over = false;
    // The bound is applied before the cast, since infinity or a huge double would not fit a long
    // long.
    const auto left = static_cast<long long>(std::ceil(std::min(remainingSeconds, kLongestWait)));
    c.days = left / 86400;
    const long long inDay = left % 86400;
    c.hours = static_cast<int>(inDay / 3600);
    c.minutes = static_cast<int>(inDay / 60 % 60);
    c.seconds = static_cast<int>(inDay % 60);
    return c;
}

// Days appear only when there are some: "1d 01:01:02", but "01:01:02" for the same wait a day
// later.
std::string DailyChallengeScreenManager::countdownText(const Countdown& c) {
    const std::string days = c.days > 0 ? std::to_string(c.days) + "d " : std::string();
    return "TIME REMAINING: " + days + twoDigits(c.hours) + ":" + twoDigits(c.minutes) + ":" + twoDigits(c.seconds);
}

void DailyChallengeScreenManager::CalculateDCUnlockTime() {
    // A null text means that no countdown is running, which makes the call cheap on most frames.
    if (!currWaitingTimeText) return;
    UserDataManager* rec = GameState::current().records.SaveMGR.get();
    if (!rec) return;
    const int id = currWaitingTimeID;
    const double unlockTime = rec->getDCAddedTime(id);
    // Worked out afresh from the clock on each call, so frame times never add up to an error.
    double remaining = unlockTime - TimeManager::getCurrentTimeInSeconds();
    // A time more than a year away says the clock or the record is far off: worth a line in the log,
    // once. A time that is no time at all leaves the player nothing to wait for.
    if (!std::isfinite(remaining) || std::abs(remaining) > kFarAway) {
        // This runs every frame, so the number of the challenge already logged keeps the warning
        // from repeating.
        if (loggedTimeOf_ != id) {
            loggedTimeOf_ = id;
            std::string what = !std::isfinite(remaining) ? "which is no time; it unlocks now"
                               : remaining > 0           ? "more than a year from now"
                                                         : "more than a year ago; it unlocks now";
            tv::logWarning("daily challenges: challenge " + std::to_string(id) + " unlocks at " +
                           shortNumber(unlockTime) + ", " + what);
        }
        // Positive infinity needs this as well: countdownOf() would otherwise cut it to its
        // longest wait and keep the challenge shut.
        if (!std::isfinite(remaining)) remaining = 0;
    }
    const Countdown c = countdownOf(remaining);
    currWaitingTimeText->text = countdownText(c);
    if (!c.runOut()) return;

    // The wait is over: the row becomes playable, the record says so at once.
    currWaitingTimeText->text = "READY TO PLAY";
    if (tv::GameObject* r = row(id))
        if (tv::GameObject* play = r->findChild("PlayBtn")) play->setActive(true);
    // The status changes first because both the save and the new layout read the record. The
    // countdown is cleared before the layout, which starts another if a different challenge is
    // waiting.
    rec->setDCLevelStatus(id, ChallengeStatus::Unlocked);
    currWaitingTimeText = nullptr;
    currWaitingTimeID = 0;
    rec->SaveData();
    createDailyChallenges();
}
