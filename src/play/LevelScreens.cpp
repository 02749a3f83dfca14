/*
 * Keeps a pointer to the level's screens in the world's registry and hands out that object, or,
 * while none is installed, one shared object whose requests do nothing and whose answers are
 * false, null or 0.
 */
#include "play/LevelScreens.h"

#include "platform/World.h"

namespace {
// No screens yet: nothing to show, nothing counting, no pictures, no coins.
class NoScreens : public LevelScreens {
public:
    void showCanvas(int) override {}
    void hideCanvas(int) override {}
    bool isCanvasActive(int) const override { return false; }
    bool levelCompleteCounting() const override { return false; }
    const tv::Sprite* headlightSprite(bool) const override { return nullptr; }
    void changeCamera() override {}
    int coinCount() const override { return 0; }
    void coinsChanged() override {}
    void headersChanged() override {}
    void packCompleted(int) override {}
    void saveProgress() override {}
    void nextLevelLoaded(const std::string&) override {}
};

// The screens installed in a world.
struct InstalledScreens {
    LevelScreens* screens = nullptr;
};
}  // namespace

LevelScreens& LevelScreens::get() {
    static NoScreens none;
    LevelScreens* s = tv::world().registry<InstalledScreens>().screens;
    return s ? *s : none;
}

// Only the pointer is stored, so the caller keeps ownership. Installing null brings the do-nothing
// screens back.
void LevelScreens::install(LevelScreens* screens) { tv::world().registry<InstalledScreens>().screens = screens; }
