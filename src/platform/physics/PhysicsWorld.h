#pragma once
// PhysicsWorld: the game's physics (on Bullet), stepped at a fixed rate.
//
// Owns every rigid body, wheel and piece of static geometry it creates and hands
// out plain pointers to them, valid until they are destroyed or the world is
// reset. Gravity is 9.81 m/s² down (-y).
//
// One step(dt) advances exactly one step of dt (the game uses 0.02 s; there is
// no sub-stepping or interpolation), in this order:
//   1. wheels: suspension and tyre forces from the current poses and velocities;
//   2. the rigid-body step (gravity, drag, collisions, integration);
//   3. contacts: for each body, in creation order, the touches that began in
//      this step are stored (RigidBody::contactsEntered) and passed to the
//      body's callback. A touch begins when the shapes come within 5 mm and
//      lasts while they stay within 2 cm (with a grace of a few steps), so a car
//      pushed against a wall reports it once. Frozen bodies report nothing.
// Guarantee: the same calls in the same order give the same results, bit for
// bit, on the same build; reset() returns the world to that starting point.
// Stepping allocates no memory once the world has seen its contacts.
//
// Usage:
//   PhysicsWorld world;
//   world.addStaticBox({.tag = "Ground", .position = {0, -0.5f, 0}}, {50, 0.5f, 50});
//   RigidBody* car = world.createBody(def);
//   WheelCollider* wheel = world.createWheel(*car, wheelDef);
//   wheel->setMotorTorque(300);
//   world.step(0.02f);
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

namespace tv {

// A piece of static level geometry.
struct StaticDef {
    std::string tag;
    int id = 0;
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    // A trigger is touched but not solid: bodies pass through it and report the
    // touch; wheels do not stand on it. Make it reach up into the car body.
    bool trigger = false;
    float friction = 0.8f;
    void* userData = nullptr;
};

struct RaycastOptions {
    bool hitTriggers = false;
    const RigidBody* ignore = nullptr;  // e.g. the body casting the ray
};

class PhysicsWorld {
public:
    static constexpr float kGravity = 9.81f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- bodies and wheels ----
    RigidBody* createBody(const RigidBodyDef& def);
    // Destroys the body and its wheels.
    void destroyBody(RigidBody* body);
    WheelCollider* createWheel(RigidBody& body, const WheelDef& def);
    void destroyWheel(WheelCollider* wheel);

    // ---- static geometry ----
    Collider* addStatic(const StaticDef& def, const ShapeDef& shape);
    Collider* addStaticBox(const StaticDef& def, glm::vec3 halfExtents);
    Collider* addStaticConvex(const StaticDef& def, std::span<const glm::vec3> points);
    void removeStatic(Collider* collider);
    // Removes all static geometry (a new level is loaded); bodies stay.
    void clearStatic();

    // ---- stepping ----
    void step(float dt);
    // Removes everything and starts a fresh world.
    void reset();
    // Number of steps since construction or reset.
    uint64_t stepCount() const;

    // ---- queries ----
    std::optional<RaycastHit> raycast(glm::vec3 from, glm::vec3 to,
                                      const RaycastOptions& options = {}) const;
    // Several rays that lie close together (a car's parking sensors), each answered exactly as
    // raycast() answers it, for one look-up of the colliders near them all: hits[i] is ray i's.
    struct Ray {
        glm::vec3 from{0.0f}, to{0.0f};
    };
    void raycastEach(std::span<const Ray> rays, std::span<std::optional<RaycastHit>> hits,
                     const RaycastOptions& options = {}) const;
    // Whether a collider tagged `tag` lies near these rays: where none does, none of them can hit one
    // (raycastEach would find none), and they need not be cast to know it.
    bool anyTaggedNear(std::span<const Ray> rays, std::string_view tag) const;

    // ---- diagnostics ----
    // Only the rigid-body step of the underlying engine, without wheels or
    // contact events: the baseline the benchmarks compare step() with.
    void stepBulletOnly(float dt);
    // Memory blocks the physics engine has allocated since the process started.
    static uint64_t engineAllocations();

private:
    std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace tv
