#pragma once
// Collision shapes, colliders and what touching them reports.
//
// Every solid thing the physics knows is a Collider: a rigid body's shapes
// together form one collider (the body's), and each piece of static level
// geometry is one. A collider carries the tag and id the game gave it; contact
// events, wheel ground hits and ray casts report the collider, so the game
// learns the tag ("ColliderObjects", "ParkingSpot", "Ground", ...) of what it
// touched. The physics itself never interprets tags.
//
// Units: metres, kilograms, seconds. y is up.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tv {

class PhysicsWorld;
class RigidBody;
namespace physics_detail {
struct BodyImpl;
struct WorldImpl;
}  // namespace physics_detail

// One convex piece of a collider: a box or the convex hull of a point set,
// placed at `offset`/`rotation` in the owner's local frame.
struct ShapeDef {
    enum class Kind { Box, ConvexHull };
    Kind kind = Kind::Box;
    glm::vec3 halfExtents{0.5f};     // Box: half the size along local x, y, z
    std::vector<glm::vec3> points;   // ConvexHull: the points (in the shape's frame)
    glm::vec3 offset{0.0f};
    glm::quat rotation{1, 0, 0, 0};

    static ShapeDef box(glm::vec3 halfExtents, glm::vec3 offset = glm::vec3(0.0f),
                        glm::quat rotation = glm::quat(1, 0, 0, 0));
    static ShapeDef convexHull(std::vector<glm::vec3> points, glm::vec3 offset = glm::vec3(0.0f),
                               glm::quat rotation = glm::quat(1, 0, 0, 0));
};

// Something that can be touched. Owned by the PhysicsWorld (static geometry)
// or by its RigidBody; valid until removed, destroyed or the world is reset.
class Collider {
public:
    Collider(const Collider&) = delete;
    Collider& operator=(const Collider&) = delete;

    const std::string& tag() const { return tag_; }
    int id() const { return id_; }
    // A trigger reports contacts but never pushes anything (the parking bay).
    bool isTrigger() const { return trigger_; }
    // The rigid body this collider belongs to; null for static geometry.
    RigidBody* body() const { return body_; }
    // Free for the owner (the engine stores its GameObject here).
    void* userData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

private:
    friend class PhysicsWorld;
    friend class RigidBody;
    friend struct physics_detail::BodyImpl;
    friend struct physics_detail::WorldImpl;
    Collider() = default;

    std::string tag_;
    int id_ = 0;
    bool trigger_ = false;
    RigidBody* body_ = nullptr;
    void* userData_ = nullptr;
    uint32_t serial_ = 0;  // creation order; orders contact events deterministically
};

// A touch that began during the last step, as seen from one rigid body.
struct PhysicsContact {
    const Collider* other = nullptr;  // what was touched (its tag() is the usual test)
    glm::vec3 point{0.0f};            // a world point of the touch (the deepest one)
    glm::vec3 normal{0.0f};           // unit, pointing from `other` towards this body
};

// The first thing a ray met.
struct RaycastHit {
    const Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // surface normal at `point`
    float distance = 0.0f;   // from the ray's start
};

}  // namespace tv
