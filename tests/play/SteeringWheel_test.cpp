// The steering wheel's turning step: dead zone, clamping over two full turns,
// spring-back, the small-angle case, GetInput's rounding and the keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Widgets.h"
#include "play/SteeringWheel.h"

namespace {

// A finger at `deg` clockwise from the top of a circle of radius r around the origin.
tv::vec2 onCircle(float deg, float r = 100) {
    const float a = glm::radians(deg);
    return {r * std::sin(a), r * std::cos(a)};
}

// Holds the wheel at `from` and circles the finger by `turn` degrees (negative: counter-clockwise) in 10° steps.
void circle(SteeringWheel& w, float from, float turn) {
    w.pointerDown(onCircle(from));
    const int steps = static_cast<int>(std::abs(turn) / 10);
    for (int i = 1; i <= steps; ++i) {
        w.pointerDrag(onCircle(from + (turn > 0 ? 10.0f : -10.0f) * i));
        w.turningStep();
    }
}

TEST(SteeringWheel, FingerInsideTheDeadZoneDoesNotTurnAndLeavingItDoesNotJump) {
    SteeringWheel w;
    w.pointerDown({0, 3});
    for (tv::vec2 p : {tv::vec2{3, 3}, tv::vec2{4, -2}, tv::vec2{-3, -3}, tv::vec2{3, 3}}) {
        w.pointerDrag(p);
        w.turningStep();
        EXPECT_EQ(w.GetAngle(), 0) << p.x << "," << p.y;
    }
    // Out of the circle in the direction the finger last had inside it: no jump.
    w.pointerDrag({30, 30});
    w.turningStep();
    EXPECT_NEAR(w.GetAngle(), 0, 1e-3);
    // From there, a quarter turn clockwise turns the wheel by a quarter turn.
    w.pointerDrag(onCircle(135, 42.4f));
    w.turningStep();
    EXPECT_NEAR(w.GetAngle(), 90, 0.1);
}

TEST(SteeringWheel, TwoFullTurnsClampAtTheMaximumEitherWay) {
    struct Case {
        float maxAngle, from, turn, expected;
    };
    // A step that carries the finger across the vertical through the centre counts as no turn (the
    // direction does not tell the sides apart), so half turns that cross it lose that one step.
    const Case cases[] = {
        {500, 5, 720, 500},  {430, 5, 720, 430},    {500, 5, -720, -500}, {430, 5, -720, -430},
        {500, 5, 170, 170},  {500, 175, -170, -170}, {500, 5, 180, 170},  {500, 5, 360, 340},
    };
    for (const Case& c : cases) {
        SteeringWheel w;
        w.maxAngle = c.maxAngle;
        circle(w, c.from, c.turn);
        EXPECT_NEAR(w.GetAngle(), c.expected, 0.05) << "max " << c.maxAngle << " from " << c.from << " turn " << c.turn;
    }
}

TEST(SteeringWheel, AReleasedWheelSpringsBackTenDegreesAStepAndSnapsTheLastFew) {
    tv::World world;
    tv::GameObject* pic = world.createObject("SteeringWheel");
    auto* rect = pic->addComponent<tv::RectTransform>();
    SteeringWheel w;
    w.wheelRect = rect;
    struct Case {
        float start;
        std::vector<float> angles;  // after each step
    };
    const Case cases[] = {
        {35, {25, 15, 5, 0, 0}},
        {-23, {-13, -3, 0}},
        {7, {0, 0}},
        {10, {0, 0}},
    };
    for (const Case& c : cases) {
        w.wheelAngle = c.start;
        for (float a : c.angles) {
            w.turningStep();
            EXPECT_FLOAT_EQ(w.GetAngle(), a) << "from " << c.start;
        }
    }
    // The 7° case: the step that snaps to 0 leaves the picture where it was.
    w.wheelAngle = 7;
    rect->transform().setLocalEulerAngles({0, 0, -7});
    w.turningStep();
    EXPECT_EQ(w.GetAngle(), 0);
    EXPECT_NEAR(rect->transform().localEulerAngles().z, 353, 1e-3);
    w.turningStep();
    EXPECT_NEAR(std::fmod(rect->transform().localEulerAngles().z, 360.0f), 0, 1e-3);
}

TEST(SteeringWheel, FrozenAndNonInteractableWheelsKeepTheirAngle) {
    SteeringWheel frozen;
    frozen.wheelAngle = 120;
    frozen.canTurn = false;
    frozen.turningStep();
    EXPECT_EQ(frozen.GetAngle(), 120);  // not even the spring-back

    SteeringWheel held;
    held.wheelAngle = 120;
    held.Interactable = false;
    held.pointerDown(onCircle(5));
    held.pointerDrag(onCircle(95));
    held.turningStep();
    EXPECT_EQ(held.GetAngle(), 120);  // held, so no spring-back, and the finger is ignored
}

TEST(SteeringWheel, GetInputIsTheShareOfTheRangeRoundedToEvenHundredths) {
    struct Case {
        float angle, maxAngle, input;
    };
    const Case cases[] = {
        {250, 500, 0.5f}, {62.5f, 500, 0.12f}, {187.5f, 500, 0.38f}, {-62.5f, 500, -0.12f},
        {500, 500, 1.0f}, {-430, 430, -1.0f}, {0, 500, 0.0f}, {64, 500, 0.13f},
    };
    for (const Case& c : cases) {
        SteeringWheel w;
        w.maxAngle = c.maxAngle;
        w.wheelAngle = c.angle;
        EXPECT_FLOAT_EQ(w.GetInput(), c.input) << c.angle << "/" << c.maxAngle;
    }
}

TEST(SteeringWheel, KeysTurnGentlyThenFasterAndLeaveTheWheelWhereItIs) {
    SteeringWheel w;
    w.maxAngle = 430;
    w.keyboardSteer = 1;
    // A tap of six steps (120 ms) trims the wheel by a few degrees of the car's wheels, no more.
    for (int i = 0; i < 6; ++i) w.turningStep();
    const float tap = w.GetAngle();
    EXPECT_GT(tap, 15);
    EXPECT_LT(tap, 30);
    // Let go: the wheel stays, for as long as nobody touches it.
    w.keyboardSteer = 0;
    for (int i = 0; i < 50; ++i) w.turningStep();
    EXPECT_EQ(w.GetAngle(), tap);
    // Held, it gathers speed up to its top rate and stops at the lock; a full lock takes over a second.
    w.keyboardSteer = 1;
    int steps = 0;
    float last = w.GetAngle(), fastest = 0;
    while (w.GetAngle() < 430 && steps < 500) {
        w.turningStep();
        fastest = std::max(fastest, w.GetAngle() - last);
        last = w.GetAngle();
        ++steps;
    }
    EXPECT_EQ(w.GetAngle(), 430);
    EXPECT_FLOAT_EQ(fastest, w.keyboardTurnSpeed);
    EXPECT_GT(steps, 40);
    w.turningStep();
    EXPECT_EQ(w.GetAngle(), 430);
    // Frozen, the keys do nothing.
    w.keyboardSteer = -1;
    w.canTurn = false;
    w.turningStep();
    EXPECT_EQ(w.GetAngle(), 430);
}

TEST(SteeringWheel, KeysBringingTheWheelBackStopAtTheCentreForAMoment) {
    for (float start : {100.0f, -100.0f}) {
        SteeringWheel w;
        w.keyboardCentreSteps = 10;  // a template's pause at the centre
        w.wheelAngle = start;
        w.keyboardSteer = start > 0 ? -1.0f : 1.0f;
        int steps = 0;
        while (w.GetAngle() != 0 && steps < 100) {
            w.turningStep();
            ++steps;
        }
        ASSERT_EQ(w.GetAngle(), 0) << start;
        for (int i = 0; i < w.keyboardCentreSteps; ++i) {
            w.turningStep();
            EXPECT_EQ(w.GetAngle(), 0) << "held at the centre, step " << i;
        }
        w.turningStep();
        EXPECT_NE(w.GetAngle(), 0);
        EXPECT_EQ(w.GetAngle() > 0, start < 0) << "on to the other side";
        // Let go and pressed again at the centre: it goes straight on through.
        w.wheelAngle = start;
        w.keyboardSteer = 0;
        w.turningStep();
        w.keyboardSteer = start > 0 ? -1.0f : 1.0f;
        for (int i = 0; i < 200 && w.GetAngle() != 0; ++i) w.turningStep();
        w.keyboardSteer = 0;
        w.turningStep();
        w.keyboardSteer = start > 0 ? -1.0f : 1.0f;
        w.turningStep();
        EXPECT_NE(w.GetAngle(), 0) << start;
    }
}

TEST(SteeringWheel, AFingerTakingTheWheelFromTheKeysMakesItSpringBackAgain) {
    SteeringWheel w;
    w.keyboardSteer = 1;
    for (int i = 0; i < 20; ++i) w.turningStep();
    w.keyboardSteer = 0;
    const float left = w.GetAngle();
    w.pointerDown(onCircle(90));
    w.turningStep();
    w.pointerRelease();
    w.turningStep();
    EXPECT_FLOAT_EQ(w.GetAngle(), left - w.wheelFreeSpeed);
    // And a vehicle reset clears what the keys left.
    w.resetWheel();
    EXPECT_FALSE(w.keysLeftWheel);
}

TEST(DebugInfo, DescribesInputAngleAndHold) {
    SteeringWheel w;
    w.wheelAngle = 250;
    w.pointerDown({10, 10});
    EXPECT_EQ(DebugInfo::describe(w), "Input value: 0.5 Angle value: 250 Pressed: True");
}

}  // namespace
