// The wheel model: ray-cast suspension plus tyre friction solved as impulses.
//
// Per body and step (before the rigid-body step):
//   1. gravity is added to the body's velocity here (wheeled bodies are left out
//      of the engine's own gravity), so the tyres see everything that pushes the
//      car this step and can hold it exactly, on a slope too;
//   2. each wheel casts its ray; where it hits, the spring-damper impulse
//      (spring * compression - damper * closing speed at the start of the step)
//      is applied along the ground normal at the contact point, and that force
//      is the tyre's load;
//   3. the drive impulse (motorTorque / radius · dt, at most grip · load · dt)
//      is applied along the wheel's rolling direction;
//   4. a few Gauss-Seidel passes over all wheels of the body solve two
//      friction rows per wheel: along the rolling direction the brake (and
//      rolling resistance) removes rolling speed, with its impulse bounded by
//      the brake's strength around the drive and by grip; across it, sideways
//      speed is removed within the sideways grip;
//   5. the resulting velocity goes back to the body.
// The rows aim at velocities, not forces, so at any step length a held brake
// leaves exactly zero rolling speed instead of a spring that creeps or rings.
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletImpl.h"

namespace tv {
using namespace physics_detail;

namespace {

constexpr int kFrictionIterations = 12;
constexpr float kConverged = 1e-6f;  // m/s: float noise at driving speeds
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kRadPerSecToRpm = 60.0f / kTwoPi;
constexpr float kSteerEpsilon = 1e-4f;  // degrees; below this a wheel counts as not steered

bool finite(float v) { return std::isfinite(v); }

glm::vec3 pointVelocity(const btCollisionObject* obj, const glm::vec3& p) {
    const btRigidBody* rb = obj ? btRigidBody::upcast(obj) : nullptr;
    if (!rb || rb->isStaticObject()) return glm::vec3(0.0f);
    return toGlm(rb->getVelocityInLocalPoint(toBt(p) - rb->getCenterOfMassPosition()));
}

}  // namespace

// Ackermann steering: every steered wheel aims at the one turning centre that a
// wheel on the car's centre line with the commanded angle would give, on the
// line of the unsteered (back) axle.
void WorldImpl::steerWheels(BodyImpl& b) {
    float axleZ = 0.0f, midX = 0.0f;
    int fixed = 0;
    for (const WheelCollider* w : b.wheels) {
        midX += w->def().localPosition.x;
        if (std::abs(w->steerAngle()) < kSteerEpsilon) {
            axleZ += w->def().localPosition.z;
            ++fixed;
        }
    }
    midX /= float(b.wheels.size());
    if (fixed) axleZ /= float(fixed);
    for (WheelCollider* w : b.wheels) w->steerRadiansForStep(fixed ? &axleZ : nullptr, midX);
}

WheelCollider::WheelCollider(RigidBody& body, const WheelDef& def) : body_(&body), def_(def) {
    def_.radius = std::max(def_.radius, 0.01f);
    def_.suspensionDistance = std::max(def_.suspensionDistance, 0.0f);
    def_.mass = std::max(def_.mass, 0.01f);
    suspensionLength_ = def_.suspensionDistance;
}

void WheelCollider::setMotorTorque(float t) { motorTorque_ = finite(t) ? t : 0.0f; }
void WheelCollider::setBrakeTorque(float t) { brakeTorque_ = finite(t) ? std::abs(t) : 0.0f; }
void WheelCollider::setSteerAngle(float d) { steerAngle_ = finite(d) ? d : 0.0f; }
void WheelCollider::setGrip(float forward, float sideways) {
    def_.forwardGrip = std::max(forward, 0.0f);
    def_.sidewaysGrip = std::max(sideways, 0.0f);
}

void WheelCollider::steerRadiansForStep(const float* axleZ, float midX) {
    const SteerFrom from{steerAngle_, axleZ ? *axleZ : 0.0f, midX, axleZ != nullptr};
    if (steerFrom_ == from) return;
    steerFrom_ = from;
    steerRadians_ = ackermann(axleZ, midX);
    steerSin_ = std::sin(steerRadians_);
    steerCos_ = std::cos(steerRadians_);
}

float WheelCollider::ackermann(const float* axleZ, float midX) const {
    const float commanded = glm::radians(steerAngle_);
    if (!axleZ || std::abs(steerAngle_) < kSteerEpsilon) return commanded;
    const float base = def_.localPosition.z - *axleZ;  // wheelbase to this wheel
    if (std::abs(base) < 1e-3f || std::abs(steerAngle_) >= 89.9f) return commanded;
    // A positive angle turns the wheel toward +x, the car's right: the centre lies on that side.
    const float centreX = midX + base / std::tan(commanded);
    const float across = centreX - def_.localPosition.x;
    if (std::abs(across) < 1e-6f || (across > 0) != (commanded * base > 0)) return commanded;
    return std::atan(base / across);
}

WheelPose WheelCollider::wheelWorldPose() const {
    const BodyImpl& b = *body_->impl_;
    const btTransform t = b.objectTransform();
    const glm::quat q = toGlm(t.getRotation());
    const glm::vec3 up = q * glm::vec3(0, 1, 0);
    WheelPose pose;
    pose.position = toGlm(t * toBt(def_.localPosition)) - up * suspensionLength_;
    pose.rotation = q * glm::angleAxis(steerRadians_, glm::vec3(0, 1, 0)) *
                    glm::angleAxis(spinAngle_, glm::vec3(1, 0, 0));
    return pose;
}

WheelCollider* PhysicsWorld::createWheel(RigidBody& body, const WheelDef& def) {
    WorldImpl& w = *impl_;
    std::unique_ptr<WheelCollider> wheel(new WheelCollider(body, def));
    BodyImpl& b = *body.impl_;
    // The wheel model adds gravity to wheeled bodies itself (see above).
    b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.rb->setGravity(btVector3(0, 0, 0));
    b.wheels.push_back(wheel.get());
    w.wheels.push_back(std::move(wheel));
    return w.wheels.back().get();
}

void PhysicsWorld::destroyWheel(WheelCollider* wheel) {
    WorldImpl& w = *impl_;
    auto it = std::find_if(w.wheels.begin(), w.wheels.end(), [&](const auto& x) { return x.get() == wheel; });
    if (it == w.wheels.end()) return;
    BodyImpl& b = *wheel->body_->impl_;
    b.wheels.erase(std::find(b.wheels.begin(), b.wheels.end(), wheel));
    if (b.wheels.empty()) {
        b.rb->setFlags(b.rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        if (!b.kinematic) b.rb->setGravity(btVector3(0, -PhysicsWorld::kGravity, 0));
    }
    w.wheels.erase(it);
}

void WorldImpl::updateFrozenWheels(BodyImpl& b) {
    steerWheels(b);
    const btTransform t = b.objectTransform();
    const btVector3 up = t.getBasis().getColumn(1);
    for (WheelCollider* w : b.wheels) {
        const WheelDef& d = w->def_;
        const btVector3 mount = t * toBt(d.localPosition);
        const float reach = d.suspensionDistance + d.radius;
        RaycastHit hit;
        if (rayClosest(mount, mount - up * reach, b.rb.get(), false, hit)) {
            w->ground_ = hit.collider;
            w->suspensionLength_ = std::clamp(hit.distance - d.radius, 0.0f, d.suspensionDistance);
        } else {
            w->ground_ = nullptr;
            w->suspensionLength_ = d.suspensionDistance;
        }
        w->load_ = 0;
        w->rpm_ = 0;
        w->spinSpeed_ = 0;
    }
}

void WorldImpl::stepWheels(BodyImpl& b, float dt) {
    btRigidBody& rb = *b.rb;
    steerWheels(b);

    const btTransform& comPose = rb.getWorldTransform();
    const glm::quat q = toGlm(comPose.getRotation());
    const glm::mat3 R = glm::mat3_cast(q);
    const glm::vec3 com = toGlm(comPose.getOrigin());
    const glm::vec3 origin = com - R * b.centerOfMass;
    const glm::vec3 up = R[1];
    const float invMass = 1.0f / b.mass;
    const glm::vec3 invInertiaDiag = toGlm(rb.getInvInertiaDiagLocal());
    const glm::mat3 invInertia = R * glm::mat3(glm::vec3(invInertiaDiag.x, 0, 0), glm::vec3(0, invInertiaDiag.y, 0),
                                               glm::vec3(0, 0, invInertiaDiag.z)) *
                                 glm::transpose(R);

    // Suspension speeds are those at the start of the step; everything this
    // step adds (gravity, springs, drive, friction) goes into v and w.
    const glm::vec3 v0 = toGlm(rb.getLinearVelocity());
    const glm::vec3 w0 = toGlm(rb.getAngularVelocity());
    glm::vec3 v = v0 + glm::vec3(0, -PhysicsWorld::kGravity * dt, 0);
    glm::vec3 w = w0;
    auto applyImpulse = [&](const glm::vec3& impulse, const glm::vec3& arm) {
        v += impulse * invMass;
        w += invInertia * glm::cross(arm, impulse);
    };
    // Velocity-level friction row along dir at a contact (see FrictionRow).
    auto setupRow = [&](WheelCollider::FrictionRow& row, const glm::vec3& dir, const glm::vec3& arm,
                        const glm::vec3& groundVelocity) {
        row.dir = dir;
        row.armCrossDir = glm::cross(arm, dir);
        row.spinPerImpulse = invInertia * row.armCrossDir;
        row.mass = 1.0f / (invMass + glm::dot(row.armCrossDir, row.spinPerImpulse));
        row.groundSpeed = glm::dot(groundVelocity, dir);
    };
    auto pushRow = [&](const WheelCollider::FrictionRow& row, float impulse) {
        v += row.dir * (impulse * invMass);
        w += row.spinPerImpulse * impulse;
    };
    // Solves one row: the impulse that removes the slip along it, kept within
    // [lo, hi] in total. Returns the change.
    auto solveRow = [&](WheelCollider::FrictionRow& row) {
        const float slip = glm::dot(v, row.dir) + glm::dot(w, row.armCrossDir) - row.groundSpeed;
        const float total = std::clamp(row.impulse - slip * row.mass, row.lo, row.hi);
        const float change = total - row.impulse;
        row.impulse = total;
        pushRow(row, change);
        return std::abs(change) * invMass;
    };

    // Each wheel looks for the ground straight below its mount. Nothing moves before the impulses are
    // applied at the end, so the rays are cast together: the answers are those of one cast each.
    wheelRays.resize(b.wheels.size());
    wheelHits.resize(b.wheels.size());
    for (size_t i = 0; i < b.wheels.size(); ++i) {
        const WheelDef& d = b.wheels[i]->def_;
        const glm::vec3 mount = origin + R * d.localPosition;
        const float reach = d.suspensionDistance + d.radius;
        wheelRays[i] = {mount, mount - up * reach};
    }
    rayClosestEach(wheelRays, wheelHits, &rb, false);

    // Suspension and drive.
    for (size_t i = 0; i < b.wheels.size(); ++i) {
        WheelCollider& wh = *b.wheels[i];
        const WheelDef& d = wh.def_;
        wh.hasRows_ = false;  // no friction unless grounded
        const bool grounded = wheelHits[i].has_value();
        const RaycastHit hit = grounded ? *wheelHits[i] : RaycastHit{};
        if (!grounded) {
            // Off the ground the wheel spins freely: motor and brake act on its own inertia.
            wh.ground_ = nullptr;
            wh.load_ = 0;
            wh.suspensionLength_ = d.suspensionDistance;
            const float inertia = 0.5f * d.mass * d.radius * d.radius;
            wh.spinSpeed_ += wh.motorTorque_ / inertia * dt;
            const float braking = wh.brakeTorque_ / inertia * dt;
            wh.spinSpeed_ = std::abs(wh.spinSpeed_) <= braking ? 0.0f
                                                               : wh.spinSpeed_ - std::copysign(braking, wh.spinSpeed_);
            continue;
        }
        wh.ground_ = hit.collider;
        wh.suspensionLength_ = std::clamp(hit.distance - d.radius, 0.0f, d.suspensionDistance);
        const float compression = d.suspensionDistance - wh.suspensionLength_;
        const glm::vec3 n = hit.normal;
        const btCollisionObject* groundObj = hit.collider && hit.collider->body()
                                                 ? hit.collider->body()->impl_->rb.get()
                                                 : nullptr;
        wh.groundVelocity_ = pointVelocity(groundObj, hit.point);
        wh.arm_ = hit.point - com;
        const float closing = glm::dot(v0 + glm::cross(w0, wh.arm_) - wh.groundVelocity_, n);
        const float force = std::max(0.0f, d.spring * compression - d.damper * closing);
        wh.load_ = force;
        applyImpulse(n * (force * dt), wh.arm_);

        // Rolling direction on the ground plane.
        const glm::vec3 heading = R * glm::vec3(wh.steerSin_, 0.0f, wh.steerCos_);
        glm::vec3 forward = heading - n * glm::dot(heading, n);
        const float len = glm::length(forward);
        if (len < 1e-4f || force <= 0.0f) continue;
        forward /= len;
        wh.hasRows_ = true;
        setupRow(wh.forward_, forward, wh.arm_, wh.groundVelocity_);
        setupRow(wh.side_, glm::cross(n, forward), wh.arm_, wh.groundVelocity_);

        const float grip = d.forwardGrip * force * dt;
        const float drive = std::clamp(wh.motorTorque_ / d.radius * dt, -grip, grip);
        const float brake = (wh.brakeTorque_ / d.radius + d.rollingResistance * force) * dt;
        wh.forward_.lo = std::max(-grip, drive - brake);
        wh.forward_.hi = std::min(grip, drive + brake);
        wh.forward_.impulse = drive;
        pushRow(wh.forward_, drive);
        const float sideGrip = d.sidewaysGrip * force * dt;
        wh.side_.lo = -sideGrip;
        wh.side_.hi = sideGrip;
        wh.side_.impulse = 0;
    }

    // Brake and sideways friction, all wheels together, until the velocity
    // changes by less than kConverged in a pass.
    for (int iter = 0; iter < kFrictionIterations; ++iter) {
        float largest = 0.0f;
        for (WheelCollider* wheel : b.wheels) {
            if (!wheel->hasRows_) continue;
            largest = std::max(largest, solveRow(wheel->forward_));
            largest = std::max(largest, solveRow(wheel->side_));
        }
        if (largest < kConverged) break;
    }

    rb.setLinearVelocity(toBt(v));
    rb.setAngularVelocity(toBt(w));

    // The wheels roll at the ground speed under them.
    for (WheelCollider* wheel : b.wheels) {
        WheelCollider& wh = *wheel;
        if (wh.ground_) {
            if (wh.hasRows_) {
                const auto& row = wh.forward_;
                wh.spinSpeed_ = (glm::dot(v, row.dir) + glm::dot(w, row.armCrossDir) - row.groundSpeed) / wh.def_.radius;
            } else {
                wh.spinSpeed_ = 0;
            }
        }
        // fmod gives back an angle already within a turn as it is: only a full turn needs it.
        const float spun = wh.spinAngle_ + wh.spinSpeed_ * dt;
        wh.spinAngle_ = std::abs(spun) < kTwoPi ? spun : std::fmod(spun, kTwoPi);
        if (wh.spinAngle_ < 0) wh.spinAngle_ += kTwoPi;
        wh.rpm_ = wh.spinSpeed_ * kRadPerSecToRpm;
    }
}

}  // namespace tv
