// The keys' hands on the car: a pedal key's life (click, hold, release), the keys that do not count
// (off the game screen, the pedal's picture hidden), a press cut short by a hidden picture, the wheel's
// direction, two hands on one pedal, and the gas key coming in gently from a standstill.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "play/ButtonLongPress.h"
#include "play/KeyDriving.h"

namespace {

constexpr int N = buttonStatus::None, C = buttonStatus::Clicked, P = buttonStatus::Pressed, R = buttonStatus::Released;

// Frames at 60 a second; each one sets the keys held and reads them as the level controller does, then
// (as a physics step would) lets the pedals go once they were read.
struct Keys {
    tv::Input input;
    KeyBindings bindings;
    KeyDriving driving;
    KeyDriving::Pedals pedals{true, true, true, 1.0f, 1.0f};
    std::vector<std::string> held;
    int frame = 0;

    void set(const std::vector<std::string>& keys) {
        for (const std::string& k : held) input.pushKeyUp(k);
        for (const std::string& k : keys) input.pushKeyDown(k);
        held = keys;
    }
    // One frame; returns the gas and brake statuses the step after it reads.
    std::pair<int, int> step() {
        input.beginFrame();
        driving.frame(input, bindings, pedals, frame++ / 60.0);
        const std::pair<int, int> seen{driving.gas().status, driving.brake().status};
        driving.stepped(1.0f / 60);
        return seen;
    }
};

TEST(KeyDriving, APedalKeyClicksThenHoldsAfterTheHoldTimeThenLetsGoOnce) {
    Keys k;
    k.set({"Up"});
    EXPECT_EQ(k.step().first, C);
    for (int i = 1; i < 60; ++i) ASSERT_EQ(k.step().first, C) << "frame " << i;
    EXPECT_EQ(k.step().first, P) << "held one second";
    EXPECT_EQ(k.driving.gas().amount, 1.0f);
    k.set({});
    EXPECT_EQ(k.step().first, R);
    EXPECT_EQ(k.step().first, N) << "the release is taken by one step";
}

// A key holds its pedal in the very frame a finger's press of the on-screen pedal would, at frame rates
// whose frames do not add up to the hold time.
TEST(KeyDriving, AKeyHoldsItsPedalInTheFrameTheOnScreenPedalWould) {
    for (const double fps : {60.0, 144.0, 45.0, 30.0}) {
        tv::World world;
        auto* pedal = world.createObject("GasPedal")->addComponent<ButtonLongPress>();
        int pedalHeldAt = -1, keyHeldAt = -1;
        pedal->onLongPress.push_back([&] {
            if (pedalHeldAt < 0) pedalHeldAt = static_cast<int>(std::lround(world.time() * fps));
        });
        Keys k;
        world.frame(1.0 / fps);
        k.set({"Up"});
        pedal->press();
        for (int i = 0; i < 400 && (pedalHeldAt < 0 || keyHeldAt < 0); ++i) {
            k.input.beginFrame();
            k.driving.frame(k.input, k.bindings, k.pedals, world.time());
            if (keyHeldAt < 0 && k.driving.gas().status == P) keyHeldAt = static_cast<int>(std::lround(world.time() * fps));
            world.frame(1.0 / fps);
        }
        EXPECT_EQ(keyHeldAt, pedalHeldAt) << fps << " frames a second";
    }
}

TEST(KeyDriving, AKeyHeldBeforeTheGameScreenPressesAsItComes) {
    Keys k;
    k.pedals.onGame = false;
    k.set({"Down"});
    EXPECT_EQ(k.step().second, N);
    EXPECT_EQ(k.driving.steer(), 0.0f);
    k.pedals.onGame = true;
    EXPECT_EQ(k.step().second, C);
    EXPECT_TRUE(k.driving.brakeWentDown());
    k.step();
    EXPECT_FALSE(k.driving.brakeWentDown()) << "only in the frame it went down";
}

TEST(KeyDriving, AKeyPressedWhileThePedalIsHiddenCountsOnlyWhenPressedAnew) {
    Keys k;
    k.pedals.brakeLive = false;
    k.set({"Down"});
    EXPECT_EQ(k.step().second, N);
    k.pedals.brakeLive = true;
    EXPECT_EQ(k.step().second, N) << "still the old press";
    k.set({});
    EXPECT_EQ(k.step().second, R) << "its release still counts: the next step takes the torques off";
    k.set({"Down"});
    EXPECT_EQ(k.step().second, C);
}

TEST(KeyDriving, AHiddenPictureEndsThePressAndDropsAReleaseNotYetTaken) {
    Keys k;
    k.set({"S"});
    k.step();
    k.driving.pedalHidden(KeyAction::Brake);
    EXPECT_EQ(k.driving.brake().status, R);
    k.pedals.brakeLive = false;
    for (int i = 0; i < 90; ++i) ASSERT_NE(k.step().second, P) << "no hold after the press ended, frame " << i;

    Keys l;
    l.set({"S"});
    l.step();
    l.set({});
    l.input.beginFrame();
    l.driving.frame(l.input, l.bindings, l.pedals, 1.0);
    ASSERT_EQ(l.driving.brake().status, R);
    l.driving.pedalHidden(KeyAction::Brake);
    EXPECT_EQ(l.driving.brake().status, N);
}

TEST(KeyDriving, TheWheelKeysGiveADirectionOnTheGameScreenOnly) {
    struct Case {
        std::vector<std::string> keys;
        bool onGame;
        float steer;
    };
    for (const Case& c : {Case{{"Left"}, true, -1}, Case{{"D"}, true, 1}, Case{{"A", "Right"}, true, 0},
                          Case{{"Right"}, false, 0}}) {
        Keys k;
        k.pedals.onGame = c.onGame;
        k.set(c.keys);
        k.step();
        EXPECT_EQ(k.driving.steer(), c.steer) << c.keys.size() << " keys, on the game screen " << c.onGame;
    }
}

// How far a pedal key has pressed its pedal as each step reads it: the gas from a standstill comes in over
// 0.3 s (a tap of it creeps the car), on the move at once; the brake always at once. A key let go and
// pressed again from a standstill comes in gently again.
TEST(KeyDriving, TheGasKeyComesInGentlyFromAStandstillOnly) {
    struct Case {
        const char* key;
        bool standing;
        float first, afterATenth, afterAThird;  // frames 0, 6 and 18 of the press
    };
    for (const Case& c : {Case{"Up", true, 0.0f, 1.0f / 3, 1.0f}, Case{"W", true, 0.0f, 1.0f / 3, 1.0f},
                          Case{"Up", false, 1.0f, 1.0f, 1.0f}, Case{"Down", true, 1.0f, 1.0f, 1.0f}}) {
        for (int press = 0; press < 2; ++press) {
            Keys k;
            k.pedals.standing = c.standing;
            if (press) {  // a press before this one, let go
                k.set({c.key});
                for (int i = 0; i < 30; ++i) k.step();
                k.set({});
                k.step();
            }
            k.set({c.key});
            std::vector<float> seen;
            for (int i = 0; i <= 18; ++i) {
                k.input.beginFrame();
                k.driving.frame(k.input, k.bindings, k.pedals, k.frame++ / 60.0);
                seen.push_back(std::string(c.key) == "Down" ? k.driving.brake().amount : k.driving.gas().amount);
                k.driving.stepped(1.0f / 60);
            }
            const std::string what = std::string(c.key) + (c.standing ? " standing" : " moving") +
                                     (press ? ", pressed again" : "");
            EXPECT_FLOAT_EQ(seen[0], c.first) << what;
            EXPECT_NEAR(seen[6], c.afterATenth, 1e-4) << what;
            EXPECT_NEAR(seen[18], c.afterAThird, 1e-4) << what;
        }
    }
}

TEST(KeyDriving, TwoHandsOnOnePedalHoldItWhileEitherDoes) {
    struct Case {
        int a, b, both;
    };
    for (const Case c : {Case{N, C, C}, Case{R, C, C}, Case{C, P, P}, Case{P, R, P}, Case{R, N, R}, Case{N, N, N}}) {
        EXPECT_EQ(PedalInput::either({c.a, 1}, {c.b, 1}).status, c.both) << c.a << " with " << c.b;
        EXPECT_EQ(PedalInput::either({c.b, 1}, {c.a, 1}).status, c.both) << c.b << " with " << c.a;
    }
}

}  // namespace
