#pragma once
// RateItScript: the rate-the-game prompt, the component of the screen RateItCanvas. After a completed
// level the game may show it instead of the level-complete screen: at most three times in the life of
// the progress record, never twice within three hours, only with a network connection, and never
// again once the player pressed a star. A rating of 4 or 5 opens the game's store page; a lower one
// thanks the player and closes. Either way the level-complete screen follows.
//
// Its working state (the rating, the copies of the record's count and time, how often the screen was
// activated) is the game state's `rateIt`, so a restart starts it afresh.
#include "data/GameState.h"
#include "platform/Component.h"

namespace tv {
class GameObject;
struct Sprite;
}  // namespace tv

class RateItScript : public tv::Component {
    TV_COMPONENT(RateItScript)
public:
    RateItScript();
    void load(const nlohmann::json& fields) override;
    void awake() override;
    void onEnable() override;
    void update() override;

    // Whether to show the prompt now; counts the showing when it says yes.
    static bool canShowRateIt();
    void onStarclicked();
    void afterStarClicked();
    void closeRateIt(bool playSound);
    void forcecloseRateIt();

    static constexpr int rateItInterval = 10800;  // seconds between two showings
    // The prompt's own working state: the stars chosen, whether the player has answered, and how many
    // times the screen was brought up (the first is the start-up's).
    int starRating = 0;
    bool didRate = false;
    int enabledCount = 0;

    const tv::Sprite* GreyStar = nullptr;
    const tv::Sprite* ColorStar = nullptr;
    tv::GameObject* RateItMenu = nullptr;
    tv::GameObject* RateItDesc = nullptr;
    tv::GameObject* CloseBtn = nullptr;

private:
    void close(bool playSound);
};
