#pragma once
// LevelUpAnimManager: the level-complete screen. Each time the screen comes up
// after a parked car it shows what the level controller settled for the run
// (its Award): it refreshes the screen's header, hides the driving screen,
// reveals the earned stars at 0, 0.2 and 0.4 s and makes the retry, next-level
// and menu buttons pressable at 1 s. It changes nothing in the record.
// Children the screen lacks are skipped.
#include "platform/Component.h"

struct Award;

namespace tv {
class GameObject;
class Button;
class Image;
class Text;
}  // namespace tv

class LevelUpAnimManager : public tv::Component {
    TV_COMPONENT(LevelUpAnimManager)
public:
    LevelUpAnimManager();
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // The star slots: greyStar1 is "Star3" (revealed first), greyStar3 is "Star1".
    tv::GameObject* greyStar1 = nullptr;
    tv::GameObject* greyStar2 = nullptr;
    tv::GameObject* greyStar3 = nullptr;
    tv::Image* greyStar1_img = nullptr;
    tv::Image* greyStar2_img = nullptr;
    tv::Image* greyStar3_img = nullptr;
    // The earned-star overlays over those slots: "Star3Enabled", "Star2Enabled", "Star1Enabled".
    tv::GameObject* star1 = nullptr;
    tv::GameObject* star2 = nullptr;
    tv::GameObject* star3 = nullptr;
    tv::GameObject* LevelUpMenu = nullptr;
    int starCount = 0;

    // True from the screen's activation until its buttons are enabled or it is hidden.
    bool isAnimPlaying = false;
    // The screen's own header labels ("StarCount" under "StarBtn", "CoinCount" under "CoinBtn").
    tv::Text* starOBJ = nullptr;
    tv::Text* CoinOBJ = nullptr;
    // The screen's buttons under "LevelUpMenu", pressable once the stars are counted.
    tv::Button* lvlCOretrybutton = nullptr;
    tv::Button* nextlevelButton = nullptr;
    tv::Button* COmenuButton = nullptr;

    // Sets the stars to reveal and the locked slots of a parked run (it counts nothing: the Award has the stars).
    void calculateStartsToDisplay(const Award& award);
    void setStarToDisplay(int count) { starCount = count; }
    void DisplayStar1();
    void DisplayStar2();
    void DisplayStar3();
    void EnableButtons();


private:
    void refreshHeader();
    void hideOverlays();
};
