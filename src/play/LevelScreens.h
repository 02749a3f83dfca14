#pragma once
// LevelScreens: what the level controller asks of the screens around a level.
// The screens sit above the level in the game's layers, so the level reaches
// them only through this interface, implemented by the menu controller
// (MenuScript) and installed when it starts. Until then every request does
// nothing, so a level can be driven without any menus (as some tests do).
#include <string>

namespace tv {
struct Sprite;
}

class LevelScreens {
public:
    virtual ~LevelScreens() = default;

    // Shows, hides or tests a registered screen by its canvasList value
    // (the game-over, paused, level-complete, game and loading screens, ...).
    virtual void showCanvas(int canvas) = 0;
    virtual void hideCanvas(int canvas) = 0;
    virtual bool isCanvasActive(int canvas) const = 0;
    // Whether the level-complete screen is still counting its stars and coins.
    virtual bool levelCompleteCounting() const = 0;
    // The headlight picture of the car for the gear: forward or reverse.
    virtual const tv::Sprite* headlightSprite(bool reverse) const = 0;
    // The camera button's action (the C key in a level).
    virtual void changeCamera() = 0;
    // The coins of the record, never negative, for the headers.
    virtual int coinCount() const = 0;
    // The record's coins changed (a level paid out): the headers that show them follow.
    virtual void coinsChanged() = 0;
    // The home menu's star and coin totals are shown anew (the player is going back to it).
    virtual void headersChanged() = 0;
    // The last level of `pack` (from 1) was completed for the first time: its entry in the pack list shows it.
    virtual void packCompleted(int pack) = 0;
    // The save at the end of a completed level: locally, then to the cloud.
    virtual void saveProgress() = 0;
    // The scene-loaded handler of the next level (after "next" or a skip).
    virtual void nextLevelLoaded(const std::string& scene) = 0;

    // The screens in use (a do-nothing stand-in until the menu controller installs itself).
    static LevelScreens& get();
    static void install(LevelScreens* screens);
};
