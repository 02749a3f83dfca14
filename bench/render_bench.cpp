// Frame cost of the renderer at 1280x720 in each graphics mode, against an
// empty frame (clear and swap) in the same window. Needs a display (Xvfb
// will do); without one every case is skipped.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/GameObject.h"
#include "platform/Log.h"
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
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LevelFrame(benchmark::State& state) {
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
    state.counters["meshes"] = f->renderer.stats().meshes;
    state.counters["drawCalls"] = f->renderer.stats().drawCalls;
}
// 1 Low, 2 Medium, 3 High
BENCHMARK(BM_LevelFrame)->Arg(1)->Arg(2)->Arg(3)->ArgName("mode")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
