// The screen registry, the toast screen's own hide, the timed toast and the credits overlay.
#include <gtest/gtest.h>

#include "data/Enums.h"
#include "platform/Audio.h"
#include "platform/CallLog.h"
#include "platform/Platform.h"
#include "platform/World.h"
#include "platform/ui/Widgets.h"
#include "screens/CanvasManager.h"
#include "screens/MenuScript.h"
#include "screens/RandomAnimGenerator.h"
#include "screens/ToastManager.h"

using namespace tv;

namespace {

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerPlatformComponents();
        ComponentRegistry::add<ToastManager>();
        ComponentRegistry::add<MenuScript>();
        GameState::handTo(w, state);
        state.session.bootstrapped = true;  // a bare controller: no bootstrap in these tests
        CallLog::setRecording(true);  // the sounds the screens play
        CallLog::clear();
    }
    void TearDown() override {
        CallLog::setRecording(false);
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) w.frame(1.0 / 60);
    }
    // Registers `n` plain screens and returns them.
    std::vector<GameObject*> screens(int n) {
        std::vector<GameObject*> out;
        for (int i = 0; i < n; ++i) {
            std::string name = "S";  // appended: GCC 12 at -O3 warns falsely (-Wrestrict) about "S" + std::string
            name += std::to_string(i);
            out.push_back(w.createObject(name));
            CanvasManager::addCanvas(out.back());
        }
        return out;
    }
    GameState state;  // before the world: its objects may reach the state as they end
    World w;
};

TEST_F(ScreensTest, RegistryShowsHidesAndTestsByValue) {
    EXPECT_EQ(CanvasManager::getCanvasObject(0), nullptr);
    CanvasManager::hideAllCanvas();  // no list yet: nothing happens
    CanvasManager::showCanvas(3);
    EXPECT_FALSE(CanvasManager::isCanvasActive(3));

    auto s = screens(3);
    CanvasManager::addCanvas(s[1]);  // twice: one entry
    EXPECT_EQ(GameState::current().screens.canvasList->size(), 3u);
    EXPECT_EQ(CanvasManager::getCanvasObject(2), s[2]);
    EXPECT_EQ(CanvasManager::getCanvasObject(3), nullptr);

    CanvasManager::hideCanvas(1);
    EXPECT_FALSE(CanvasManager::isCanvasActive(1));
    CanvasManager::showCanvas(1);
    CanvasManager::showCanvas(1);
    EXPECT_TRUE(CanvasManager::isCanvasActive(1));
    CanvasManager::hideAllCanvas();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(CanvasManager::isCanvasActive(i));

    // A screen inside an inactive parent is not active in the hierarchy; a destroyed one reads as absent.
    GameObject* holder = w.createObject("holder");
    s[0]->setParent(holder);
    s[0]->setActive(true);
    holder->setActive(false);
    EXPECT_FALSE(CanvasManager::isCanvasActive(0));
    w.destroy(s[2]);
    EXPECT_EQ(CanvasManager::getCanvasObject(2), nullptr);
}

TEST_F(ScreensTest, ToastHidesItself1point1SecondsAfterItWasFirstShown) {
    screens(canvasList::ToastCanvas);
    GameObject* toast = w.instantiate("Objects/CanvasPrefabs/ToastCanvas");
    ASSERT_NE(toast, nullptr);
    CanvasManager::addCanvas(toast);
    toast->setActive(false);
    const tv::Text* message = toast->getComponent<ToastManager>()->ToastText;
    ASSERT_NE(message, nullptr);

    ToastManager::setToastText("NOT ENOUGH COINS!");
    CanvasManager::showCanvas(canvasList::ToastCanvas);
    run(0.5);
    ToastManager::setToastText("Camera : Far Top");  // showing it again while it is up changes only the text
    CanvasManager::showCanvas(canvasList::ToastCanvas);
    EXPECT_EQ(message->text, "Camera : Far Top");
    run(0.55);
    EXPECT_TRUE(CanvasManager::isCanvasActive(canvasList::ToastCanvas));
    run(0.1);
    EXPECT_FALSE(CanvasManager::isCanvasActive(canvasList::ToastCanvas));
}

TEST_F(ScreensTest, TimedToastDropsMessagesWhileUpAndCreditsDoNotRestart) {
    screens(canvasList::CreditsCanvas);
    GameObject* credits = w.createObject("CreditsCanvas");
    CanvasManager::addCanvas(credits);
    credits->setActive(false);
    GameObject* toast = w.instantiate("Objects/CanvasPrefabs/ToastCanvas");
    CanvasManager::addCanvas(toast);
    toast->setActive(false);
    GameObject* fx = w.createObject("SoundEffects");
    GameState::current().objects.SoundEffectsSource = fx->addComponent<AudioSource>();
    GameState::current().objects.SoundClip = Resources::loadAudio("Audio/ButtonClick");
    GameState::current().session.isSoundEnabled = true;
    auto* ms = w.createObject("MenuCam")->addComponent<MenuScript>();
    ms->toastText = toast->getComponentInChildren<Text>();

    ms->showToast("first");
    run(0.5);
    ms->showToast("second");  // dropped, but the click still plays
    EXPECT_EQ(ms->toastText->text, "first");
    EXPECT_EQ(std::count(CallLog::lines().begin(), CallLog::lines().end(), "audio.play ButtonClick 1"), 2);
    run(0.5);
    EXPECT_FALSE(CanvasManager::isCanvasActive(canvasList::ToastCanvas));  // the controller's 1 s hide
    ms->showToast("third");
    EXPECT_EQ(ms->toastText->text, "third");

    GameState::current().session.isSoundEnabled = false;
    CallLog::clear();
    ms->creditsBtnClicked();
    run(0.6);
    ms->creditsBtnClicked();  // neither extends nor restarts them
    run(0.45);
    EXPECT_FALSE(CanvasManager::isCanvasActive(canvasList::CreditsCanvas));
    EXPECT_TRUE(CallLog::lines().empty());  // sound off: no click anywhere
}

}  // namespace

namespace {
TEST(RandomAnimGenerator, StartsItsAnimationOnceWithinFourSecondsLoopedOrPingPong) {
    World w;
    int loops = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        // Seeded before the component is added, because the start time and wrap mode can be read
        // right after addComponent.
        w.random().seed(seed);
        GameObject* o = w.createObject("Deco");
        auto* anim = o->addComponent<Animation>();
        // With automatic play off, a playing animation must have been started by the generator.
        anim->playAutomatically = false;
        auto* gen = o->addComponent<RandomAnimGenerator>();
        EXPECT_GE(gen->startTime, 0.0f);
        EXPECT_LE(gen->startTime, 4.0f);
        EXPECT_EQ(anim->wrapMode, gen->wrapMode == 1 ? "loop" : "pingpong");
        loops += gen->wrapMode;
        bool played = false;
        // 300 frames are 5 s, one second more than the longest start time allowed.
        for (int f = 0; f < 300 && !played; ++f) {
            w.frame(1.0 / 60);
            played = anim->isPlaying();
            if (played) {
                EXPECT_GE(w.time(), gen->startTime);
            }
        }
        EXPECT_TRUE(played);
        EXPECT_FALSE(gen->enabled());
        w.destroy(o);
    }
    // The sum grows by one for each looped seed, so strictly between 0 and 20 means that both
    // modes came up.
    EXPECT_GT(loops, 0);
    EXPECT_LT(loops, 20);
}
}  // namespace
