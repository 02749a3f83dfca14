/*
 * Ties game objects to the physics simulation by turning component settings into bodies, wheels
 * and static boxes in the PhysicsWorld of one shared PhysicsSystem. Enabling a rigid body only
 * registers it; the body and its wheels are built by the first call that needs them, at the latest
 * in beforeStep, while a static box is made on enabling. A step takes in transforms changed by
 * hand, advances the world, writes poses back and then dispatches contacts. Components hold raw
 * pointers into the system, so they compare it with the active one before using it to remove
 * anything.
 */
#include "platform/physics/components/PhysicsComponents.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace tv {

namespace {
std::unique_ptr<PhysicsSystem> g_system;
// Not owned, and possibly gone already; it is compared by address before being used.
World* g_systemWorld = nullptr;
}  // namespace

// ---------------------------------------------------------------- PhysicsSystem

PhysicsSystem& PhysicsSystem::forCurrentWorld() {
    World& w = World::current();
    // The address alone is not enough: a world that does not hold this system as its stepper also
    // gets a new one.
    if (!g_system || g_systemWorld != &w || w.physics() != g_system.get()) {
        g_system = std::make_unique<PhysicsSystem>();
        g_systemWorld = &w;
        w.setPhysics(g_system.get());
    }
    return *g_system;
}

PhysicsSystem* PhysicsSystem::active() { return g_system.get(); }

void PhysicsSystem::shutdown() {
    // The remembered world is dereferenced only once it is known to be the current one, since it
    // may have been destroyed before the system.
    if (g_systemWorld && World::hasCurrent() && &World::current() == g_systemWorld &&
        g_systemWorld->physics() == g_system.get())
        g_systemWorld->setPhysics(nullptr);
    g_system.reset();
    g_systemWorld = nullptr;
}

PhysicsSystem::PhysicsSystem() {
    bodies_.reserve(16);
    contacts_.reserve(16);
}

PhysicsSystem::~PhysicsSystem() {
    // Runs before the world_ member is destroyed, so components drop their pointers while the
    // bodies and wheels still exist. With system_ null, a later build() joins whichever system is
    // then current.
    for (RigidbodyComponent* b : bodies_) {
        b->body_ = nullptr;
        b->system_ = nullptr;
        for (WheelColliderComponent* w : b->wheels_) w->attach(nullptr);
    }
}

void PhysicsSystem::add(RigidbodyComponent* body) {
    // Both onEnable and build() register the body, so a repeat must not make it step twice.
    if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) bodies_.push_back(body);
}

void PhysicsSystem::remove(RigidbodyComponent* body) { std::erase(bodies_, body); }

void PhysicsSystem::step(float dt) {
    // Indexed with the size read afresh, so the loop stays valid if bodies_ grows while a body is
    // being built.
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->beforeStep();
    world_.step(dt);
    contacts_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        RigidbodyComponent* b = bodies_[i];
        b->afterStep();
        // Kinematic bodies get past this check too: afterStep leaves their transform alone, but
        // their contacts are still reported.
        if (!b->body_) continue;
        for (const PhysicsContact& c : b->body_->contactsEntered()) {
            if (!c.other) continue;
            contacts_.push_back({b->gameObject(), static_cast<GameObject*>(c.other->userData()), &c.other->tag()});
        }
    }
    if (contacts_.empty()) return;
    // Reported after the whole world has moved; a handler may freeze or move
    // bodies or switch objects off, so the list is copied out first.
    contactScratch_.clear();
    for (const PendingContact& p : contacts_) contactScratch_.push_back(Contact{p.other, *p.tag});
    const size_t n = contacts_.size();
    for (size_t i = 0; i < n; ++i) World::current().dispatchContact(contacts_[i].self, contactScratch_[i]);
}

// ---------------------------------------------------------------- BoxCollider

void BoxColliderComponent::load(const nlohmann::json& j) {
    field::get(j, "center", center);
    field::get(j, "size", size);
}

// ---------------------------------------------------------------- WheelCollider

void WheelColliderComponent::load(const nlohmann::json& j) {
    field::get(j, "radius", def.radius);
    field::get(j, "suspensionDistance", def.suspensionDistance);
    field::get(j, "spring", def.spring);
    field::get(j, "damper", def.damper);
    field::get(j, "mass", def.mass);
    field::get(j, "forwardGrip", def.forwardGrip);
    field::get(j, "sidewaysGrip", def.sidewaysGrip);
    field::get(j, "rollingResistance", def.rollingResistance);
}

// Passing null detaches. A new wheel is given the stored inputs at once, so torques and steer set
// while there was no wheel take effect from its first step.
void WheelColliderComponent::attach(WheelCollider* w) {
    wheel_ = w;
    if (!w) return;
    w->setMotorTorque(motor_);
    w->setBrakeTorque(brake_);
    w->setSteerAngle(steer_);
}

void WheelColliderComponent::setMotorTorque(float t) {
    motor_ = t;
    if (wheel_) wheel_->setMotorTorque(t);
}

void WheelColliderComponent::setBrakeTorque(float t) {
    brake_ = t;
    if (wheel_) wheel_->setBrakeTorque(t);
}

void WheelColliderComponent::setSteerAngle(float degrees) {
    steer_ = degrees;
    if (wheel_) wheel_->setSteerAngle(degrees);
}

float WheelColliderComponent::rpm() const { return wheel_ ? wheel_->rpm() : 0.0f; }

const Collider* WheelColliderComponent::groundHit() const { return wheel_ ? wheel_->groundHit() : nullptr; }

GameObject* WheelColliderComponent::groundObject() const {
    const Collider* c = groundHit();
    // The cast relies on build() and StaticColliderComponent::onEnable storing the GameObject as
    // userData; a collider made with another kind of pointer there would break it.
    return c ? static_cast<GameObject*>(c->userData()) : nullptr;
}

// ---------------------------------------------------------------- Rigidbody

RigidbodyComponent::~RigidbodyComponent() {
    // The pointer is compared, not followed, so a system that has already gone is left alone.
    if (system_ && system_ == PhysicsSystem::active()) destroyBody();
}

void RigidbodyComponent::load(const nlohmann::json& j) {
    field::get(j, "mass", mass);
    field::get(j, "drag", drag);
    field::get(j, "angularDrag", angularDrag);
    field::get(j, "friction", friction);
    field::get(j, "isKinematic", kinematic_);
    // Without the key the optional stays empty, so build() hands over "none given" rather than a
    // centre at the origin.
    if (j.contains("centerOfMass")) {
        vec3 c{0.0f};
        field::get(j, "centerOfMass", c);
        centerOfMass_ = c;
    }
}

void RigidbodyComponent::onEnable() {
    system_ = &PhysicsSystem::forCurrentWorld();
    system_->add(this);
}

void RigidbodyComponent::onDisable() {
    if (system_ && system_ == PhysicsSystem::active()) destroyBody();
    else body_ = nullptr;
}

// Needs a non-null system_. Wheels are detached first so that no component is left pointing at a
// wheel of a destroyed body.
void RigidbodyComponent::destroyBody() {
    for (WheelColliderComponent* w : wheels_) w->attach(nullptr);
    wheels_.clear();
    if (body_) system_->physics().destroyBody(body_);
    body_ = nullptr;
    system_->remove(this);
}

// Returns null while the component is inactive, so callers must check. Even the getters below can
// trigger a build through it.
RigidBody* RigidbodyComponent::body() {
    if (!body_ && isActiveAndEnabled()) build();
    return body_;
}

// Takes a snapshot of the settings: changing mass, drag, angularDrag or friction later does not
// reach the live body until it is rebuilt.
void RigidbodyComponent::build() {
    if (!system_ || system_ != PhysicsSystem::active()) {
        system_ = &PhysicsSystem::forCurrentWorld();
    }
    system_->add(this);
    GameObject* self = gameObject();
    RigidBodyDef def;
    def.mass = mass;
    def.drag = drag;
    def.angularDrag = angularDrag;
    def.friction = friction;
    def.position = self->transform().position();
    def.rotation = self->transform().rotation();
    def.kinematic = kinematic_;
    def.tag = self->tag();
    def.id = static_cast<int>(self->id());
    def.userData = self;
    def.centerOfMass = centerOfMass_;
    std::vector<BoxColliderComponent*> boxes;
    self->getComponentsInChildren(boxes);
    for (BoxColliderComponent* b : boxes) {
        vec3 offset = b->center;
        quat rot{1, 0, 0, 0};
        if (b->gameObject() != self) {
            offset += b->gameObject()->transform().localPosition();
            rot = b->gameObject()->transform().localRotation();
        }
        // Shapes take half extents, so size (2, 1, 4) becomes (1, 0.5, 2). A flat side of 0 is
        // raised to 0.01, which keeps the box from having no thickness.
        def.shapes.push_back(ShapeDef::box(glm::max(b->size * 0.5f, vec3(0.01f)), offset, rot));
    }
    if (def.shapes.empty()) {
        logWarning("rigid body on " + self->path() + " has no BoxCollider; a unit box stands in");
        def.shapes.push_back(ShapeDef::box(vec3(0.5f)));
    }
    body_ = system_->physics().createBody(def);
    // Matching the starting pose keeps the next beforeStep from mistaking it for a move by hand.
    lastPos_ = def.position;
    lastRot_ = def.rotation;
    wheels_.clear();
    self->getComponentsInChildren(wheels_);
    for (WheelColliderComponent* w : wheels_) {
        WheelDef wd = w->def;
        // Mounted where the wheel's object sits in the body's frame.
        const mat4 toBody = glm::inverse(self->transform().worldMatrix()) * w->gameObject()->transform().worldMatrix();
        // Column 3 holds the translation. With an unrotated, unscaled body at (10, 0, 5) and a
        // wheel at (10.8, 0.3, 6.2), the mount is (0.8, 0.3, 1.2). Only the copy wd is changed.
        wd.localPosition = vec3(toBody[3]);
        w->attach(system_->physics().createWheel(*body_, wd));
    }
}

void RigidbodyComponent::beforeStep() {
    RigidBody* b = body();
    if (!b) return;
    const Transform& t = gameObject()->transform();
    const vec3 p = t.position();
    const quat q = t.rotation();
    // Exact comparison works because afterStep stores the values read back from the transform; any
    // difference is therefore a change made since.
    if (p != lastPos_) b->setPosition(p);
    if (q != lastRot_) b->setRotation(q);
    lastPos_ = p;
    lastRot_ = q;
}

void RigidbodyComponent::afterStep() {
    if (!body_ || kinematic_) return;
    Transform& t = gameObject()->transform();
    lastPos_ = body_->position();
    lastRot_ = body_->rotation();
    t.setPosition(lastPos_);
    t.setRotation(lastRot_);
    // setRotation normalises; remember what the transform really holds.
    lastPos_ = t.position();
    lastRot_ = t.rotation();
}

vec3 RigidbodyComponent::velocity() {
    RigidBody* b = body();
    return b ? b->velocity() : vec3(0.0f);
}

// Unlike the kinematic flag and centre of mass, a velocity is not stored here, so setting it while
// inactive has no effect.
void RigidbodyComponent::setVelocity(vec3 v) {
    if (RigidBody* b = body()) b->setVelocity(v);
}

void RigidbodyComponent::addVelocityChange(vec3 dv) {
    if (RigidBody* b = body()) b->addVelocityChange(dv);
}

vec3 RigidbodyComponent::angularVelocity() {
    RigidBody* b = body();
    return b ? b->angularVelocity() : vec3(0.0f);
}

void RigidbodyComponent::setKinematic(bool k) {
    // Stored before body() is called, so a body built by that call already starts with the new
    // flag.
    kinematic_ = k;
    if (RigidBody* b = body()) {
        // A frozen body is put where its object was placed, at once.
        if (k) {
            const Transform& t = gameObject()->transform();
            b->setPosition(t.position());
            b->setRotation(t.rotation());
            lastPos_ = t.position();
            lastRot_ = t.rotation();
        }
        b->setKinematic(k);
    }
}

// A live body's own value wins; without one, the value set or loaded is returned, or zero if there
// is none.
vec3 RigidbodyComponent::centerOfMass() {
    if (RigidBody* b = body()) return b->centerOfMass();
    return centerOfMass_.value_or(vec3(0.0f));
}

void RigidbodyComponent::setCenterOfMass(vec3 local) {
    centerOfMass_ = local;
    if (RigidBody* b = body()) b->setCenterOfMass(local);
}

// ---------------------------------------------------------------- StaticCollider

StaticColliderComponent::~StaticColliderComponent() {
    if (collider_ && system_ && system_ == PhysicsSystem::active()) removeCollider();
}

void StaticColliderComponent::load(const nlohmann::json& j) {
    field::get(j, "center", center);
    field::get(j, "size", size);
    field::get(j, "trigger", trigger);
    field::get(j, "friction", friction);
}

// The pose and scale are read once here, so moving the object later does not move the box until it
// is enabled again.
void StaticColliderComponent::onEnable() {
    system_ = &PhysicsSystem::forCurrentWorld();
    GameObject* self = gameObject();
    const Transform& t = self->transform();
    const vec3 scale = t.localScale();
    StaticDef def;
    def.tag = self->tag();
    def.id = static_cast<int>(self->id());
    def.rotation = t.rotation();
    // The centre is scaled, then rotated, then moved: centre (0, 1, 0) at scale 2 on an unrotated
    // object at (5, 0, 0) lands at (5, 2, 0).
    def.position = t.position() + def.rotation * (center * scale);
    def.trigger = trigger;
    def.friction = friction;
    def.userData = self;
    // A mirrored (negative) scale would give negative extents, hence the abs; a side of 0 becomes
    // a half extent of 0.005.
    collider_ = system_->physics().addStaticBox(def, glm::max(glm::abs(size * scale) * 0.5f, vec3(0.005f)));
}

void StaticColliderComponent::onDisable() {
    if (collider_ && system_ && system_ == PhysicsSystem::active()) removeCollider();
    // Also forgets the pointer when the system has gone and there was nothing to remove.
    collider_ = nullptr;
}

void StaticColliderComponent::removeCollider() {
    system_->physics().removeStatic(collider_);
    collider_ = nullptr;
}

void registerPhysicsComponents() {
    ComponentRegistry::add<RigidbodyComponent>();
    ComponentRegistry::add<BoxColliderComponent>();
    ComponentRegistry::add<WheelColliderComponent>();
    ComponentRegistry::add<StaticColliderComponent>();
}

}  // namespace tv
