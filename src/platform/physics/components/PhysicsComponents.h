#pragma once
// The physics on objects: components that give a GameObject a rigid body,
// collision boxes, wheels or a piece of static level geometry, and the
// PhysicsSystem that steps the PhysicsWorld for the World.
//
//   Rigidbody      on a moving object (the car): mass, drag, centre of mass,
//                  kinematic flag, velocity. Its shape is every BoxCollider on
//                  the object and its descendants; its wheels every
//                  WheelCollider on its descendants (mounted where the wheel's
//                  object sits, relative to the body's object).
//   BoxCollider    one box of a Rigidbody's shape (center, size, in the body
//                  object's frame, offset by the box object's local position).
//   WheelCollider  one wheel of a Rigidbody: suspension, grip, and the inputs
//                  motor torque, brake torque and steer angle.
//   StaticCollider a box of level geometry placed where its object is; its tag
//                  is the object's ("ColliderObjects", "ParkingSpot", ...).
//                  `trigger` makes it a touch-only zone (the parking bay).
//
// A body exists in the physics while its object is active: it is built the
// first time it is needed after activation and removed on deactivation. The
// inputs (torques, steer, kinematic flag, centre of mass) live on the
// components, so they survive that.
//
// Each fixed step the PhysicsSystem (a PhysicsStepper the World calls after
// the components' fixedUpdate):
//   1. moves every body whose object was placed by hand since the last step
//      to that place (kinematic bodies follow their transform this way);
//   2. steps the PhysicsWorld once;
//   3. writes the pose of every dynamic body to its object's transform;
//   4. reports each touch that began to the body's object through
//      World::dispatchContact, with the other collider's object and tag.
#include <memory>
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace tv {

class RigidbodyComponent;
class WheelColliderComponent;

class PhysicsSystem : public PhysicsStepper {
public:
    // The system of the current World, created and installed on first use.
    static PhysicsSystem& forCurrentWorld();
    // The live system, or null.
    static PhysicsSystem* active();
    // Drops the system (a Game ends); the World must be gone or no longer use it.
    static void shutdown();

    PhysicsSystem();
    ~PhysicsSystem() override;
    void step(float dt) override;
    void clear() override {}

    PhysicsWorld& physics() { return world_; }
    void add(RigidbodyComponent* body);
    void remove(RigidbodyComponent* body);
    // Steps taken, for tests and benchmarks.
    uint64_t steps() const { return world_.stepCount(); }

private:
    struct PendingContact {
        GameObject* self;
        GameObject* other;
        const std::string* tag;
    };
    PhysicsWorld world_;
    std::vector<RigidbodyComponent*> bodies_;
    std::vector<PendingContact> contacts_;
    std::vector<Contact> contactScratch_;
};

class BoxColliderComponent : public Component {
    TV_COMPONENT_NAMED(BoxColliderComponent, "BoxCollider")
public:
    void load(const nlohmann::json& j) override;
    vec3 center{0.0f};
    vec3 size{1.0f};
};

class WheelColliderComponent : public Component {
    TV_COMPONENT_NAMED(WheelColliderComponent, "WheelCollider")
public:
    void load(const nlohmann::json& j) override;

    WheelDef def;

    float motorTorque() const { return motor_; }
    void setMotorTorque(float t);
    float brakeTorque() const { return brake_; }
    void setBrakeTorque(float t);
    float steerAngle() const { return steer_; }
    void setSteerAngle(float degrees);
    // Rolling speed (rev/min, positive forward); 0 without a body.
    float rpm() const;
    // The object of the collider the wheel stood on after the last step, or null.
    GameObject* groundObject() const;
    const Collider* groundHit() const;
    // The live wheel, or null while the car is inactive.
    WheelCollider* wheel() const { return wheel_; }

private:
    friend class RigidbodyComponent;
    friend class PhysicsSystem;
    void attach(WheelCollider* w);
    WheelCollider* wheel_ = nullptr;
    float motor_ = 0, brake_ = 0, steer_ = 0;
};

class RigidbodyComponent : public Component {
    TV_COMPONENT_NAMED(RigidbodyComponent, "Rigidbody")
public:
    ~RigidbodyComponent() override;
    void load(const nlohmann::json& j) override;
    void onEnable() override;
    void onDisable() override;

    float mass = 1200;
    float drag = 0.1f;
    float angularDrag = 0.5f;
    float friction = 0.5f;

    // ---- motion ----
    vec3 velocity();
    void setVelocity(vec3 v);
    void addVelocityChange(vec3 dv);
    vec3 angularVelocity();
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool k);
    vec3 centerOfMass();
    void setCenterOfMass(vec3 local);

    // The live body (built on demand while the object is active), or null.
    RigidBody* body();

private:
    friend class PhysicsSystem;
    void build();
    void destroyBody();
    void beforeStep();
    void afterStep();

    PhysicsSystem* system_ = nullptr;
    RigidBody* body_ = nullptr;
    std::vector<WheelColliderComponent*> wheels_;
    bool kinematic_ = false;
    std::optional<vec3> centerOfMass_;
    vec3 lastPos_{0.0f};
    quat lastRot_{1, 0, 0, 0};
};

class StaticColliderComponent : public Component {
    TV_COMPONENT_NAMED(StaticColliderComponent, "StaticCollider")
public:
    ~StaticColliderComponent() override;
    void load(const nlohmann::json& j) override;
    void onEnable() override;
    void onDisable() override;

    vec3 center{0.0f};
    vec3 size{1.0f};
    bool trigger = false;
    float friction = 0.8f;
    const Collider* collider() const { return collider_; }

private:
    void removeCollider();
    PhysicsSystem* system_ = nullptr;
    Collider* collider_ = nullptr;
};

// Registers Rigidbody, BoxCollider, WheelCollider and StaticCollider for templates.
void registerPhysicsComponents();

}  // namespace tv
