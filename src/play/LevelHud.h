#pragma once
// LevelHud: what the game screen tells a player beyond the controls. It sits on
// the game screen and, every frame of a level:
//   - shows the seconds left of the running star beside the stars ("StarObj/Clock");
//     in the last 10 seconds of a star the number turns red and ticks once a
//     second, with a sound (through playOneShot, so the sound setting holds);
//   - explains once, in one line under the stars ("LevelHint"), the goal on the
//     first level, and the padlocked stars the first time a car rated below 3
//     drives. "Once" is kept in the preference store ("HINT_GOAL", "HINT_PADLOCK");
//   - tells a player whose car stands in a bay on a slope without the brake that
//     the brake is what parks it there (each time it happens);
//   - in a level of several bays, says under the stars which one is due
//     ("BayStage": "Bay 1 of 2").
#include <string>

#include "platform/Component.h"

namespace tv {
struct AudioClip;
class GameObject;
class Text;
}

class LevelHud : public tv::Component {
    TV_COMPONENT(LevelHud)
public:
    void update() override;
    // The clock's face and the pedals' look, as drawn.
    void refreshView() override;

    static constexpr int kWarnSeconds = 10;
    static constexpr float kHintSeconds = 4.5f;

    // Seconds left of the running star at clock count t (seconds counted), with S seconds a star.
    static int secondsLeft(int t, int secondsPerStar);
    // The padlock line for a car of `rating` stars.
    static std::string padlockHint(int rating);
    // The line of a level of `last` bays while bay `due` is to be parked in; empty for a level of one bay.
    static std::string stageLine(int due, int last);

private:
    // The clock is in the last seconds of a star, `t` seconds into the level.
    static bool clockWarns(int t);
    void showHint(const std::string& text);
    tv::Text* clock_ = nullptr;
    const tv::AudioClip* tick_ = nullptr;
    tv::GameObject* hintObj_ = nullptr;
    tv::Text* hint_ = nullptr;
    tv::GameObject* stageObj_ = nullptr;
    tv::Text* stage_ = nullptr;
    bool found_ = false;
    int lastCount_ = -1;
    double hintUntil_ = 0;
};
