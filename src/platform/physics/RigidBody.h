#pragma once
// RigidBody: a moving solid (the car body, or any prop that can be pushed).
//
// Created by PhysicsWorld::createBody from a RigidBodyDef and owned by the
// world; the game keeps the plain pointer. The body's pose is that of its
// object's origin: position() and rotation() are what a Transform shows,
// whatever the centre of mass is. All of its shapes form one Collider, which
// carries the body's tag and id.
//
// Frozen (kinematic) bodies stay where they are put, have zero velocity, push
// others without being pushed and report no contacts; when they are released,
// a touch that is still going on is reported again as a new one.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Collider.h"

namespace tv {

namespace physics_detail {
struct BodyImpl;
struct WorldImpl;
}  // namespace physics_detail

struct RigidBodyDef {
    float mass = 1.0f;              // kg
    // Drag: the velocity decays as exp(-drag * t) from drag alone (1/s), like
    // air resistance that grows with speed; it sets the car's top speed for a
    // given wheel torque. angularDrag does the same for spin.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    glm::vec3 position{0.0f};        // of the object's origin
    glm::quat rotation{1, 0, 0, 0};
    std::vector<ShapeDef> shapes;    // at least one; in the object's local frame
    // Centre of mass in the object's local frame. Unset: the volume-weighted
    // centre of the shapes.
    std::optional<glm::vec3> centerOfMass;
    float friction = 0.5f;           // of the body's shapes against what they touch
    float restitution = 0.0f;
    bool kinematic = false;          // start frozen
    std::string tag;
    int id = 0;
    void* userData = nullptr;        // stored in collider().userData()
};

class RigidBody {
public:
    ~RigidBody();
    RigidBody(const RigidBody&) = delete;
    RigidBody& operator=(const RigidBody&) = delete;

    Collider& collider();
    const Collider& collider() const;
    const std::string& tag() const { return collider().tag(); }
    int id() const { return collider().id(); }

    // ---- pose (of the object's origin) ----
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Moves the body, keeping its velocity (like setting a Transform).
    void setPosition(glm::vec3 p);
    void setRotation(glm::quat q);
    // Puts the body at a new pose at rest: velocities zero, wheels settled.
    void teleport(glm::vec3 p, glm::quat q);

    // ---- motion ----
    // Velocity of the centre of mass (m/s); zero while kinematic.
    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 v);          // ignored while kinematic
    glm::vec3 angularVelocity() const;      // rad/s, world axes
    void setAngularVelocity(glm::vec3 w);   // ignored while kinematic
    // An instantaneous change of velocity whatever the mass (Unity's
    // ForceMode.VelocityChange); ignored while kinematic.
    void addVelocityChange(glm::vec3 dv);

    // ---- frozen ----
    bool isKinematic() const;
    // true: the body stops where it is (zero velocity) and stays there until
    // moved by hand. false: it is dynamic again, at rest, unless a velocity is
    // set afterwards.
    void setKinematic(bool kinematic);

    // ---- mass ----
    float mass() const;
    void setMass(float kg);
    // Centre of mass in the object's local frame; the pose does not change.
    glm::vec3 centerOfMass() const;
    void setCenterOfMass(glm::vec3 local);
    void setDrag(float drag, float angularDrag);

    // ---- contacts ----
    // Touches that began in the last step (valid until the next step).
    std::span<const PhysicsContact> contactsEntered() const;
    // Called once per new touch at the end of each step, after the whole world
    // has moved; the callback may freeze, move or set the velocity of bodies
    // (but not create or destroy bodies or geometry).
    void setOnContactEnter(std::function<void(const PhysicsContact&)> callback);

private:
    friend class PhysicsWorld;
    friend class WheelCollider;
    friend struct physics_detail::WorldImpl;
    RigidBody();
    std::unique_ptr<physics_detail::BodyImpl> impl_;
};

}  // namespace tv
