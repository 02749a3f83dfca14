#pragma once
// A flat ground and a parking-game car for the physics tests: 1200 kg, a 4.2 m
// body on four 0.35 m wheels, wheelbase 2.6 m, track 1.6 m, centre of mass
// lowered to the car's origin (as the level controller does), standing at the
// origin facing world +x (90° about y), like a level's start.
#include <array>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsWorld.h"

namespace tv::test {

inline constexpr float kDt = 0.02f;
inline constexpr float kWheelBase = 2.6f;

inline glm::quat startRotation() { return glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)); }

struct TestCar {
    enum { FL, FR, BL, BR };
    PhysicsWorld& world;
    RigidBody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{};

    explicit TestCar(PhysicsWorld& w, glm::vec3 position = glm::vec3(0.0f), glm::quat rotation = startRotation())
        : world(w) {
        RigidBodyDef def;
        def.mass = 1200.0f;
        def.drag = 0.2f;
        def.position = position;
        def.rotation = rotation;
        def.shapes.push_back(ShapeDef::box({0.9f, 0.4f, 2.1f}, {0, 0.9f, 0}));
        def.tag = "Player";
        def.id = 1;
        body = w.createBody(def);
        body->setCenterOfMass({0, 0, 0});
        // Local +x is the car's right.
        const glm::vec3 mounts[4] = {{-0.8f, 0.47f, 1.3f}, {0.8f, 0.47f, 1.3f}, {-0.8f, 0.47f, -1.3f},
                                     {0.8f, 0.47f, -1.3f}};
        for (int i = 0; i < 4; ++i) {
            WheelDef wd;
            wd.localPosition = mounts[i];
            wheels[size_t(i)] = w.createWheel(*body, wd);
        }
    }

    // The level controller's pedals: drive on the back wheels, brake anywhere.
    void drive(float backMotor) {
        wheels[BL]->setMotorTorque(backMotor);
        wheels[BR]->setMotorTorque(backMotor);
    }
    void brakeAll(float t) {
        for (auto* w : wheels) w->setBrakeTorque(t);
    }
    void brakeBack(float t) {
        wheels[BL]->setBrakeTorque(t);
        wheels[BR]->setBrakeTorque(t);
    }
    void steer(float degrees) {
        wheels[FL]->setSteerAngle(degrees);
        wheels[FR]->setSteerAngle(degrees);
    }
    void run(float seconds) {
        const int n = int(std::lround(seconds / kDt));
        for (int i = 0; i < n; ++i) world.step(kDt);
    }
    float speed() const { return glm::length(body->velocity()); }
    glm::vec3 forward() const { return body->rotation() * glm::vec3(0, 0, 1); }
};

// Flat ground whose top is y = 0, tagged "Ground".
inline Collider* addGround(PhysicsWorld& world) {
    StaticDef g;
    g.tag = "Ground";
    g.id = 100;
    g.position = {0, -0.5f, 0};
    return world.addStaticBox(g, {200, 0.5f, 200});
}

}  // namespace tv::test
