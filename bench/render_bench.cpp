// Frame cost of the renderer at 1280x720 in each graphics mode, against an
// empty frame (clear and swap) in the same window: a small made-up level, and
// level 1-16 read from its scene file with a car driving through it. Needs a
// display (Xvfb will do); without one every case is skipped. The CPU column is the whole process's:
// a software renderer (llvmpipe) does most of a frame's work on threads of its own.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Resources.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/World.h"
#include "platform/gl/Renderer.h"
#include "platform/render/Renderables.h"
#include "platform/sdl/Window.h"
#include "platform/ui/Widgets.h"

using namespace tv;

namespace {

struct Fixture {
    Window window;
    World world;
    Renderer renderer;
    bool ok = false;
    GameObject* realLevel = nullptr;  // built on first use, switched off otherwise
    GameObject* realCar = nullptr;
};

// A level's worth of scene: ground, a car of eight parts, twenty props and a sun;
// and a driving screen of a few images and labels.
void buildLevel(World& w) {
    auto add = [&](const char* shape, vec3 pos, vec3 size, glm::vec4 colour, GameObject* parent = nullptr) {
        GameObject* o = w.createObject("Mesh", parent);
        o->transform().setLocalPosition(pos);
        auto* m = o->addComponent<MeshRenderer>();
        m->mesh = shape;
        m->size = size;
        m->color = colour;
    };
    add("plane", {0, 0, 0}, {120, 1, 120}, {0.4f, 0.42f, 0.45f, 1});
    GameObject* car = w.createObject("Car");
    add("box", {0, 0.55f, 0}, {1.8f, 0.6f, 4.2f}, {0.8f, 0.1f, 0.1f, 1}, car);
    add("box", {0, 1.1f, -0.3f}, {1.6f, 0.55f, 2}, {0.8f, 0.1f, 0.1f, 1}, car);
    add("wedge", {0, 1.1f, 1.05f}, {1.56f, 0.55f, 0.7f}, {0.2f, 0.2f, 0.3f, 1}, car);
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.35f, 1.35f}) add("cylinder", {x, 0.36f, z}, {0.32f, 0.72f, 0.72f}, {0.1f, 0.1f, 0.1f, 1}, car);
    for (int i = 0; i < 12; ++i)
        add("cone", {-5.0f + static_cast<float>(i % 2) * 10, 0.35f, -10.0f + 2.0f * static_cast<float>(i)}, {0.5f, 0.7f, 0.5f},
            {1, 0.5f, 0.1f, 1});
    for (int i = 0; i < 8; ++i)
        add(i % 2 ? "sphere" : "box", {-8.0f + 2.3f * static_cast<float>(i), 0.5f, 9}, {1, 1, 1}, {0.6f, 0.6f, 0.65f, 1});
    GameObject* cam = w.createObject("Camera");
    cam->transform().setLocalPosition({0, 7, -11});
    cam->transform().setLocalEulerAngles({28, 0, 0});
    cam->addComponent<Camera>();
    w.createObject("Sun")->addComponent<Light>();
    GameObject* screen = w.createObject("GameCanvas");
    screen->addComponent<Canvas>();
    for (int i = 0; i < 6; ++i) {
        GameObject* o = w.createObject("Item", screen);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.1f + 0.15f * static_cast<float>(i), 0.1f};
        rt->sizeDelta = {140, 80};
        o->addComponent<Image>()->color = {0.2f, 0.4f, 0.9f, 0.9f};
        GameObject* label = w.createObject("Label", o);
        label->addComponent<RectTransform>()->anchorMin = {0, 0};
        label->getComponent<RectTransform>()->anchorMax = {1, 1};
        label->getComponent<RectTransform>()->sizeDelta = {0, 0};
        label->addComponent<Text>()->text = "Label " + std::to_string(i);
    }
}

Fixture* fixture() {
    static std::unique_ptr<Fixture> f = [] {
        setLogQuiet(true);
        auto fx = std::make_unique<Fixture>();
        WindowOptions o;
        o.hidden = true;
        o.vsync = false;
        fx->ok = fx->window.open(o) && fx->renderer.init();
        if (fx->ok) buildLevel(fx->world);
        return fx;
    }();
    return f.get();
}

void BM_EmptyFrame(benchmark::State& state) {
    Fixture* f = fixture();
    if (!f->ok) {
        state.SkipWithError("no display");
        return;
    }
    // With every object switched off there is no camera and no screen: the frame is a clear.
    const auto roots = f->world.roots();
    for (GameObject* o : roots) o->setActive(false);
    f->window.pollEvents(f->world);
    for (auto _ : state) {
        f->renderer.render(f->world);
        f->window.swap();
    }
    for (GameObject* o : roots) o->setActive(true);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_LevelFrame(benchmark::State& state) {
    Fixture* f = fixture();
    if (!f->ok) {
        state.SkipWithError("no display");
        return;
    }
    f->renderer.setGraphicsMode(static_cast<int>(state.range(0)));
    f->window.pollEvents(f->world);
    // The car creeps forward: a 3D view in which nothing moves is not drawn again (see the next case).
    GameObject* car = f->world.find("Car");
    float z = 0;
    for (auto _ : state) {
        z = z > 2 ? 0 : z + 0.01f;
        if (car) car->transform().setLocalPosition({0, 0, z});
        f->renderer.render(f->world);
        f->window.swap();
    }
    state.counters["meshes"] = f->renderer.stats().meshes;
    state.counters["drawCalls"] = f->renderer.stats().drawCalls;
}

// The same level with nothing moving, as a level with the car at rest: the screens are drawn over
// the 3D view as it was drawn the frame before.
void BM_LevelFrameAtRest(benchmark::State& state) {
    Fixture* f = fixture();
    if (!f->ok) {
        state.SkipWithError("no display");
        return;
    }
    f->renderer.setGraphicsMode(static_cast<int>(state.range(0)));
    f->window.pollEvents(f->world);
    for (auto _ : state) {
        f->renderer.render(f->world);
        f->window.swap();
    }
    state.counters["kept"] = f->renderer.stats().sceneKept ? 1 : 0;
}
BENCHMARK(BM_LevelFrameAtRest)->Arg(1)->Arg(3)->ArgName("mode")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
// Level 1-16 from its scene file (walls, cones, trees, bushes, the bay, the lot and lawns) seen
// from behind a car of eight parts that moves a little every frame, as when driving.
GameObject* buildRealLevel(Fixture& f) {
    registerPlatformComponents();
    registerPhysicsComponents();
    const nlohmann::json* scene = Resources::loadJson("Scenes/P1_16");
    if (!scene || !scene->contains("objects")) return nullptr;
    GameObject* root = f.world.createObject("RealLevel");
    for (const auto& e : (*scene)["objects"]) f.world.instantiateJson(e, root);
    GameObject* car = f.world.createObject("Car", root);
    car->transform().setLocalPosition({14, 0, 2});
    auto add = [&](const char* shape, vec3 pos, vec3 size, glm::vec4 colour) {
        GameObject* o = f.world.createObject("Mesh", car);
        o->transform().setLocalPosition(pos);
        auto* m = o->addComponent<MeshRenderer>();
        m->mesh = shape, m->size = size, m->color = colour;
    };
    add("box", {0, 0.55f, 0}, {1.8f, 0.6f, 4.2f}, {0.2f, 0.4f, 0.9f, 1});
    add("box", {0, 1.1f, -0.3f}, {1.6f, 0.55f, 2}, {0.2f, 0.4f, 0.9f, 1});
    add("wedge", {0, 1.1f, 1.05f}, {1.56f, 0.55f, 0.7f}, {0.2f, 0.2f, 0.3f, 1});
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.35f, 1.35f}) add("cylinder", {x, 0.36f, z}, {0.32f, 0.72f, 0.72f}, {0.1f, 0.1f, 0.1f, 1});
    add("box", {0, 0.4f, -2.1f}, {1.7f, 0.15f, 0.1f}, {0.05f, 0.05f, 0.05f, 1});
    GameObject* cam = f.world.createObject("Camera", car);
    cam->transform().setLocalPosition({0, 4.5f, -7.5f});
    cam->transform().setLocalEulerAngles({22, 0, 0});
    cam->addComponent<Camera>();
    f.realCar = car;
    return root;
}

void BM_RealLevelFrame(benchmark::State& state) {
    Fixture* f = fixture();
    if (!f->ok) {
        state.SkipWithError("no display");
        return;
    }
    const auto roots = f->world.roots();
    if (!f->realLevel) f->realLevel = buildRealLevel(*f);
    if (!f->realLevel) {
        state.SkipWithError("level 1-16 not found");
        return;
    }
    for (GameObject* o : roots) o->setActive(false);
    f->realLevel->setActive(true);
    f->renderer.setGraphicsMode(static_cast<int>(state.range(0)));
    f->window.pollEvents(f->world);
    float z = 2;
    for (auto _ : state) {
        z = z > 6 ? 2 : z + 0.01f;
        f->realCar->transform().setLocalPosition({14, 0, z});
        f->renderer.render(f->world);
        f->window.swap();
    }
    state.counters["meshes"] = f->renderer.stats().meshes;
    state.counters["drawCalls"] = f->renderer.stats().drawCalls;
    f->realLevel->setActive(false);
    for (GameObject* o : roots)
        if (o != f->realLevel) o->setActive(true);
}
BENCHMARK(BM_RealLevelFrame)->Arg(1)->Arg(3)->ArgName("mode")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// 1 Low, 2 Medium, 3 High
BENCHMARK(BM_LevelFrame)->Arg(1)->Arg(2)->Arg(3)->ArgName("mode")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
