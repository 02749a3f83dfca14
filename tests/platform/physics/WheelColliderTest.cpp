// Driving the test car on flat ground with the level controller's torques.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "TestCar.h"

namespace tv::test {
namespace {

constexpr float kPi = 3.14159265358979f;

struct Scene {
    PhysicsWorld world;
    Collider* ground = addGround(world);
    TestCar car{world};
};

// ---- standing still -------------------------------------------------------

struct HoldCase {
    const char* name;
    float brakeFront, brakeBack, motorBack;
};

class BrakedCarTest : public ::testing::TestWithParam<HoldCase> {};

TEST_P(BrakedCarTest, StandsStillForTenSecondsWithoutCreepOrJitter) {
    const HoldCase c = GetParam();
    Scene s;
    s.car.wheels[TestCar::FL]->setBrakeTorque(c.brakeFront);
    s.car.wheels[TestCar::FR]->setBrakeTorque(c.brakeFront);
    s.car.brakeBack(c.brakeBack);
    s.car.drive(c.motorBack);
    const glm::vec3 placed = s.car.body->position();
    s.car.run(1.0f);  // the suspension settles under the car's weight
    const glm::vec3 settled = s.car.body->position();
    float fastest = 0.0f;
    for (int i = 0; i < 500; ++i) {
        s.world.step(kDt);
        fastest = std::max({fastest, s.car.speed(), glm::length(s.car.body->angularVelocity())});
    }
    const glm::vec3 end = s.car.body->position();
    EXPECT_LT(glm::length(end - settled), 0.01f);
    EXPECT_LT(glm::length(glm::vec2(end.x - placed.x, end.z - placed.z)), 0.01f) << "crept along the ground";
    EXPECT_LT(fastest, 1e-4f) << "jitter";
    for (auto* w : s.car.wheels) EXPECT_NEAR(w->rpm(), 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Holds, BrakedCarTest,
                         ::testing::Values(HoldCase{"BrakeHeld", 1000, 1000, 0},
                                           HoldCase{"BrakeWinsOverGas", 1000, 1000, 300},
                                           HoldCase{"BrakeWinsOverReverse", 1000, 1000, -300},
                                           HoldCase{"GasReleased", 0, 300, 0},
                                           HoldCase{"ResetBrake", 100, 100, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- gas, release, brake, reverse -----------------------------------------

struct GearCase {
    const char* name;
    float torque;
    float direction;  // +1 forward along world +x, -1 backwards
};

class GasPedalTest : public ::testing::TestWithParam<GearCase> {};

TEST_P(GasPedalTest, DrivesAlongTheStartDirectionAndSlowsToAStop) {
    const GearCase c = GetParam();
    Scene s;
    s.car.drive(c.torque);
    s.car.run(3.0f);
    const glm::vec3 v = s.car.body->velocity();
    EXPECT_GT(c.direction * v.x, 2.5f) << "too slow after 3 s of gas";
    EXPECT_LT(c.direction * v.x, 6.0f) << "too fast after 3 s of gas";
    EXPECT_NEAR(v.z, 0.0f, 0.01f) << "pulls to one side";
    EXPECT_NEAR(s.car.body->position().z, 0.0f, 0.01f);
    // The back wheels roll at ground speed.
    const float rolling = c.direction * v.x / 0.35f * 60.0f / (2 * kPi);
    EXPECT_NEAR(c.direction * s.car.wheels[TestCar::BL]->rpm(), rolling, 0.5f);

    s.car.run(17.0f);
    const float top = c.direction * s.car.body->velocity().x;
    EXPECT_GT(top, 6.0f);
    EXPECT_LT(top, 8.0f);

    // Gas released: the level controller brakes the back wheels with 300.
    s.car.drive(0);
    s.car.brakeBack(300);
    s.car.run(5.0f);
    EXPECT_LT(s.car.speed(), 1e-3f) << "still rolling 5 s after the gas was let go";
    const glm::vec3 stopped = s.car.body->position();
    s.car.run(2.0f);
    EXPECT_LT(glm::length(s.car.body->position() - stopped), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Gears, GasPedalTest,
                         ::testing::Values(GearCase{"Forward", 300, 1}, GearCase{"Reverse", -300, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WheelCollider, ReverseMirrorsForward) {
    Scene fwd, rev;
    fwd.car.drive(300);
    rev.car.drive(-300);
    fwd.car.run(4.0f);
    rev.car.run(4.0f);
    EXPECT_NEAR(fwd.car.body->position().x, -rev.car.body->position().x, 1e-3f);
}

TEST(WheelCollider, HeldBrakeStopsTheCarFromTopSpeedQuickly) {
    Scene s;
    s.car.drive(300);
    s.car.run(20.0f);
    ASSERT_GT(s.car.speed(), 6.0f);
    // The player keeps the gas down and stamps on the brake: the brake wins.
    s.car.brakeAll(1000);
    int steps = 0;
    while (s.car.speed() > 1e-3f && steps < 500) {
        s.world.step(kDt);
        ++steps;
    }
    EXPECT_LE(steps * kDt, 1.5f);
    const glm::vec3 stopped = s.car.body->position();
    s.car.run(3.0f);
    EXPECT_LT(glm::length(s.car.body->position() - stopped), 1e-3f) << "creeps under gas + brake";
}

TEST(WheelCollider, RollsOnWithoutTorqueAndSlowsByItself) {
    Scene s;
    s.car.drive(300);
    s.car.run(3.0f);
    s.car.drive(0);
    const float before = s.car.speed();
    s.car.run(1.0f);
    EXPECT_LT(s.car.speed(), before);
    EXPECT_GT(s.car.speed(), 0.5f * before) << "free rolling should not brake like a brake";
    s.car.run(60.0f);
    EXPECT_LT(s.car.speed(), 1e-3f) << "rolling resistance brings it to rest";
}

// ---- steering --------------------------------------------------------------

class SteeringTest : public ::testing::TestWithParam<float> {};

// The arc of a car whose tyres do not slide: the centre of mass, 1.3 m ahead
// of the back axle, circles at sqrt((L / tan δ)² + 1.3²).
TEST_P(SteeringTest, TurnsOnTheArcOfItsWheelsAndMirrorsTheOtherWay) {
    const float steer = GetParam();
    Scene right, left;
    for (Scene* s : {&right, &left}) s->car.drive(300);
    right.car.steer(steer);
    left.car.steer(-steer);
    right.car.run(2.0f);  // walking pace
    left.car.run(2.0f);

    const float back = kWheelBase / std::tan(glm::radians(steer));
    const float expected = std::sqrt(back * back + 1.3f * 1.3f);
    const float yawRate = right.car.body->angularVelocity().y;
    EXPECT_GT(yawRate, 0.0f) << "positive steer turns the nose from +z toward +x, the car's right";
    EXPECT_NEAR(right.car.speed() / yawRate, expected, 0.03f * expected);

    // Facing +x, the car's right (its local +x) is world -z.
    const glm::vec3 r = right.car.body->position(), l = left.car.body->position();
    EXPECT_LT(r.z, -0.1f);
    EXPECT_NEAR(r.x, l.x, 1e-3f);
    EXPECT_NEAR(r.z, -l.z, 1e-3f);
    EXPECT_NEAR(right.car.speed(), left.car.speed(), 1e-4f);

    // The drawn front wheel points into the turn; the inner one turns more.
    // (Heading from the axle, local x, which the spin leaves alone.)
    auto heading = [](const WheelCollider* w) {
        return glm::cross(w->wheelWorldPose().rotation * glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
    };
    const glm::vec3 fl = heading(right.car.wheels[TestCar::FL]), fr = heading(right.car.wheels[TestCar::FR]);
    const glm::vec3 carRight = glm::cross(glm::vec3(0, 1, 0), right.car.forward());
    EXPECT_GT(glm::dot(fl, carRight), 0.0f);
    EXPECT_GT(glm::dot(fr, carRight), glm::dot(fl, carRight));
}

INSTANTIATE_TEST_SUITE_P(Angles, SteeringTest, ::testing::Values(10.0f, 25.0f, 43.0f, 50.0f));

// The wheels follow each new command, however long the one before was held: turned, straightened,
// turned the other way and back, a car ends as one that was only ever given the last command from
// the same pose and speed would.
TEST(WheelCollider, TheWheelsFollowEachNewSteerCommand) {
    Scene s;
    s.car.drive(300);
    s.car.run(1.0f);
    for (const float steer : {30.0f, 0.0f, -20.0f, 30.0f, 0.0f}) {
        SCOPED_TRACE(steer);
        s.car.steer(steer);
        s.car.run(1.0f);
        const float yawRate = s.car.body->angularVelocity().y;
        if (steer == 0) EXPECT_NEAR(yawRate, 0.0f, 0.02f);
        else EXPECT_GT(yawRate * steer, 0.0f);
        const glm::vec3 axle = s.car.wheels[TestCar::FL]->wheelWorldPose().rotation * glm::vec3(1, 0, 0);
        const float wheelTurn = std::asin(std::clamp(glm::dot(glm::cross(axle, glm::vec3(0, 1, 0)),
                                                              glm::cross(glm::vec3(0, 1, 0), s.car.forward())),
                                                     -1.0f, 1.0f));
        if (steer == 0) EXPECT_NEAR(wheelTurn, 0.0f, 1e-4f);
        else EXPECT_GT(wheelTurn * steer, 0.0f);
    }
}

TEST(WheelCollider, FullLockTurnsTightlyAtWalkingPace) {
    Scene s;
    s.car.steer(50);
    s.car.drive(300);
    s.car.run(1.5f);
    // The outer front wheel's circle (the car's turning radius).
    const float yawRate = s.car.body->angularVelocity().y;
    const float back = kWheelBase / std::tan(glm::radians(50.0f));
    ASSERT_GT(yawRate, 0.0f);
    const float outer = std::sqrt((back + 0.8f) * (back + 0.8f) + kWheelBase * kWheelBase);
    EXPECT_GT(outer, 3.0f);
    EXPECT_LT(outer, 5.0f);
    EXPECT_NEAR(s.car.speed() / yawRate, std::sqrt(back * back + 1.3f * 1.3f), 0.1f);
}

TEST(WheelCollider, StaysUprightWhenSteeringHardAtTopSpeed) {
    Scene s;
    s.car.drive(300);
    s.car.run(15.0f);
    for (int i = 0; i < 10; ++i) {
        s.car.steer(i % 2 ? -50.0f : 50.0f);
        s.car.run(1.0f);
        const glm::vec3 up = s.car.body->rotation() * glm::vec3(0, 1, 0);
        ASSERT_GT(up.y, 0.9f) << "rolled over at swing " << i;
        ASSERT_LT(std::abs(s.car.body->position().y), 0.1f) << "left the ground at swing " << i;
    }
}

// ---- wheel pose, rpm -------------------------------------------------------

TEST(WheelCollider, PoseFollowsSuspensionAndSpin) {
    Scene s;
    s.car.run(1.0f);
    for (auto* w : s.car.wheels) {
        EXPECT_NEAR(w->wheelWorldPose().position.y, 0.35f, 1e-3f) << "wheel centre one radius above the ground";
        EXPECT_NEAR(w->suspensionForce(), 1200.0f * PhysicsWorld::kGravity / 4, 1.0f);
        ASSERT_NE(w->groundHit(), nullptr);
        EXPECT_EQ(w->groundHit()->tag(), "Ground");
    }
    // Roll forward a little under 1/4 turn: the spin is distance / radius about the axle.
    s.car.drive(300);
    const float x0 = s.car.body->position().x;
    s.car.run(0.4f);
    const float turned = (s.car.body->position().x - x0) / 0.35f;
    ASSERT_LT(turned, kPi / 2);
    const glm::quat spin = glm::inverse(s.car.body->rotation()) * s.car.wheels[TestCar::BL]->wheelWorldPose().rotation;
    EXPECT_NEAR(glm::angle(spin), turned, 0.02f);
    // Rolling forward turns the top of the wheel forward (about local +x).
    EXPECT_GT((spin * glm::vec3(0, 1, 0)).z, 0.0f);
}

// ---- determinism -----------------------------------------------------------

// A drive with every input changing: gas, steering both ways, brake, reverse,
// and a knock against a box.
std::vector<float> scriptedRun(PhysicsWorld& world) {
    addGround(world);
    StaticDef wall;
    wall.tag = "ColliderObjects";
    wall.position = {14, 1, 4};
    world.addStaticBox(wall, {0.5f, 1, 2});
    TestCar car(world);
    std::vector<float> trace;
    for (int i = 0; i < 900; ++i) {
        const float t = float(i) * kDt;
        car.drive(t < 12 ? 300.0f : -300.0f);
        car.steer(t < 3 ? 0.0f : t < 6 ? 30.0f : t < 9 ? -45.0f : 10.0f);
        car.brakeAll(t > 10 && t < 12 ? 1000.0f : 0.0f);
        world.step(kDt);
        const glm::vec3 p = car.body->position(), v = car.body->velocity();
        const glm::quat q = car.body->rotation();
        trace.insert(trace.end(), {p.x, p.y, p.z, v.x, v.y, v.z, q.w, q.x, q.y, q.z});
    }
    return trace;
}

TEST(WheelCollider, SameInputsGiveTheSameRunBitForBit) {
    PhysicsWorld a, b;
    const std::vector<float> first = scriptedRun(a);
    const std::vector<float> second = scriptedRun(b);
    b.reset();
    const std::vector<float> afterReset = scriptedRun(b);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(first.data(), afterReset.data(), first.size() * sizeof(float)), 0);
    // And the run went somewhere (so the comparison means something).
    EXPECT_GT(std::abs(first[first.size() - 10]) + std::abs(first[first.size() - 8]), 5.0f);
}

}  // namespace
}  // namespace tv::test
