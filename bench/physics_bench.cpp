// One physics step of the game against the floor of the same work done with Bullet alone.
//
// The scene: a 400 m ground, 20 static boxes in a ring and a 1200 kg car on
// four ray-cast wheels, driving a circle with the gas held and the wheel turned.
//
//   BM_PhysicsStep_Game          PhysicsWorld::step: wheels, rigid-body step, contact events.
//   BM_PhysicsStep_Floor         the floor: the same world stepped by the engine alone, the car
//                                body hovering (held up against gravity, touching nothing, as the
//                                game's does on its wheels) with the same four ray casts from its
//                                wheel mounts a step. What any game with ray-cast wheels pays each
//                                step before its wheel model does anything.
//   BM_PhysicsStep_BulletRays    the floor's work written against Bullet's own interface: the same
//                                bodies in a Bullet world configured as the game's, the car held up
//                                on four spring-dampers, each found with Bullet's closest-hit
//                                rayTest (which casts a convex against each box: far dearer than
//                                the game's own ray tests).
//   BM_PhysicsStep_BareHovering  the game's world stepped by the engine alone, no wheels and no rays.
//   BM_PhysicsStep_BareBullet    the same bodies stepped by the engine alone with the car body
//                                resting on the ground (a contact every step), for comparison.
//
// The bar: Game <= 1.5 x Floor. Each benchmark also reports heap allocations per step
// (operator new and the physics engine's allocator), which must be 0 while driving.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "bench/Allocations.h"
#include "bench/Bars.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

std::atomic<uint64_t> g_newCalls{0};

}  // namespace

// Counting allocation for this benchmark binary: every operator new is counted.
// (GCC's mismatch check does not see that new and delete here pair malloc/free.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_newCalls.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

uint64_t benchAllocations() { return g_newCalls.load(std::memory_order_relaxed) + tv::PhysicsWorld::engineAllocations(); }

namespace {

constexpr float kDt = 0.02f;

uint64_t allocations() { return benchAllocations(); }

struct BenchScene {
    tv::PhysicsWorld world;
    tv::RigidBody* car = nullptr;
    tv::WheelCollider* wheels[4] = {};

    explicit BenchScene(bool withWheels) {
        tv::StaticDef ground;
        ground.tag = "Ground";
        ground.position = {0, -0.5f, 0};
        world.addStaticBox(ground, {200, 0.5f, 200});
        for (int i = 0; i < 20; ++i) {
            const float a = float(i) * 6.2831853f / 20.0f;
            tv::StaticDef box;
            box.tag = "ColliderObjects";
            box.id = i;
            box.position = {20 * std::cos(a), 0.6f, 4.5f + 20 * std::sin(a)};
            box.rotation = glm::angleAxis(a, glm::vec3(0, 1, 0));
            world.addStaticBox(box, {0.5f + 0.05f * float(i % 4), 0.6f, 1.0f});
        }
        tv::RigidBodyDef def;
        def.mass = 1200;
        def.drag = 0.2f;
        def.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
        def.shapes = {tv::ShapeDef::box({0.9f, 0.4f, 2.1f}, {0, 0.9f, 0})};
        def.centerOfMass = glm::vec3(0.0f);
        def.tag = "Player";
        car = world.createBody(def);
        if (!withWheels) return;
        const glm::vec3 mounts[4] = {{0.8f, 0.47f, 1.3f}, {-0.8f, 0.47f, 1.3f}, {0.8f, 0.47f, -1.3f},
                                     {-0.8f, 0.47f, -1.3f}};
        for (int i = 0; i < 4; ++i) {
            tv::WheelDef wd;
            wd.localPosition = mounts[i];
            wheels[i] = world.createWheel(*car, wd);
        }
        car->setOnContactEnter([](const tv::PhysicsContact& c) { benchmark::DoNotOptimize(c.other); });
    }

    void driveCircle() {
        wheels[0]->setSteerAngle(30);
        wheels[1]->setSteerAngle(30);
        wheels[2]->setMotorTorque(300);
        wheels[3]->setMotorTorque(300);
    }
};

void reportAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs_per_step"] =
        benchmark::Counter(double(allocations() - before), benchmark::Counter::kAvgIterations);
}

void BM_PhysicsStep_Game(benchmark::State& state) {
    BenchScene scene(true);
    scene.driveCircle();
    for (int i = 0; i < 500; ++i) scene.world.step(kDt);  // up to speed, every buffer grown
    const uint64_t before = allocations();
    for (auto _ : state) scene.world.step(kDt);
    reportAllocations(state, before);
    state.counters["speed_m_s"] = glm::length(scene.car->velocity());
}
BENCHMARK(BM_PhysicsStep_Game);

// The floor's work in Bullet's own terms: the world configured as the game configures its own (pools,
// broadphase, solver, gravity, bounds refreshed for moving bodies only), the same static boxes and
// car body, and per step four closest-hit rays from the wheel mounts and a spring-damper force at
// each, then one step of the world.
struct BulletFloor {
    btDefaultCollisionConstructionInfo pools;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> car;
    btVector3 mounts[4] = {{0.8f, 0.47f, 1.3f}, {-0.8f, 0.47f, 1.3f}, {0.8f, 0.47f, -1.3f}, {-0.8f, 0.47f, -1.3f}};

    BulletFloor() {
        pools.m_defaultMaxPersistentManifoldPoolSize = 256;
        pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        config = std::make_unique<btDefaultCollisionConfiguration>(pools);
        dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), &broadphase, &solver, config.get());
        world->setGravity(btVector3(0, -9.81f, 0));
        world->setForceUpdateAllAabbs(false);
        addStatic(btVector3(200, 0.5f, 200), btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        for (int i = 0; i < 20; ++i) {
            const float a = float(i) * 6.2831853f / 20.0f;
            addStatic(btVector3(0.5f + 0.05f * float(i % 4), 0.6f, 1.0f),
                      btTransform(btQuaternion(btVector3(0, 1, 0), a),
                                  btVector3(20 * std::cos(a), 0.6f, 4.5f + 20 * std::sin(a))));
        }
        auto compound = std::make_unique<btCompoundShape>(false, 1);
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.9f, 0.4f, 2.1f)));
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.9f, 0)), shapes.back().get());
        btVector3 inertia;
        compound->calculateLocalInertia(1200, inertia);
        motion = std::make_unique<btDefaultMotionState>(
            btTransform(btQuaternion(btVector3(0, 1, 0), 1.5707963f), btVector3(0, 0.2f, 0)));
        btRigidBody::btRigidBodyConstructionInfo info(1200, motion.get(), compound.get(), inertia);
        info.m_linearDamping = 0.2f;
        car = std::make_unique<btRigidBody>(info);
        car->setActivationState(DISABLE_DEACTIVATION);
        shapes.push_back(std::move(compound));
        world->addRigidBody(car.get());
    }
    ~BulletFloor() {
        world->removeRigidBody(car.get());
        for (auto& o : statics) world->removeCollisionObject(o.get());
    }

    void addStatic(btVector3 half, const btTransform& at) {
        shapes.push_back(std::make_unique<btBoxShape>(half));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(at);
        world->addCollisionObject(o.get());
        statics.push_back(std::move(o));
    }

    void step(float dt) {
        const btTransform& t = car->getWorldTransform();
        const btVector3 down = t.getBasis() * btVector3(0, -1, 0);
        for (const btVector3& m : mounts) {
            const btVector3 from = t * m, to = from + down * (0.2f + 0.35f);
            btCollisionWorld::ClosestRayResultCallback hit(from, to);
            world->rayTest(from, to, hit);
            if (!hit.hasHit()) continue;
            const float compression = (1.0f - hit.m_closestHitFraction) * 0.55f;
            const btVector3 rel = from - t.getOrigin();
            const float speed = car->getVelocityInLocalPoint(rel).dot(down);
            car->applyForce(-down * (35000.0f * compression + 4500.0f * speed), rel);
        }
        world->stepSimulation(dt, 0, dt);
    }
};

void BM_PhysicsStep_Floor(benchmark::State& state) {
    BenchScene scene(true);
    for (int i = 0; i < 100; ++i) scene.world.step(kDt);  // settle on the wheels
    scene.car->setVelocity(glm::vec3(0.0f));
    scene.car->setAngularVelocity(glm::vec3(0.0f));
    const glm::vec3 mounts[4] = {{0.8f, 0.47f, 1.3f}, {-0.8f, 0.47f, 1.3f}, {0.8f, 0.47f, -1.3f},
                                 {-0.8f, 0.47f, -1.3f}};
    tv::PhysicsWorld::Ray rays[4];
    std::optional<tv::RaycastHit> hits[4];
    tv::RaycastOptions options;
    options.ignore = scene.car;
    auto step = [&] {
        const glm::vec3 at = scene.car->position();
        const glm::quat turn = scene.car->rotation();
        for (int i = 0; i < 4; ++i) {
            rays[i].from = at + turn * mounts[i];
            rays[i].to = rays[i].from + turn * glm::vec3(0.0f, -0.55f, 0.0f);
        }
        scene.world.raycastEach(rays, hits, options);
        benchmark::DoNotOptimize(hits);
        // A car's weight is its wheels' to carry (the engine gives a body on wheels no gravity of
        // its own): held still, it hovers where it settled.
        scene.car->setVelocity(glm::vec3(0.0f));
        scene.world.stepBulletOnly(kDt);
    };
    for (int i = 0; i < 500; ++i) step();
    const uint64_t before = allocations();
    for (auto _ : state) step();
    reportAllocations(state, before);
    state.counters["height_m"] = scene.car->position().y;
}
BENCHMARK(BM_PhysicsStep_Floor);

void BM_PhysicsStep_BulletRays(benchmark::State& state) {
    BulletFloor floor;
    for (int i = 0; i < 500; ++i) floor.step(kDt);  // settled on its springs, every buffer grown
    const uint64_t before = allocations();
    for (auto _ : state) floor.step(kDt);
    reportAllocations(state, before);
    state.counters["height_m"] = floor.car->getWorldTransform().getOrigin().y();
}
BENCHMARK(BM_PhysicsStep_BulletRays);

const bench::RatioBar kStepBar("physics_step_vs_bullet_floor", "BM_PhysicsStep_Game", "BM_PhysicsStep_Floor", 1.5);

void BM_PhysicsStep_BareBullet(benchmark::State& state) {
    BenchScene scene(false);
    for (int i = 0; i < 500; ++i) scene.world.stepBulletOnly(kDt);
    const uint64_t before = allocations();
    for (auto _ : state) scene.world.stepBulletOnly(kDt);
    reportAllocations(state, before);
}
BENCHMARK(BM_PhysicsStep_BareBullet);

void BM_PhysicsStep_BareHovering(benchmark::State& state) {
    BenchScene scene(true);
    for (int i = 0; i < 100; ++i) scene.world.step(kDt);  // settle on the wheels
    scene.car->setVelocity(glm::vec3(0.0f));
    scene.car->setAngularVelocity(glm::vec3(0.0f));
    const uint64_t before = allocations();
    for (auto _ : state) scene.world.stepBulletOnly(kDt);
    reportAllocations(state, before);
}
BENCHMARK(BM_PhysicsStep_BareHovering);

}  // namespace
