// What the car touches: obstacles, the parking bay, kerbs under its wheels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestCar.h"

namespace tv::test {
namespace {

struct Seen {
    std::string tag;
    int id;
    bool trigger;
};

struct ContactScene {
    PhysicsWorld world;
    Collider* ground = addGround(world);
    TestCar car{world};
    std::vector<Seen> seen;  // from the callback
    std::vector<Seen> listed;  // from contactsEntered(), gathered after each step

    ContactScene() {
        car.body->setOnContactEnter([this](const PhysicsContact& c) {
            seen.push_back({c.other->tag(), c.other->id(), c.other->isTrigger()});
        });
    }
    void run(float seconds) {
        for (int i = 0; i < int(seconds / kDt); ++i) {
            world.step(kDt);
            for (const PhysicsContact& c : car.body->contactsEntered())
                listed.push_back({c.other->tag(), c.other->id(), c.other->isTrigger()});
        }
    }
};

TEST(Contacts, DrivingIntoAnObstacleReportsItOnceAndStopsTheCar) {
    ContactScene s;
    StaticDef wall;
    wall.tag = "ColliderObjects";
    wall.id = 7;
    wall.position = {8, 1, 0};
    s.world.addStaticBox(wall, {0.5f, 1, 3});
    s.car.drive(300);
    s.run(6.0f);
    ASSERT_EQ(s.seen.size(), 1u) << "the body rests on its wheels: the ground is never touched";
    EXPECT_EQ(s.seen[0].tag, "ColliderObjects");
    EXPECT_EQ(s.seen[0].id, 7);
    EXPECT_FALSE(s.seen[0].trigger);
    ASSERT_EQ(s.listed.size(), 1u);
    EXPECT_EQ(s.listed[0].tag, "ColliderObjects");
    // The wall's face is at x = 7.5 and the body reaches 2.1 m ahead of the origin.
    EXPECT_LT(s.car.body->position().x, 7.5f - 2.1f + 0.05f);
}

TEST(Contacts, TheParkingBayIsTouchedButDoesNotHoldTheCar) {
    ContactScene s, free;
    StaticDef bay;
    bay.tag = "ParkingSpot";
    bay.id = 3;
    bay.trigger = true;
    bay.position = {8, 0.3f, 0};  // 0.6 m high: up into the body, which starts 0.5 m above ground
    s.world.addStaticBox(bay, {1.5f, 0.3f, 1.5f});
    s.car.drive(300);
    free.car.drive(300);
    std::string underWheel;
    for (int i = 0; i < 300; ++i) {
        s.run(kDt);
        free.run(kDt);
        const Collider* g = s.car.wheels[TestCar::FL]->groundHit();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->tag(), "Ground") << "wheels do not stand on a trigger";
    }
    ASSERT_EQ(s.seen.size(), 1u);
    EXPECT_EQ(s.seen[0].tag, "ParkingSpot");
    EXPECT_EQ(s.seen[0].id, 3);
    EXPECT_TRUE(s.seen[0].trigger);
    EXPECT_GT(s.car.body->position().x, 12.0f) << "drove through";
    EXPECT_NEAR(s.car.body->position().x, free.car.body->position().x, 1e-3f) << "the bay pushed the car";
}

TEST(Contacts, AFrozenBodyReportsNothingUntilReleased) {
    ContactScene s;
    StaticDef bay;
    bay.tag = "ParkingSpot";
    bay.trigger = true;
    bay.position = {0, 0.3f, 0};  // right under the car
    s.world.addStaticBox(bay, {1, 0.3f, 1});
    s.car.body->setKinematic(true);
    s.run(1.0f);
    EXPECT_TRUE(s.seen.empty());
    s.car.body->setKinematic(false);
    s.run(kDt * 1.5f);
    ASSERT_EQ(s.seen.size(), 1u) << "a touch still going on counts as new after the release";
    EXPECT_EQ(s.seen[0].tag, "ParkingSpot");
    s.run(1.0f);
    EXPECT_EQ(s.seen.size(), 1u);
}

TEST(Contacts, TheCallbackMayFreezeTheCarAtACrash) {
    ContactScene s;
    StaticDef wall;
    wall.tag = "ColliderObjects";
    wall.position = {6, 1, 0};
    s.world.addStaticBox(wall, {0.5f, 1, 3});
    s.car.body->setOnContactEnter([&](const PhysicsContact& c) {
        if (c.other->tag() == "ColliderObjects") s.car.body->setKinematic(true);
    });
    s.car.drive(300);
    s.run(5.0f);
    ASSERT_TRUE(s.car.body->isKinematic());
    const glm::vec3 at = s.car.body->position();
    s.run(1.0f);
    EXPECT_EQ(s.car.body->position(), at);
    EXPECT_EQ(s.car.body->velocity(), glm::vec3(0.0f));
}

// A kerb under the car's left wheels only: too low for the body to touch, so
// only the wheels find it. Facing +x, the car's left is world -z.
TEST(Contacts, AWheelRollingOntoAKerbReportsItsTag) {
    ContactScene s;
    StaticDef kerb;
    kerb.tag = "ColliderObjects";
    kerb.id = 9;
    kerb.position = {4, 0.06f, 0.8f};  // under the left wheels: facing +x, the car's left is +z
    s.world.addStaticBox(kerb, {1, 0.06f, 0.3f});
    s.car.drive(300);
    const WheelCollider* fl = s.car.wheels[TestCar::FL];
    const WheelCollider* fr = s.car.wheels[TestCar::FR];
    int step = 0;
    s.run(kDt);
    while (step < 200 && fl->groundHit() && fl->groundHit()->tag() == "Ground") {
        s.run(kDt);
        ++step;
    }
    ASSERT_NE(fl->groundHit(), nullptr);
    EXPECT_EQ(fl->groundHit()->tag(), "ColliderObjects");
    EXPECT_EQ(fl->groundHit()->id(), 9);
    ASSERT_NE(fr->groundHit(), nullptr);
    EXPECT_EQ(fr->groundHit()->tag(), "Ground");
    EXPECT_TRUE(s.seen.empty()) << "the body itself never touched the kerb";
}

TEST(Contacts, RemovedGeometryIsForgotten) {
    ContactScene s;
    s.car.run(0.1f);
    ASSERT_EQ(s.car.wheels[0]->groundHit(), s.ground);
    s.world.clearStatic();
    EXPECT_EQ(s.car.wheels[0]->groundHit(), nullptr);
    s.car.run(0.5f);
    EXPECT_LT(s.car.body->velocity().y, -1.0f) << "falls with the ground gone";
}

}  // namespace
}  // namespace tv::test
