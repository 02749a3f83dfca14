// The desktop settings' rules: where on a bar a volume lands, what a stored volume reads as, and how
// binding a key moves it between actions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/DesktopPrefs.h"
#include "platform/Input.h"
#include "platform/sdl/GamepadKeys.h"
#include "play/KeyBindings.h"
#include "screens/DesktopSettings.h"

namespace {

TEST(VolumeSlider, AFingerOnTheBarSetsTheVolumeInStepsOfFivePercent) {
    struct Case {
        float x, value;
        const char* shown;
    };
    const Case cases[] = {{100, 0, "0 %"},   {99, 0, "0 %"},     {350, 1, "100 %"}, {400, 1, "100 %"},
                          {162.5f, 0.25f, "25 %"}, {166, 0.25f, "25 %"}, {169, 0.3f, "30 %"}, {225, 0.5f, "50 %"}};
    for (const Case& c : cases) {
        const float v = VolumeSlider::valueAt(c.x, 100, 250);
        EXPECT_FLOAT_EQ(v, c.value) << c.x;
        EXPECT_EQ(VolumeSlider::percent(v), c.shown) << c.x;
    }
    EXPECT_EQ(VolumeSlider::valueAt(50, 100, 0), 0) << "a bar with no width";
}

TEST(DesktopPrefs, AStoredVolumeIsReadWithinZeroToOne) {
    EXPECT_EQ(DesktopPrefs::sane(0.4f), 0.4f);
    EXPECT_EQ(DesktopPrefs::sane(-3), 0);
    EXPECT_EQ(DesktopPrefs::sane(7), 1);
    EXPECT_EQ(DesktopPrefs::sane(std::numeric_limits<float>::quiet_NaN()), 1);
    EXPECT_EQ(DesktopPrefs::sane(std::numeric_limits<float>::infinity()), 1);
}

TEST(KeyBindings, AKeyDrivesOneActionAtATime) {
    KeyBindings k;
    k.bind(KeyAction::Gas, "G");
    EXPECT_EQ(k.key(KeyAction::Gas), "G");
    // Taking the brake's key gives the brake the gas's old key.
    k.bind(KeyAction::Gas, "S");
    EXPECT_EQ(k.key(KeyAction::Gas), "S");
    EXPECT_EQ(k.key(KeyAction::Brake), "G");
    k.bind(KeyAction::Pause, "P");
    EXPECT_EQ(k.key(KeyAction::Pause), "P");
    for (int i = 0; i < KeyBindings::kActions; ++i)
        for (int j = i + 1; j < KeyBindings::kActions; ++j) EXPECT_NE(k.chosen[static_cast<size_t>(i)], k.chosen[static_cast<size_t>(j)]);
}

// A gamepad's A, X and Y are the gear, the handbrake and the camera whatever keys the player chose for
// them, and they cannot be chosen themselves (nor can the back key).
TEST(KeyBindings, TheGamepadKeepsItsButtonsWhateverKeysAreBound) {
    KeyBindings k;
    k.bind(KeyAction::Gear, "G");
    k.bind(KeyAction::Camera, "V");
    k.bind(KeyAction::Handbrake, "H");
    tv::Input in;
    tv::GamepadKeys pad;
    pad.button("a", true, in);
    pad.button("y", true, in);
    pad.button("x", true, in);
    in.beginFrame();
    EXPECT_TRUE(k.pressed(in, KeyAction::Gear));
    EXPECT_TRUE(k.pressed(in, KeyAction::Camera));
    EXPECT_TRUE(k.held(in, KeyAction::Handbrake));
    EXPECT_FALSE(k.pressed(in, KeyAction::Gas));
    for (const char* key : {"Pad A", "Pad X", "Pad Y", "Escape", "AC Back", ""}) EXPECT_FALSE(KeyBindings::bindable(key)) << key;
    for (const char* key : {"G", "Space", "Keypad 5"}) EXPECT_TRUE(KeyBindings::bindable(key)) << key;
}

}  // namespace
