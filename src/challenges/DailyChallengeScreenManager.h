#pragma once
// DailyChallengeScreenManager: the daily-challenge list (DailyChallengeCanvas). It lays out the ten rows
// from the progress record each time the screen opens — completed challenges with their best stars, the
// playable one, the one waiting for its day to pass with a live countdown, the next locked one asking
// for the previous to be completed, and nothing after that — counts the waiting challenge down every
// frame and makes it playable, saved at once, when its time has come.
//
// The rows are the children "1" to "10" of ChallengeOverlay/ScrollView/Viewport/Content; each has its
// own button (bound to MenuScript.onDCLevelClicked) and the children Day, Status, StatusIMG, Stars and
// PlayBtn. Missing children are skipped.
#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace tv {
class GameObject;
class Text;
class Image;
struct Sprite;
}  // namespace tv

class MenuScript;

class DailyChallengeScreenManager : public tv::Component {
    TV_COMPONENT(DailyChallengeScreenManager)
public:
    void awake() override;
    void onEnable() override;
    void update() override;

    // Where the rows and the header's labels are, found as the screen wakes.
    tv::GameObject* dailyChallengeOverlay = nullptr;
    tv::GameObject* contentOBJ = nullptr;
    tv::Text* starCount = nullptr;
    tv::Text* coinCount = nullptr;
    // The challenge whose countdown is shown: -1 before the first layout, 0 after an unlock.
    int currWaitingTimeID = -1;

    // The Status label of the row counting down; none when no countdown runs.
    tv::Text* currWaitingTimeText = nullptr;
    MenuScript* menuScriptOBJ = nullptr;
    int enabledCount = 0;

    void createDailyChallenges();
    // Shows the waiting challenge's time left on its row; once it has run out, unlocks the challenge in
    // the record, saves it and builds the list again.
    void CalculateDCUnlockTime();

    // What is left of a wait in seconds, counted in whole seconds rounded up (so 00:00:00 is never shown
    // while any time is left): whole days, then hours (0 to 23), minutes and seconds.
    // The wait is over when what is left is zero or less, and only then; a time that is not a number
    // counts as over.
    struct Countdown {
        long long days = 0;
        int hours = 0, minutes = 0, seconds = 0;
        bool over = true;
        bool runOut() const { return over; }
    };
    static Countdown countdownOf(double remainingSeconds);
    // "TIME REMAINING: HH:MM:SS", with the days in front from a whole day on ("1d 02:00:00").
    static std::string countdownText(const Countdown& c);

private:
    // What a row looks like in the template, put back on rows that are not completed.
    struct RowLook {
        const tv::Sprite* statusSprite = nullptr;
        tv::vec2 statusAnchorMin{0.5f}, statusAnchorMax{0.5f};
    };
    std::array<RowLook, 10> looks_{};
    int loggedTimeOf_ = 0;  // the challenge whose unusable unlock time was last logged
    void refreshHeader();
    // Scrolls the list so that today's row (the first not completed) is in view.
    void scrollToToday();
    tv::GameObject* row(int n) const;
};
