#pragma once
#include <optional>
// WheelCollider: one wheel of a car, modelled as a ray-cast suspension with tyre
// friction, attached to a RigidBody.
//
// Created by PhysicsWorld::createWheel and owned by the world. Each step the
// wheel casts a ray straight down the body's up axis from its mount point; where
// it meets the ground (anything but triggers and its own body) a spring-damper
// carries the body, and the tyre pushes the body at the contact point:
//
//   * drive: motorTorque / radius along the wheel's rolling direction
//     (positive forward), limited by the forward grip;
//   * brake: up to (brakeTorque / radius + rollingResistance * load) against
//     the rolling, never more than it takes to stop the wheel, so a brake at
//     least as strong as the motor holds a standing car still, and the brake
//     always wins over the motor when both are applied;
//   * sideways: the tyre does not slide sideways while the needed force stays
//     below sidewaysGrip * load, so a steered car follows the arc of its
//     wheels (bicycle model: radius = wheelbase / tan(steer) at the back axle).
//
// Steering is Ackermann: steerAngle is the angle of an imagined wheel on the
// car's centre line. Each steered wheel of a body aims at the turning centre
// that angle gives on the line of the body's unsteered wheels, so with both
// front wheels set to the same angle the inner one turns a little more and the
// outer a little less, and no tyre scrubs.
//
// Frictions are solved together for all wheels of a body, as impulses on
// velocities, so that at 0.02 s steps a braked car stands exactly still
// (no creep, no jitter) and starts without a kick. The wheel itself always
// rolls at ground speed (no wheelspin); rpm() is that rolling speed. Wheels
// push only their own body (standing on another body does not push it).
//
// Tuning, for a car of mass m with the game's fixed 300 N·m on two back wheels
// of radius r: top speed ≈ (600 / r − rollingResistance·m·g) / (m · drag);
// drag 0.2 with m = 1200 and r = 0.35 gives about 6.4 m/s. The spring should
// carry the car with a sag well inside the travel (m·g / (4·spring)).
//
// Car frame: local +z is forward, +y up, +x the car's right, as the game draws
// it (the renderer shows +x to the right of a camera looking along +z). A
// positive steerAngle turns the wheel toward +x, to the car's right: clockwise
// seen from above on screen, like a steering wheel turned clockwise.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Collider.h"

namespace tv {

namespace physics_detail {
struct BodyImpl;
struct WorldImpl;
}  // namespace physics_detail

struct WheelDef {
    // Mount point in the body's local frame (relative to the object's origin):
    // where the wheel centre sits when the suspension is fully compressed.
    glm::vec3 localPosition{0.0f};
    float radius = 0.35f;              // m
    float suspensionDistance = 0.2f;   // m of travel below the mount point
    float spring = 35000.0f;           // N/m; sag at rest = load / spring
    float damper = 4500.0f;            // N per m/s of suspension speed
    float mass = 20.0f;                // kg; spin inertia while off the ground
    float forwardGrip = 1.0f;          // friction coefficient along the rolling direction
    float sidewaysGrip = 1.0f;         // friction coefficient across it
    float rollingResistance = 0.015f;  // fraction of the load that resists rolling
};

// Where to draw a wheel: its centre after suspension, and its orientation with
// steer and spin (spin is about the wheel's local x axis).
struct WheelPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
};

class WheelCollider {
public:
    WheelCollider(const WheelCollider&) = delete;
    WheelCollider& operator=(const WheelCollider&) = delete;

    RigidBody& body() const { return *body_; }
    const WheelDef& def() const { return def_; }

    // Inputs, held until changed. Torques in N·m; steer in degrees.
    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float newtonMetres);
    // Negative values count as their magnitude.
    float brakeTorque() const { return brakeTorque_; }
    void setBrakeTorque(float newtonMetres);
    float steerAngle() const { return steerAngle_; }
    void setSteerAngle(float degrees);
    void setGrip(float forward, float sideways);

    // Rolling speed in revolutions per minute (positive forward); 0 while the
    // body is frozen.
    float rpm() const { return rpm_; }
    bool isGrounded() const { return ground_ != nullptr; }
    // The collider the wheel stands on after the last step, or null.
    const Collider* groundHit() const { return ground_; }
    // Load the suspension carries (N) after the last step.
    float suspensionForce() const { return load_; }
    WheelPose wheelWorldPose() const;

private:
    friend class PhysicsWorld;
    friend struct physics_detail::BodyImpl;
    friend struct physics_detail::WorldImpl;
    WheelCollider(RigidBody& body, const WheelDef& def);
    // Sets steerRadians_ for this step from the commanded angle (Ackermann).
    void steerRadiansForStep(const float* backAxleZ, float centreLineX);
    float ackermann(const float* backAxleZ, float centreLineX) const;

    RigidBody* body_;
    WheelDef def_;
    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;
    float steerAngle_ = 0.0f;

    // State after the last step.
    const Collider* ground_ = nullptr;
    float load_ = 0.0f;
    float suspensionLength_ = 0.0f;  // mount point to wheel centre
    float spinSpeed_ = 0.0f;         // rad/s, positive rolling forward
    float spinAngle_ = 0.0f;         // rad, in [0, 2π)
    float steerRadians_ = 0.0f;      // steer in use (Ackermann-corrected), positive right
    // What steerRadians_ was last worked out from: the wheel is mostly held at one angle for many steps.
    struct SteerFrom {
        float angle, axleZ, midX;
        bool axle;
        bool operator==(const SteerFrom&) const = default;
    };
    std::optional<SteerFrom> steerFrom_;
    float steerSin_ = 0.0f, steerCos_ = 1.0f;  // of steerRadians_
    float rpm_ = 0.0f;

    // Solver scratch for the current step (world space): one friction row along
    // the rolling direction, one across it.
    struct FrictionRow {
        glm::vec3 dir{0.0f};
        glm::vec3 armCrossDir{0.0f};    // (contact - centre of mass) × dir
        glm::vec3 spinPerImpulse{0.0f}; // angular velocity change per unit impulse
        float mass = 0.0f;              // effective mass of the body along dir at the contact
        float groundSpeed = 0.0f;       // the ground's own speed along dir
        float impulse = 0.0f, lo = 0.0f, hi = 0.0f;
    };
    glm::vec3 arm_{0.0f};  // contact point minus centre of mass
    glm::vec3 groundVelocity_{0.0f};
    bool hasRows_ = false;
    FrictionRow forward_, side_;
};

}  // namespace tv
