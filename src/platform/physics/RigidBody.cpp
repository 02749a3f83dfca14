/*
 * Creates, changes and destroys rigid bodies by translating between two poses: callers see the
 * object's origin, while Bullet stores the pose of the centre of mass. Setters read or build an
 * object pose and hand it to setObjectTransform, which converts it and refreshes what Bullet
 * derives from it. Mass, centre of mass and the frozen state all go through applyMassProps, which
 * rebuilds the compound shape and inertia from stored values. The world owns the bodies, and each
 * body owns its Bullet object and shapes.
 */
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/physics/BulletImpl.h"

namespace tv {
using namespace physics_detail;

namespace {

// Drag as a decay rate (1/s) into Bullet's damping, which scales the velocity
// by (1 - damping)^dt each step: with damping = 1 - e^-drag that is e^(-drag·dt).
float dampingFromDrag(float drag) { return 1.0f - std::exp(-std::max(drag, 0.0f)); }

// A pure translation. Multiplied on the right of a pose, it moves along the body's own axes, so
// the offset turns with the body.
btTransform shift(glm::vec3 v) { return btTransform(btQuaternion::getIdentity(), toBt(v)); }

}  // namespace

// ---------------------------------------------------------------------------
// BodyImpl

btTransform BodyImpl::objectTransform() const { return rb->getWorldTransform() * shift(-centerOfMass); }

// With no rotation, an origin at (0, 1, 0) and a centre of mass at (0, 0.5, 0), Bullet gets (0,
// 1.5, 0).
void BodyImpl::setObjectTransform(const btTransform& t) {
    const btTransform com = t * shift(centerOfMass);
    rb->setWorldTransform(com);
    // Bullet works out a kinematic body's velocity from the gap between these two transforms, so
    // setting both keeps a jump from counting as motion.
    rb->setInterpolationWorldTransform(com);
    rb->updateInertiaTensor();
    // Refreshes the broadphase box now, so that queries made before the next step look for the
    // body in its new place.
    world->world->updateSingleAabb(rb.get());
}

// A drag of 0.5 gives a damping of 0.393, and a step of 0.02 s then keeps about 99% of the
// velocity. Negative drag counts as zero.
void BodyImpl::applyDamping() { rb->setDamping(dampingFromDrag(drag), dampingFromDrag(angularDrag)); }

// Safe to repeat: childPoses stay relative to the object's origin, so each call starts from them
// and shifts do not add up.
void BodyImpl::applyMassProps() {
    // The shapes hang off the centre of mass.
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        compound->updateChildTransform(i, shift(-centerOfMass) * childPoses[size_t(i)], false);
    // The loop passes false to put off the bounds update, so it is done once here.
    compound->recalculateLocalAabb();
    compound->calculateLocalInertia(mass, localInertia);
    // Bullet reads mass 0 as immovable. The real mass stays in the mass field and returns when the
    // body is released.
    if (kinematic)
        rb->setMassProps(0, btVector3(0, 0, 0));
    else
        rb->setMassProps(mass, localInertia);
    rb->updateInertiaTensor();
}

void BodyImpl::resetWheels() {
    for (WheelCollider* w : wheels) {
        w->spinSpeed_ = 0;
        w->rpm_ = 0;
    }
}

// ---------------------------------------------------------------------------
// Creation

RigidBody::RigidBody() : impl_(std::make_unique<BodyImpl>()) {}
RigidBody::~RigidBody() = default;

RigidBody* PhysicsWorld::createBody(const RigidBodyDef& def) {
    WorldImpl& w = *impl_;
    std::unique_ptr<RigidBody> body(new RigidBody());
    BodyImpl& b = *body->impl_;
    b.world = &w;
    b.collider.tag_ = def.tag;
    b.collider.id_ = def.id;
    b.collider.userData_ = def.userData;
    b.collider.body_ = body.get();
    b.collider.serial_ = w.nextSerial++;
    b.mass = std::max(def.mass, 0.001f);
    b.drag = def.drag;
    b.angularDrag = def.angularDrag;

    // A copy, because the fallback box may have to be added.
    std::vector<ShapeDef> shapes = def.shapes;
    if (shapes.empty()) {
        logWarning("physics: rigid body '" + def.tag + "' without shapes; using a small box");
        shapes.push_back(ShapeDef::box(glm::vec3(0.05f)));
    }
    b.compound = std::make_unique<btCompoundShape>(true, int(shapes.size()));
    glm::vec3 weighted(0.0f);
    float volume = 0.0f;
    for (const ShapeDef& s : shapes) {
        b.shapes.push_back(makeShape(s));
        const btTransform pose(toBt(glm::normalize(s.rotation)), toBt(s.offset));
        b.childPoses.push_back(pose);
        // The centre of mass is not known yet, so children go in at their object poses;
        // applyMassProps shifts them below.
        b.compound->addChildShape(pose, b.shapes.back().get());
        // Volume-weighted centre for the default centre of mass.
        btVector3 lo, hi;
        b.shapes.back()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        // This is the volume of the bounding box, so a sphere weighs as its enclosing cube. The
        // floor keeps flat shapes from making the total zero. Volumes 3 at y = 0 and 1 at y = 2
        // put the centre at y = 0.5.
        const float v = std::max(size.x() * size.y() * size.z(), 1e-6f);
        weighted += v * toGlm(pose * ((lo + hi) * 0.5f));
        volume += v;
    }
    b.centerOfMass = def.centerOfMass ? *def.centerOfMass : weighted / volume;

    b.compound->calculateLocalInertia(b.mass, b.localInertia);
    btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, b.compound.get(), b.localInertia);
    info.m_friction = def.friction;
    info.m_restitution = def.restitution;
    b.rb = std::make_unique<btRigidBody>(info);
    // The collider lives in the heap-allocated BodyImpl, so this pointer stays good when the body
    // is moved into the list.
    b.rb->setUserPointer(&b.collider);
    b.applyDamping();
    b.applyMassProps();
    const btTransform start(toBt(glm::normalize(def.rotation)), toBt(def.position));
    const btTransform com = start * shift(b.centerOfMass);
    b.rb->setWorldTransform(com);
    b.rb->setInterpolationWorldTransform(com);
    b.rb->updateInertiaTensor();
    // Bodies never sleep: a parked car must answer the gas at once, and
    // sleeping would make runs depend on how long something stood still.
    b.rb->setActivationState(DISABLE_DEACTIVATION);
    w.world->addRigidBody(b.rb.get());

    RigidBody* result = body.get();
    w.bodies.push_back(std::move(body));
    // Comes last because setKinematic removes the body from the Bullet world and adds it again, so
    // it must already be there.
    if (def.kinematic) result->setKinematic(true);
    return result;
}

void PhysicsWorld::destroyBody(RigidBody* body) {
    WorldImpl& w = *impl_;
    // A pointer that is not in the list is ignored.
    auto it = std::find_if(w.bodies.begin(), w.bodies.end(), [&](const auto& b) { return b.get() == body; });
    if (it == w.bodies.end()) return;
    // Looping over a copy stays valid even if destroyWheel changes the body's own list.
    std::vector<WheelCollider*> wheels = body->impl_->wheels;
    for (WheelCollider* wheel : wheels) destroyWheel(wheel);
    // The Bullet world holds a plain pointer, so the body must leave it before erase frees the
    // object.
    w.world->removeRigidBody(body->impl_->rb.get());
    w.forgetCollider(&body->impl_->collider);
    w.bodies.erase(it);
}

// ---------------------------------------------------------------------------
// RigidBody

Collider& RigidBody::collider() { return impl_->collider; }
const Collider& RigidBody::collider() const { return impl_->collider; }

glm::vec3 RigidBody::position() const { return toGlm(impl_->objectTransform().getOrigin()); }

// The centre-of-mass offset has no rotation, so both poses share this one.
glm::quat RigidBody::rotation() const { return toGlm(impl_->rb->getWorldTransform().getRotation()); }

// Keeps velocity and wheel spin, unlike teleport.
void RigidBody::setPosition(glm::vec3 p) {
    btTransform t = impl_->objectTransform();
    t.setOrigin(toBt(p));
    impl_->setObjectTransform(t);
}

void RigidBody::setRotation(glm::quat q) {
    btTransform t = impl_->objectTransform();
    t.setRotation(toBt(glm::normalize(q)));
    impl_->setObjectTransform(t);
}

void RigidBody::teleport(glm::vec3 p, glm::quat q) {
    impl_->setObjectTransform(btTransform(toBt(glm::normalize(q)), toBt(p)));
    impl_->rb->setLinearVelocity(btVector3(0, 0, 0));
    impl_->rb->setAngularVelocity(btVector3(0, 0, 0));
    impl_->rb->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    impl_->rb->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    impl_->rb->clearForces();
    impl_->resetWheels();
}

glm::vec3 RigidBody::velocity() const {
    return impl_->kinematic ? glm::vec3(0.0f) : toGlm(impl_->rb->getLinearVelocity());
}

void RigidBody::setVelocity(glm::vec3 v) {
    if (!impl_->kinematic) impl_->rb->setLinearVelocity(toBt(v));
}

glm::vec3 RigidBody::angularVelocity() const {
    return impl_->kinematic ? glm::vec3(0.0f) : toGlm(impl_->rb->getAngularVelocity());
}

void RigidBody::setAngularVelocity(glm::vec3 w) {
    if (!impl_->kinematic) impl_->rb->setAngularVelocity(toBt(w));
}

// Adds directly to the velocity, so the result does not depend on mass. Frozen bodies ignore it.
void RigidBody::addVelocityChange(glm::vec3 dv) {
    if (!impl_->kinematic) impl_->rb->setLinearVelocity(impl_->rb->getLinearVelocity() + toBt(dv));
}

bool RigidBody::isKinematic() const { return impl_->kinematic; }

// The body is brought to rest even if the state does not change: setKinematic(false) stops a body
// that is already moving freely, but leaves its wheels spinning.
void RigidBody::setKinematic(bool kinematic) {
    BodyImpl& b = *impl_;
    btRigidBody& rb = *b.rb;
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    rb.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    rb.clearForces();
    if (b.kinematic == kinematic) return;
    // Re-adding the body puts it in the right collision group: a frozen body
    // is treated as static geometry (no contacts with other static geometry).
    b.world->world->removeRigidBody(&rb);
    // Must be set before applyMassProps, which reads it to choose between zero and real mass.
    b.kinematic = kinematic;
    if (kinematic)
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    else
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    b.applyMassProps();
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
    b.world->world->addRigidBody(&rb);
    if (!kinematic) rb.forceActivationState(DISABLE_DEACTIVATION);
    // Adding a movable body gives it the world's gravity, so for one with wheels it is cleared
    // again, after the add.
    if (!b.wheels.empty()) rb.setGravity(btVector3(0, 0, 0));
    b.touching.clear();
    b.resetWheels();
}

float RigidBody::mass() const { return impl_->mass; }

// The floor of one gram matters because zero would make the body static. On a frozen body the new
// mass takes effect at release.
void RigidBody::setMass(float kg) {
    impl_->mass = std::max(kg, 0.001f);
    impl_->applyMassProps();
}

glm::vec3 RigidBody::centerOfMass() const { return impl_->centerOfMass; }

void RigidBody::setCenterOfMass(glm::vec3 local) {
    BodyImpl& b = *impl_;
    // Read before the centre changes, since objectTransform depends on it. Lowering the centre
    // from 0 to -0.3 on an upright body at y = 1 moves Bullet's transform to 0.7, while position()
    // still gives 1.
    const btTransform pose = b.objectTransform();
    b.centerOfMass = local;
    b.applyMassProps();
    b.setObjectTransform(pose);
}

void RigidBody::setDrag(float drag, float angularDrag) {
    impl_->drag = drag;
    impl_->angularDrag = angularDrag;
    impl_->applyDamping();
}

// A view into the body's own list, not a copy, so it must not be kept after the body is destroyed.
std::span<const PhysicsContact> RigidBody::contactsEntered() const { return impl_->entered; }

void RigidBody::setOnContactEnter(std::function<void(const PhysicsContact&)> callback) {
    impl_->onEnter = std::move(callback);
}

}  // namespace tv
