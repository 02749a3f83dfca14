// One physics step of the game against a bare step of the same Bullet world.
//
// The scene: a 400 m ground, 20 static boxes in a ring and a 1200 kg car on
// four wheels, driving a circle with the gas held and the wheel turned.
//
//   BM_PhysicsStep_Game          PhysicsWorld::step: wheels, rigid-body step, contact events.
//   BM_PhysicsStep_BareBullet    the same bodies without the wheel model, stepped by
//                                the engine alone (the car body rests on the ground).
//   BM_PhysicsStep_BareHovering  the game's world itself, stepped by the engine alone
//                                with the car held still above the ground: the
//                                cheapest possible step of these bodies.
//
// The bar: Game ≤ 1.25 × BareBullet. Each benchmark also reports heap
// allocations per step (operator new and the physics engine's allocator),
// which must be 0 while driving.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "bench/Allocations.h"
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
