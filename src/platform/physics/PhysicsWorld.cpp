#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdlib>

#include "platform/Log.h"
#include "platform/physics/BulletImpl.h"

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>

namespace tv {
namespace physics_detail {
namespace {

// Every block Bullet allocates goes through these, so that the benchmarks can
// prove a step allocates nothing.
std::atomic<uint64_t> g_engineAllocations{0};
void* countingAlloc(size_t size) {
    g_engineAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void countingFree(void* p) { std::free(p); }

void installAllocator() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(countingAlloc, countingFree);
        return true;
    }();
    (void)installed;
}

// A manifold point this close (or overlapping) starts a touch; a touch goes on
// while a point stays within kKeepDistance, and survives kGraceSteps steps
// without any, so that a car pressed against a wall (whose contact points the
// engine drops and finds again) reports one touch, not a flicker of them.
constexpr float kTouchDistance = 0.005f;
constexpr float kKeepDistance = 0.02f;
constexpr uint8_t kGraceSteps = 3;

// Ray casts, exact for boxes and convex hulls (the engine's own ray test is an
// iterative approximation, centimetres off on a large ground box: enough to
// make a suspension riding on it shake).
//
// Ray p + t (q - p), t in [0, 1], in the shape's frame. Returns the entry
// fraction and outward normal; a ray that starts inside does not hit.
// One plane, `dist` the start's height over it (> 0 outside), `rate` how fast the ray closes on it:
// narrows [enter, exit]; false once the ray misses.
inline bool clipByPlane(btScalar dist, btScalar rate, int plane, btScalar& enter, btScalar& exit, int& enterPlane) {
    if (rate == btScalar(0)) return !(dist > 0);
    const btScalar t = -dist / rate;
    if (rate < 0) {
        if (dist > 0 && t >= enter) {
            enter = t;
            enterPlane = plane;
        }
    } else if (t < exit) {
        exit = t;
    }
    return !(enter > exit);
}

bool rayPlanes(const btVector3& p, const btVector3& q, const btVector3* normals, const btScalar* offsets, int count,
               btScalar& fraction, btVector3& normal) {
    const btVector3 d = q - p;
    btScalar enter = 0, exit = 1;
    int enterPlane = -1;
    for (int i = 0; i < count; ++i)
        if (!clipByPlane(normals[i].dot(p) - offsets[i], normals[i].dot(d), i, enter, exit, enterPlane)) return false;
    if (enterPlane < 0) return false;  // started inside
    fraction = enter;
    normal = normals[enterPlane];
    return true;
}

// A box's faces are the planes +x, -x, +y, -y, +z, -z at its half extents: the planes' test with the
// products by their normals' ones and zeros left out, which for a finite ray are the same numbers.
bool rayBox(const btBoxShape& box, const btVector3& p, const btVector3& q, btScalar& fraction, btVector3& normal) {
    const btVector3 h = box.getHalfExtentsWithMargin();
    const btVector3 d = q - p;
    btScalar enter = 0, exit = 1;
    int enterPlane = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (!clipByPlane(p[axis] - h[axis], d[axis], 2 * axis, enter, exit, enterPlane)) return false;
        if (!clipByPlane(-p[axis] - h[axis], -d[axis], 2 * axis + 1, enter, exit, enterPlane)) return false;
    }
    if (enterPlane < 0) return false;  // started inside
    fraction = enter;
    normal = btVector3(0, 0, 0);
    normal[enterPlane / 2] = enterPlane % 2 ? -1 : 1;
    return true;
}

constexpr int kMaxHullPlanes = 128;

bool hasPlanes(const btConvexHullShape& hull) {
    const btConvexPolyhedron* poly = hull.getConvexPolyhedron();
    return poly && poly->m_faces.size() > 0 && poly->m_faces.size() <= kMaxHullPlanes;
}

bool rayHull(const btConvexHullShape& hull, const btVector3& p, const btVector3& q, btScalar& fraction,
             btVector3& normal) {
    const btConvexPolyhedron* poly = hull.getConvexPolyhedron();
    btVector3 normals[kMaxHullPlanes];
    btScalar offsets[kMaxHullPlanes];
    const int count = poly->m_faces.size();
    for (int i = 0; i < count; ++i) {
        const btFace& f = poly->m_faces[i];
        normals[i] = btVector3(f.m_plane[0], f.m_plane[1], f.m_plane[2]);
        offsets[i] = -f.m_plane[3] + hull.getMargin();  // the margin rounds the hull outwards
    }
    return rayPlanes(p, q, normals, offsets, count, fraction, normal);
}

struct ExactRay : btBroadphaseRayCallback {
    ExactRay(const btVector3& from, const btVector3& to, const btCollisionObject* ignore, bool triggers)
        : from_(from), to_(to), ignore_(ignore), triggers_(triggers) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == ignore_) return true;
        if (!triggers_ && (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return true;
        testShape(obj, obj->getCollisionShape(), obj->getWorldTransform());
        return true;
    }

    void testShape(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& t) {
        const btVector3 p = t.invXform(from_), q = t.invXform(to_);
        btScalar f = 1;
        btVector3 n;
        bool hit = false;
        switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit = rayBox(*static_cast<const btBoxShape*>(shape), p, q, f, n);
            break;
        case CONVEX_HULL_SHAPE_PROXYTYPE:
            if (!hasPlanes(*static_cast<const btConvexHullShape*>(shape))) return engineRay(obj, shape, t);
            hit = rayHull(*static_cast<const btConvexHullShape*>(shape), p, q, f, n);
            break;
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto* c = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < c->getNumChildShapes(); ++i)
                testShape(obj, c->getChildShape(i), t * c->getChildTransform(i));
            return;
        }
        default:
            return engineRay(obj, shape, t);
        }
        if (hit && f < fraction) {
            fraction = f;
            normal = t.getBasis() * n;
            object = obj;
        }
    }

    // Any other shape: the engine's own (approximate) ray test.
    void engineRay(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& t) {
        btCollisionWorld::ClosestRayResultCallback cb(from_, to_);
        cb.m_closestHitFraction = fraction;
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                        btTransform(btQuaternion::getIdentity(), to_),
                                        const_cast<btCollisionObject*>(obj), shape, t, cb);
        if (cb.hasHit() && cb.m_closestHitFraction < fraction) {
            fraction = cb.m_closestHitFraction;
            normal = cb.m_hitNormalWorld.normalized();
            object = obj;
        }
    }

    btVector3 from_, to_;
    const btCollisionObject* ignore_;
    bool triggers_;
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
    const btCollisionObject* object = nullptr;
};

}  // namespace

std::unique_ptr<btCollisionShape> makeShape(const ShapeDef& def) {
    if (def.kind == ShapeDef::Kind::ConvexHull && !def.points.empty()) {
        auto hull = std::make_unique<btConvexHullShape>(&def.points[0].x, int(def.points.size()),
                                                        int(sizeof(glm::vec3)));
        hull->optimizeConvexHull();
        hull->setMargin(0.01f);
        hull->recalcLocalAabb();
        hull->initializePolyhedralFeatures();  // face planes for exact ray casts
        return hull;
    }
    if (def.kind == ShapeDef::Kind::ConvexHull) logWarning("physics: convex hull without points; using a small box");
    const glm::vec3 h = def.kind == ShapeDef::Kind::Box ? glm::max(def.halfExtents, glm::vec3(0.005f))
                                                        : glm::vec3(0.05f);
    return std::make_unique<btBoxShape>(toBt(h));
}

void WorldImpl::create() {
    installAllocator();
    // A level has a few dozen touching pairs; the engine's default pools hold 4096 of each
    // (over 4 MB, all touched when made). Past its pool the engine allocates as usual.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      config.get());
    world->setGravity(btVector3(0, -PhysicsWorld::kGravity, 0));
    // Static geometry never moves: only moving bodies get their bounds refreshed
    // each step (whoever moves a body by hand refreshes it, see setObjectTransform).
    world->setForceUpdateAllAabbs(false);
    nextSerial = 1;
    steps = 0;
}

void WorldImpl::destroy() {
    wheels.clear();
    for (auto& b : bodies) world->removeRigidBody(b->impl_->rb.get());
    bodies.clear();
    for (auto& s : statics) world->removeCollisionObject(s.object.get());
    statics.clear();
    world.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    config.reset();
}

bool WorldImpl::rayClosest(const btVector3& from, const btVector3& to, const btCollisionObject* ignore,
                           bool hitTriggers, RaycastHit& out) const {
    ExactRay ray(from, to, ignore, hitTriggers);
    broadphase->rayTest(from, to, ray);
    if (!ray.object) return false;
    out.collider = static_cast<const Collider*>(ray.object->getUserPointer());
    out.point = toGlm(from.lerp(to, ray.fraction));
    out.normal = glm::normalize(toGlm(ray.normal));
    out.distance = ray.fraction * (to - from).length();
    return true;
}

// Children are visited in the order the broadphase's ray test visits them, so the leaves a ray test
// would reach come in the same order here.
template <class Leaf>
void WorldImpl::forLeavesTouching(const btDbvtVolume& volume, Leaf&& leaf) const {
    auto* dbvt = static_cast<btDbvtBroadphase*>(broadphase.get());
    for (const btDbvt& set : dbvt->m_sets) {
        if (!set.m_root) continue;
        walkStack.clear();
        walkStack.push_back(set.m_root);
        do {
            const btDbvtNode* node = walkStack.back();
            walkStack.pop_back();
            if (!Intersect(node->volume, volume)) continue;
            if (node->isinternal()) {
                walkStack.push_back(node->childs[0]);
                walkStack.push_back(node->childs[1]);
            } else if (!leaf(node)) {
                return;
            }
        } while (!walkStack.empty());
    }
}

btDbvtVolume WorldImpl::aroundRays(std::span<const PhysicsWorld::Ray> rays) {
    // The broadphase's ray test may take a box the ray only grazes, and every box it takes must touch
    // this one.
    btVector3 lo = toBt(rays[0].from), hi = lo;
    for (const PhysicsWorld::Ray& r : rays) {
        lo.setMin(toBt(r.from));
        lo.setMin(toBt(r.to));
        hi.setMax(toBt(r.from));
        hi.setMax(toBt(r.to));
    }
    const btVector3 spare(0.01f, 0.01f, 0.01f);
    return btDbvtVolume::FromMM(lo - spare, hi + spare);
}

void WorldImpl::rayClosestEach(std::span<const PhysicsWorld::Ray> rays, std::span<std::optional<RaycastHit>> hits,
                               const btCollisionObject* ignore, bool hitTriggers) const {
    assert(rays.size() == hits.size());
    if (rays.empty()) return;
    // The candidates: the leaves whose boxes touch the box of all the rays.
    nearLeaves.clear();
    forLeavesTouching(aroundRays(rays), [&](const btDbvtNode* leaf) {
        nearLeaves.push_back(leaf);
        return true;
    });

    for (size_t i = 0; i < rays.size(); ++i) {
        const btVector3 from = toBt(rays[i].from), to = toBt(rays[i].to);
        ExactRay ray(from, to, ignore, hitTriggers);
        // Each candidate is taken by the very test the broadphase's ray test applies to it (with its
        // zero box padding); a box that passes it has ancestors that pass it too, so these are exactly
        // the leaves that test reaches, in its order, and the closest hit is the same to the bit.
        const btVector3 noPad(0, 0, 0);
        for (const btDbvtNode* leaf : nearLeaves) {
            btVector3 bounds[2] = {leaf->volume.Mins() - noPad, leaf->volume.Maxs() - noPad};
            btScalar tmin = 1, lambdaMin = 0;
            if (btRayAabb2(from, ray.m_rayDirectionInverse, ray.m_signs, bounds, tmin, lambdaMin, ray.m_lambda_max))
                ray.process(static_cast<const btBroadphaseProxy*>(leaf->data));
        }
        if (!ray.object) {
            hits[i].reset();
            continue;
        }
        RaycastHit out;
        out.collider = static_cast<const Collider*>(ray.object->getUserPointer());
        out.point = toGlm(from.lerp(to, ray.fraction));
        out.normal = glm::normalize(toGlm(ray.normal));
        out.distance = ray.fraction * (to - from).length();
        hits[i] = out;
    }
}

void WorldImpl::trackContacts() {
    for (auto& b : bodies) b->impl_->touchingNext.clear();
    auto addTouch = [](const Collider* self, const Collider* other, const btVector3& point,
                       const btVector3& normal, float distance) {
        RigidBody* body = self->body();
        if (!body || body->impl_->kinematic) return;
        body->impl_->touchingNext.push_back({other->serial_, other, toGlm(point), toGlm(normal), distance});
    };
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        int best = -1;
        float bestDistance = kKeepDistance;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const float d = m->getContactPoint(j).getDistance();
            if (d <= bestDistance) {
                bestDistance = d;
                best = j;
            }
        }
        if (best < 0) continue;
        const auto* a = static_cast<const Collider*>(m->getBody0()->getUserPointer());
        const auto* b = static_cast<const Collider*>(m->getBody1()->getUserPointer());
        if (!a || !b) continue;
        const btManifoldPoint& pt = m->getContactPoint(best);
        // normalWorldOnB points from B towards A.
        addTouch(a, b, pt.getPositionWorldOnA(), pt.m_normalWorldOnB, bestDistance);
        addTouch(b, a, pt.getPositionWorldOnB(), -pt.m_normalWorldOnB, bestDistance);
    }
    for (auto& bp : bodies) {
        BodyImpl& b = *bp->impl_;
        b.entered.clear();
        auto& next = b.touchingNext;
        std::sort(next.begin(), next.end(), [](const Touch& x, const Touch& y) {
            return x.serial != y.serial ? x.serial < y.serial : x.distance < y.distance;
        });
        next.erase(std::unique(next.begin(), next.end(),
                               [](const Touch& x, const Touch& y) { return x.serial == y.serial; }),
                   next.end());
        // Both lists are sorted by serial: walk them together. A new touch
        // needs a close point; a known one also goes on with a near point, or
        // lingers for a few steps with none.
        const size_t found = next.size();
        size_t k = 0;
        for (size_t i = 0; i < found; ++i) {
            Touch& t = next[i];
            while (k < b.touching.size() && b.touching[k].serial < t.serial) ++k;
            const bool known = k < b.touching.size() && b.touching[k].serial == t.serial;
            if (known) continue;
            if (t.distance > kTouchDistance) {
                t.serial = 0;  // not close enough to begin
                continue;
            }
            b.entered.push_back({t.other, t.point, glm::normalize(t.normal)});
        }
        k = 0;
        for (const Touch& old : b.touching) {
            while (k < found && next[k].serial < old.serial) ++k;
            if (k < found && next[k].serial == old.serial) continue;
            if (old.missing + 1 < kGraceSteps) {
                next.push_back(old);
                ++next.back().missing;
            }
        }
        next.erase(std::remove_if(next.begin(), next.end(), [](const Touch& t) { return t.serial == 0; }),
                   next.end());
        std::sort(next.begin(), next.end(), [](const Touch& x, const Touch& y) { return x.serial < y.serial; });
        std::swap(b.touching, b.touchingNext);
    }
}

void WorldImpl::fireContacts() {
    // By index: a callback may freeze or move bodies, never add or remove them.
    for (size_t i = 0; i < bodies.size(); ++i) {
        BodyImpl& b = *bodies[i]->impl_;
        if (!b.onEnter) continue;
        for (size_t j = 0; j < b.entered.size(); ++j) b.onEnter(b.entered[j]);
    }
}

void WorldImpl::forgetCollider(const Collider* collider) {
    for (auto& w : wheels)
        if (w->ground_ == collider) w->ground_ = nullptr;
    for (auto& bp : bodies) {
        auto& e = bp->impl_->entered;
        e.erase(std::remove_if(e.begin(), e.end(), [&](const PhysicsContact& c) { return c.other == collider; }),
                e.end());
        auto& t = bp->impl_->touching;
        t.erase(std::remove_if(t.begin(), t.end(), [&](const Touch& x) { return x.other == collider; }), t.end());
    }
}

}  // namespace physics_detail

using namespace physics_detail;

ShapeDef ShapeDef::box(glm::vec3 halfExtents, glm::vec3 offset, glm::quat rotation) {
    ShapeDef d;
    d.kind = Kind::Box;
    d.halfExtents = halfExtents;
    d.offset = offset;
    d.rotation = rotation;
    return d;
}

ShapeDef ShapeDef::convexHull(std::vector<glm::vec3> points, glm::vec3 offset, glm::quat rotation) {
    ShapeDef d;
    d.kind = Kind::ConvexHull;
    d.points = std::move(points);
    d.offset = offset;
    d.rotation = rotation;
    return d;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<WorldImpl>()) { impl_->create(); }

PhysicsWorld::~PhysicsWorld() { impl_->destroy(); }

void PhysicsWorld::reset() {
    impl_->destroy();
    impl_->create();
}

uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }

uint64_t PhysicsWorld::engineAllocations() { return g_engineAllocations.load(std::memory_order_relaxed); }

void PhysicsWorld::step(float dt) {
    WorldImpl& w = *impl_;
    for (auto& b : w.bodies) {
        BodyImpl& body = *b->impl_;
        if (body.wheels.empty()) continue;
        if (body.kinematic)
            w.updateFrozenWheels(body);
        else
            w.stepWheels(body, dt);
    }
    // maxSubSteps 0: exactly one step of dt, no interpolation.
    w.world->stepSimulation(dt, 0, dt);
    ++w.steps;
    w.trackContacts();
    w.fireContacts();
}

void PhysicsWorld::stepBulletOnly(float dt) {
    impl_->world->stepSimulation(dt, 0, dt);
    ++impl_->steps;
}

Collider* PhysicsWorld::addStatic(const StaticDef& def, const ShapeDef& shape) {
    WorldImpl& w = *impl_;
    StaticEntry e;
    e.collider.reset(new Collider());
    e.collider->tag_ = def.tag;
    e.collider->id_ = def.id;
    e.collider->trigger_ = def.trigger;
    e.collider->userData_ = def.userData;
    e.collider->serial_ = w.nextSerial++;
    e.shape = makeShape(shape);
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shape.get());
    const btTransform place(toBt(glm::normalize(def.rotation)), toBt(def.position));
    const btTransform local(toBt(glm::normalize(shape.rotation)), toBt(shape.offset));
    e.object->setWorldTransform(place * local);
    e.object->setFriction(def.friction);
    e.object->setUserPointer(e.collider.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (def.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object->setCollisionFlags(flags);
    e.object->setActivationState(ISLAND_SLEEPING);
    w.world->addCollisionObject(e.object.get(), int(btBroadphaseProxy::StaticFilter),
                                int(btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter));
    Collider* c = e.collider.get();
    w.statics.push_back(std::move(e));
    return c;
}

Collider* PhysicsWorld::addStaticBox(const StaticDef& def, glm::vec3 halfExtents) {
    return addStatic(def, ShapeDef::box(halfExtents));
}

Collider* PhysicsWorld::addStaticConvex(const StaticDef& def, std::span<const glm::vec3> points) {
    return addStatic(def, ShapeDef::convexHull(std::vector<glm::vec3>(points.begin(), points.end())));
}

void PhysicsWorld::removeStatic(Collider* collider) {
    WorldImpl& w = *impl_;
    auto it = std::find_if(w.statics.begin(), w.statics.end(),
                           [&](const StaticEntry& e) { return e.collider.get() == collider; });
    if (it == w.statics.end()) return;
    w.world->removeCollisionObject(it->object.get());
    w.forgetCollider(collider);
    w.statics.erase(it);
}

void PhysicsWorld::clearStatic() {
    WorldImpl& w = *impl_;
    for (auto& e : w.statics) {
        w.world->removeCollisionObject(e.object.get());
        w.forgetCollider(e.collider.get());
    }
    w.statics.clear();
}

void PhysicsWorld::raycastEach(std::span<const Ray> rays, std::span<std::optional<RaycastHit>> hits,
                               const RaycastOptions& options) const {
    const btCollisionObject* ignore = options.ignore ? options.ignore->impl_->rb.get() : nullptr;
    impl_->rayClosestEach(rays, hits, ignore, options.hitTriggers);
}

bool PhysicsWorld::anyTaggedNear(std::span<const Ray> rays, std::string_view tag) const {
    if (rays.empty()) return false;
    bool found = false;
    impl_->forLeavesTouching(WorldImpl::aroundRays(rays), [&](const btDbvtNode* leaf) {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        const auto* obj = proxy ? static_cast<const btCollisionObject*>(proxy->m_clientObject) : nullptr;
        const auto* c = obj ? static_cast<const Collider*>(obj->getUserPointer()) : nullptr;
        found = c && c->tag() == tag;
        return !found;  // one is enough
    });
    return found;
}

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 from, glm::vec3 to, const RaycastOptions& options) const {
    RaycastHit hit;
    const btCollisionObject* ignore = options.ignore ? options.ignore->impl_->rb.get() : nullptr;
    if (!impl_->rayClosest(toBt(from), toBt(to), ignore, options.hitTriggers, hit)) return std::nullopt;
    return hit;
}

}  // namespace tv
