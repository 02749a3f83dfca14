#pragma once
// Private to src/platform/physics/*.cpp: the Bullet objects behind the physics
// classes. Nothing outside this folder includes it.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace tv::physics_detail {

inline btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Something a body is touching, by the other collider's creation serial.
struct Touch {
    uint32_t serial = 0;
    const Collider* other = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    uint8_t missing = 0;  // steps in a row without a manifold point
};

struct BodyImpl {
    WorldImpl* world = nullptr;
    Collider collider;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<btTransform> childPoses;  // each shape in the object's frame
    std::unique_ptr<btRigidBody> rb;
    glm::vec3 centerOfMass{0.0f};         // object frame
    float mass = 1.0f;
    btVector3 localInertia{1, 1, 1};
    float drag = 0.0f, angularDrag = 0.0f;
    bool kinematic = false;

    std::vector<WheelCollider*> wheels;
    std::vector<Touch> touching, touchingNext;
    std::vector<PhysicsContact> entered;
    std::function<void(const PhysicsContact&)> onEnter;

    // Transform of the object's origin.
    btTransform objectTransform() const;
    void setObjectTransform(const btTransform& t);
    void applyDamping();
    void applyMassProps();
    void resetWheels();
};

struct StaticEntry {
    std::unique_ptr<Collider> collider;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
};

struct WorldImpl {
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    std::vector<std::unique_ptr<RigidBody>> bodies;
    std::vector<std::unique_ptr<WheelCollider>> wheels;
    std::vector<StaticEntry> statics;
    uint32_t nextSerial = 1;
    uint64_t steps = 0;

    void create();
    void destroy();

    // The wheel model (WheelCollider.cpp).
    void stepWheels(BodyImpl& body, float dt);
    void updateFrozenWheels(BodyImpl& body);
    static void steerWheels(BodyImpl& body);
    // After the rigid-body step: which touches began.
    void trackContacts();
    void fireContacts();
    void forgetCollider(const Collider* collider);

    // Closest ray hit; skips `ignore` and, unless asked, triggers.
    bool rayClosest(const btVector3& from, const btVector3& to, const btCollisionObject* ignore,
                    bool hitTriggers, RaycastHit& out) const;
    // The same for several rays near each other, with one look-up of the colliders near them.
    void rayClosestEach(std::span<const PhysicsWorld::Ray> rays, std::span<std::optional<RaycastHit>> hits,
                        const btCollisionObject* ignore, bool hitTriggers) const;
    // The broadphase's box around several rays, with a centimetre to spare: every box a ray test of one
    // of them may take touches it.
    static btDbvtVolume aroundRays(std::span<const PhysicsWorld::Ray> rays);
    mutable std::vector<const btDbvtNode*> nearLeaves;  // scratch of rayClosestEach, kept to allocate once
    // Calls `leaf` with each broadphase leaf whose box touches `volume`, in the order of the engine's own
    // walk (btDbvt::collideTV, the sets in turn), until it returns false. Its stack is kept here: the
    // engine's walk takes one from the heap each time.
    template <class Leaf>
    void forLeavesTouching(const btDbvtVolume& volume, Leaf&& leaf) const;
    mutable std::vector<const btDbvtNode*> walkStack;
    std::vector<PhysicsWorld::Ray> wheelRays;           // scratch of stepWheels, the same
    std::vector<std::optional<RaycastHit>> wheelHits;
};

std::unique_ptr<btCollisionShape> makeShape(const ShapeDef& def);

}  // namespace tv::physics_detail
