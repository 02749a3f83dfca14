// The window and the renderer together: a small parking scene and a screen are
// drawn in a hidden window and saved as screenshots, which must have the
// window's size, show the scene and the screen where they are laid out, and
// differ between the graphics modes. Skipped where there is no display.
//
// Set TOVREL_KEEP_SCREENSHOTS=1 to keep the pictures (in the temp folder) to look at.
#include <epoxy/gl.h>
#include <unistd.h>
#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/gl/Pictures.h"
#include "platform/gl/Renderer.h"
#include "platform/render/Renderables.h"
#include "platform/sdl/Window.h"
#include "platform/ui/Widgets.h"

using namespace tv;

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    glm::ivec3 at(int x, int yFromBottom) const {  // the PNG's rows run top to bottom
        const size_t i = (static_cast<size_t>(h - 1 - yFromBottom) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

Picture readPng(const std::filesystem::path& file) {
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &p.w, &p.h, &n, 3);
    if (data) {
        p.rgb.assign(data, data + static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * 3);
        stbi_image_free(data);
    }
    return p;
}

bool near(glm::ivec3 a, glm::ivec3 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

MeshRenderer* mesh(World& w, const char* name, const char* shape, vec3 pos, vec3 size, glm::vec4 colour,
                   GameObject* parent = nullptr) {
    GameObject* o = w.createObject(name, parent);
    o->transform().setLocalPosition(pos);
    auto* m = o->addComponent<MeshRenderer>();
    m->mesh = shape;
    m->size = size;
    m->color = colour;
    return m;
}

RectTransform* uiRect(World& w, const char* name, GameObject* parent, vec2 anchor, vec2 pos, vec2 size) {
    GameObject* o = w.createObject(name, parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

// A little level: asphalt, a painted bay, a car with lamps, cones and a wall;
// and a driving screen with a star, a wheel, a button and labels.
void buildScene(World& w) {
    auto* ground = mesh(w, "Ground", "plane", {0, 0, 0}, {300, 1, 300}, {1, 1, 1, 1});
    ground->texture = Resources::loadSprite("Images/Textures/asphalt");
    ground->uvScale = 60;
    ground->shininess = 0.05f;
    for (float x : {-1.6f, 1.6f}) mesh(w, "BayLine", "box", {x + 3, 0.005f, 6}, {0.12f, 0.01f, 5}, {0.95f, 0.95f, 0.9f, 1});
    mesh(w, "BayEnd", "box", {3, 0.005f, 8.5f}, {3.32f, 0.01f, 0.12f}, {0.95f, 0.95f, 0.9f, 1});

    GameObject* car = w.createObject("Car");
    car->transform().setLocalEulerAngles({0, 20, 0});
    mesh(w, "Body", "box", {0, 0.55f, 0}, {1.8f, 0.6f, 4.2f}, {0.85f, 0.12f, 0.1f, 1}, car)->shininess = 0.8f;
    mesh(w, "Cabin", "box", {0, 1.1f, -0.3f}, {1.6f, 0.55f, 2.0f}, {0.8f, 0.1f, 0.08f, 1}, car)->shininess = 0.8f;
    mesh(w, "Windscreen", "wedge", {0, 1.1f, 1.05f}, {1.56f, 0.55f, 0.7f}, {0.15f, 0.2f, 0.28f, 1}, car)->shininess = 1;
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.35f, 1.35f})
            mesh(w, "Wheel", "cylinder", {x, 0.36f, z}, {0.32f, 0.72f, 0.72f}, {0.08f, 0.08f, 0.09f, 1}, car);
    for (float x : {-0.6f, 0.6f}) {
        mesh(w, "Lamp", "box", {x, 0.65f, 2.11f}, {0.35f, 0.14f, 0.02f}, {1, 1, 0.9f, 1}, car)->emissive = {1, 0.95f, 0.8f, 1};
        GameObject* glow = w.createObject("LampGlow", car);
        glow->transform().setLocalPosition({x, 0.65f, 2.2f});
        auto* s = glow->addComponent<SpriteRenderer>();
        s->color = {1, 0.9f, 0.6f, 0.8f};
        s->size = {0.9f, 0.9f};
    }
    for (int i = 0; i < 5; ++i) {
        const float z = -4.0f + 2.0f * static_cast<float>(i);
        mesh(w, "Cone", "cone", {-4, 0.35f, z}, {0.5f, 0.7f, 0.5f}, {1, 0.45f, 0.05f, 1});
    }
    mesh(w, "Wall", "box", {7, 0.6f, 2}, {0.6f, 1.2f, 12}, {0.75f, 0.72f, 0.66f, 1});
    mesh(w, "Ball", "sphere", {-2, 0.5f, 5}, {1, 1, 1}, {0.2f, 0.45f, 0.9f, 1})->shininess = 0.9f;

    GameObject* cam = w.createObject("Camera");
    cam->transform().setLocalPosition({0, 7, -11});
    cam->transform().setLocalEulerAngles({28, 0, 0});
    auto* c = cam->addComponent<Camera>();
    c->clearColor = {0.45f, 0.66f, 0.9f, 1};
    GameObject* sun = w.createObject("Sun");
    sun->addComponent<Light>()->direction = {-0.5f, -0.9f, 0.35f};

    GameObject* screen = w.createObject("GameCanvas");
    screen->addComponent<Canvas>()->sortingOrder = 1;
    auto* panel = uiRect(w, "Panel", screen, {0, 0}, {130, 80}, {200, 100});
    panel->gameObject()->addComponent<Image>()->color = {0.9f, 0.2f, 0.2f, 1};
    auto* title = uiRect(w, "Title", screen, {0.5f, 1}, {0, -60}, {900, 80});
    auto* t = title->gameObject()->addComponent<Text>();
    t->text = "Tovrel parking";
    t->fontSize = 56;
    t->color = {1, 1, 1, 1};
    auto* star = uiRect(w, "Star", screen, {1, 1}, {-90, -90}, {110, 110});
    auto* si = star->gameObject()->addComponent<Image>();
    si->sprite = Resources::loadSprite("Images/UI/StarColor");
    si->color = {1, 0.85f, 0.2f, 1};
    si->type = "filled";
    si->fillMethod = "radial";
    si->fillAmount = 0.7f;
    auto* wheel = uiRect(w, "Wheel", screen, {0, 0}, {160, 380}, {220, 220});
    auto* wi = wheel->gameObject()->addComponent<Image>();
    wi->sprite = Resources::loadSprite("Images/UI/SteeringWheel_0");
    wi->color = {1, 1, 1, 0.95f};
    wheel->gameObject()->transform().setLocalEulerAngles({0, 0, 35});
    // A scroll viewport whose content is wider than it: clipped at its edges.
    auto* view = uiRect(w, "Viewport", screen, {0.5f, 0}, {0, 80}, {200, 100});
    view->gameObject()->addComponent<RectMask>();
    auto* content = uiRect(w, "Content", view->gameObject(), {0.5f, 0.5f}, {0, 0}, {600, 60});
    content->gameObject()->addComponent<Image>()->color = {0.1f, 0.8f, 0.3f, 1};
    auto* button = uiRect(w, "Button", screen, {1, 0}, {-150, 80}, {220, 80});
    button->gameObject()->addComponent<Image>()->color = {0.2f, 0.5f, 0.95f, 1};
    button->gameObject()->addComponent<Button>()->interactable = false;
    auto* label = uiRect(w, "Text", button->gameObject(), {0.5f, 0.5f}, {0, 0}, {220, 80});
    auto* lt = label->gameObject()->addComponent<Text>();
    lt->text = "Next level";
    lt->fontSize = 30;
}

class RenderWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setLogQuiet(true);
        WindowOptions o;
        o.hidden = true;
        o.vsync = false;
        if (!window.open(o)) GTEST_SKIP() << "no display";
        ASSERT_TRUE(renderer.init());
        buildScene(world);
    }
    void TearDown() override { setLogQuiet(false); }

    Picture shoot(int mode, const char* name) { return shoot(renderer, mode, name); }
    Picture shoot(Renderer& r, int mode, const char* name) {
        r.setGraphicsMode(mode);
        window.pollEvents(world);
        r.render(world);
        // Read in memory; written to a file (of this process, as tests run in parallel) only to be kept.
        Picture p;
        p.rgb = window.readPixels(p.w, p.h);
        if (std::getenv("TOVREL_KEEP_SCREENSHOTS")) {
            const auto file = std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
            EXPECT_TRUE(window.saveScreenshot(file.string()));
            // The file holds the same picture as the memory.
            const Picture saved = readPng(file);
            EXPECT_EQ(saved.w, p.w);
            EXPECT_EQ(saved.h, p.h);
            EXPECT_TRUE(saved.rgb == p.rgb);
        }
        window.swap();
        return p;
    }

    Window window;
    World world;
    Renderer renderer;
};

TEST_F(RenderWindow, ScreenshotShowsTheSceneAndTheScreenWhereTheyAreLaidOut) {
    const Picture p = shoot(3, "tovrel_render_high.png");
    const vec2 d = window.drawableSize();
    ASSERT_EQ(p.w, static_cast<int>(d.x));
    ASSERT_EQ(p.h, static_cast<int>(d.y));
    EXPECT_EQ(world.screenSize(), d);
    std::set<int> colours;
    for (size_t i = 0; i < p.rgb.size(); i += 3 * 7) colours.insert(p.rgb[i] << 16 | p.rgb[i + 1] << 8 | p.rgb[i + 2]);
    EXPECT_GT(colours.size(), 200u) << "a blank or flat picture";

    // The screen's rectangles land where their anchors put them (scaled from 1280x720).
    const float s = world.screenSize().y / 720.0f;
    auto px = [&](float x, float y) { return p.at(static_cast<int>(x * s), static_cast<int>(y * s)); };
    EXPECT_TRUE(near(px(130, 80), {230, 51, 51}, 3)) << "the red panel";
    // The disabled button is greyed out: no longer its blue.
    const glm::ivec3 b = px(1280 - 150, 50);
    EXPECT_LT(b.b - b.r, 60) << "button still blue: " << b.r << "," << b.g << "," << b.b;
    // The viewport clips its wide content: green inside, not outside.
    EXPECT_TRUE(near(px(640 + 90, 80), {26, 204, 77}, 3));
    EXPECT_FALSE(near(px(640 + 120, 80), {26, 204, 77}, 40));
    // White title text across the top middle.
    int white = 0;
    for (int y = 640; y < 680; ++y)
        for (int x = 400; x < 880; ++x) white += near(px(static_cast<float>(x), static_cast<float>(y)), {255, 255, 255}, 8);
    EXPECT_GT(white, 500);
    // The sky is above the ground, and brighter toward the horizon than overhead.
    const glm::ivec3 top = px(640, 715), ground = px(250, 250);
    EXPECT_GT(top.b, top.r + 40) << "a blue sky";
    EXPECT_LT(std::abs(ground.r - ground.b), 40) << "grey asphalt";
}

TEST_F(RenderWindow, GraphicsModesLookDifferentOnlyInTheShadows) {
    const Picture high = shoot(3, "tovrel_render_high.png");
    const Picture medium = shoot(2, "tovrel_render_medium.png");
    const Picture low = shoot(1, "tovrel_render_low.png");
    ASSERT_EQ(high.rgb.size(), low.rgb.size());
    ASSERT_EQ(medium.rgb.size(), low.rgb.size());
    auto darker = [](const Picture& a, const Picture& b) {  // pixels clearly darker in a than in b
        int n = 0;
        for (size_t i = 0; i < a.rgb.size(); i += 3)
            n += (a.rgb[i] + a.rgb[i + 1] + a.rgb[i + 2]) + 60 < (b.rgb[i] + b.rgb[i + 1] + b.rgb[i + 2]);
        return n;
    };
    const int pixels = high.w * high.h;
    EXPECT_GT(darker(high, low), pixels / 200) << "High casts shadows that Low has not";
    EXPECT_GT(darker(medium, low), pixels / 200) << "Medium casts shadows too";
    EXPECT_LT(darker(low, high), pixels / 1000) << "Low is never darker: it only lacks the shadows";
    EXPECT_NE(high.rgb, medium.rgb) << "High filters its shadows differently";
}

// Props that stay put are drawn from geometry baked on an earlier frame: a prop repainted,
// moved, switched off or destroyed must look as a renderer that never saw it before draws it.
TEST_F(RenderWindow, PropsThatStayPutShowEveryChange) {
    struct Change {
        const char* what;
        std::function<void(World&)> apply;
    };
    const Change changes[] = {
        {"wall repainted", [](World& w) { w.find("Wall")->getComponent<MeshRenderer>()->color = {0.1f, 0.6f, 0.2f, 1}; }},
        {"wall moved", [](World& w) { w.find("Wall")->transform().setLocalPosition({4.5f, 0.6f, 2}); }},
        {"wall moved again", [](World& w) { w.find("Wall")->transform().setLocalPosition({5.5f, 0.6f, 3}); }},
        {"ball switched off", [](World& w) { w.find("Ball")->setActive(false); }},
        {"wall destroyed", [](World& w) { w.destroy(w.find("Wall")); }},
    };
    auto differing = [](const Picture& a, const Picture& b) {
        int n = 0;
        for (size_t i = 0; i < a.rgb.size(); i += 3)
            n += std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) +
                     std::abs(a.rgb[i + 2] - b.rgb[i + 2]) > 24;
        return n;
    };
    // High: the baked casters are in the shadow map too.
    Picture before = shoot(3, "tovrel_render_props.png");
    shoot(3, "tovrel_render_props.png");  // settled: drawn from what was baked
    for (const Change& c : changes) {
        c.apply(world);
        const Picture after = shoot(3, "tovrel_render_props.png");
        Renderer fresh;
        ASSERT_TRUE(fresh.init());
        const Picture expected = shoot(fresh, 3, "tovrel_render_props_fresh.png");
        fresh.shutdown();
        ASSERT_EQ(after.rgb.size(), expected.rgb.size());
        const int pixels = after.w * after.h;
        EXPECT_GT(differing(before, after), pixels / 2000) << c.what << ": no change seen";
        EXPECT_LT(differing(after, expected), pixels / 5000) << c.what;
        before = after;
    }
}

// A level with the car at rest: the 3D view in which nothing moved is shown again as it was drawn,
// under screens that change (the star drains, a label changes), and looks as if drawn anew; a car
// that moves a millimetre is drawn again, one whose position moves only in its last bits is not.
TEST_F(RenderWindow, AStillViewIsShownAgainAsDrawnUnderScreensThatChange) {
    shoot(1, "tovrel_render_still.png");
    EXPECT_FALSE(renderer.stats().sceneKept) << "the first frame draws";
    world.find("Star")->getComponent<Image>()->fillAmount = 0.3f;
    world.find("Title")->getComponent<Text>()->text = "Parked";
    const Picture kept = shoot(1, "tovrel_render_still.png");
    EXPECT_TRUE(renderer.stats().sceneKept);
    EXPECT_GT(renderer.stats().meshes, 0) << "the kept view's figures stay those it was drawn with";
    Renderer fresh;
    ASSERT_TRUE(fresh.init());
    const Picture expected = shoot(fresh, 1, "tovrel_render_still_fresh.png");
    fresh.shutdown();
    ASSERT_EQ(kept.rgb.size(), expected.rgb.size());
    int differing = 0;
    for (size_t i = 0; i < kept.rgb.size(); ++i) differing += std::abs(kept.rgb[i] - expected.rgb[i]) > 8;
    EXPECT_LT(differing, kept.w * kept.h / 5000);

    Transform& car = world.find("Car")->transform();
    const vec3 at = car.localPosition();
    car.setLocalPosition({std::nextafter(at.x, 1e9f), at.y, at.z});
    shoot(1, "tovrel_render_still.png");
    EXPECT_TRUE(renderer.stats().sceneKept) << "a position moved in its last bits";
    car.setLocalPosition(at + vec3(0.001f, 0, 0));
    shoot(1, "tovrel_render_still.png");
    EXPECT_FALSE(renderer.stats().sceneKept) << "a car moved a millimetre";
    world.find("Camera")->transform().setLocalEulerAngles({27.9f, 0, 0});
    shoot(1, "tovrel_render_still.png");
    EXPECT_FALSE(renderer.stats().sceneKept) << "the camera turned";
}

// The renderer makes pictures' mip levels itself (so that the driver builds no program for it);
// they must be the very pixels the driver's own glGenerateMipmap gives, at every size.
TEST_F(RenderWindow, MipLevelsAreTheDriversOwn) {
    for (const glm::ivec2 size : {glm::ivec2(64, 64), glm::ivec2(192, 320), glm::ivec2(7, 5), glm::ivec2(1, 9)}) {
        gl::PictureLevel full{size.x, size.y, std::vector<uint8_t>(static_cast<size_t>(size.x * size.y * 4))};
        uint32_t seed = 12345;
        for (uint8_t& p : full.pixels) p = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, full.pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        const std::vector<gl::PictureLevel> ours = gl::mipLevels(full, 4, 0);
        for (size_t level = 1; level < ours.size(); ++level) {
            std::vector<uint8_t> drivers(ours[level].pixels.size());
            glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA, GL_UNSIGNED_BYTE, drivers.data());
            EXPECT_EQ(ours[level].pixels, drivers) << size.x << "x" << size.y << " level " << level;
        }
        glDeleteTextures(1, &t);
    }
}

// A picture drawn small keeps only its small mip levels; drawn larger later it is read again, and
// must then look as it does to a renderer that only ever drew it large.
TEST_F(RenderWindow, PictureDrawnSmallThenLargeLooksAsIfOnlyEverLarge) {
    RectTransform* wheel = nullptr;  // the steering wheel on the screen (the car's wheels share its name)
    for (const auto& o : world.objects())
        if (o->name() == "Wheel" && o->getComponent<RectTransform>()) wheel = o->getComponent<RectTransform>();
    ASSERT_NE(wheel, nullptr);
    wheel->sizeDelta = {40, 40};
    const Picture small = shoot(1, "tovrel_render_wheel_small.png");
    wheel->sizeDelta = {300, 300};
    const Picture large = shoot(1, "tovrel_render_wheel_large.png");
    Renderer fresh;
    ASSERT_TRUE(fresh.init());
    const Picture expected = shoot(fresh, 1, "tovrel_render_wheel_fresh.png");
    fresh.shutdown();
    EXPECT_NE(small.rgb, large.rgb);
    EXPECT_TRUE(large.rgb == expected.rgb) << "the wheel drawn large from its small levels";
}

// The game's first frame, before any screen shows, is a plain clear that waits for no program to
// be built (on a software renderer the first one starts the shader compiler, longer than the rest
// of the start). The screens' program comes when the game asks for it, and screens draw as ever.
TEST(FirstFrame, IsAPlainClearThatBuildsNoProgram) {
    setLogQuiet(true);
    Window window;
    WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    o.width = 320;
    o.height = 240;
    if (!window.open(o)) GTEST_SKIP() << "no display";
    auto programs = [] {
        int n = 0;
        for (GLuint id = 1; id < 256; ++id) n += glIsProgram(id) == GL_TRUE;
        return n;
    };
    auto drawn = [&](Renderer& r, World& w) {
        window.pollEvents(w);
        r.render(w);
        Picture p;
        p.rgb = window.readPixels(p.w, p.h);
        window.swap();
        return p;
    };
    Renderer renderer;
    ASSERT_TRUE(renderer.init());
    World startup;
    const Picture first = drawn(renderer, startup);
    ASSERT_FALSE(first.rgb.empty());
    for (size_t i = 3; i < first.rgb.size(); i += 3)
        if (!std::equal(first.rgb.begin(), first.rgb.begin() + 3, first.rgb.begin() + static_cast<std::ptrdiff_t>(i))) {
            ADD_FAILURE() << "the first frame is not one colour (pixel " << i / 3 << ")";
            break;
        }
    EXPECT_EQ(programs(), 0) << "the first frame waited for a program";

    ASSERT_TRUE(renderer.prepareScreens());
    EXPECT_EQ(programs(), 1) << "the screens' program alone";
    World menu;
    GameObject* screen = menu.createObject("MainMenuCanvas");
    screen->addComponent<Canvas>();
    uiRect(menu, "Panel", screen, {0, 0}, {130, 80}, {200, 100})->gameObject()->addComponent<Image>()->color = {0.9f, 0.2f, 0.2f, 1};
    const Picture p = drawn(renderer, menu);
    const float s = menu.screenSize().y / 720.0f;
    EXPECT_TRUE(near(p.at(static_cast<int>(130 * s), static_cast<int>(80 * s)), {230, 51, 51}, 3)) << "the red panel";
    EXPECT_EQ(p.at(p.w - 1, p.h - 1), first.at(0, 0)) << "the rest is the first frame's colour";
    renderer.shutdown();
    setLogQuiet(false);
}

}  // namespace

// Fullscreen and back (F11 twice) gives the window its size again, with or without a window manager.
TEST(WindowFullscreen, LeavingFullscreenRestoresTheWindowsSize) {
    setLogQuiet(true);
    Window window;
    WindowOptions o;
    o.width = 900;
    o.height = 500;
    o.vsync = false;
    if (!window.open(o)) GTEST_SKIP() << "no display";
    World world;
    window.pollEvents(world);
    const vec2 before = window.windowSize();
    window.setFullscreen(true);
    window.pollEvents(world);
    EXPECT_TRUE(window.fullscreen());
    window.setFullscreen(false);
    for (int i = 0; i < 5; ++i) window.pollEvents(world);
    EXPECT_FALSE(window.fullscreen());
    EXPECT_EQ(window.windowSize(), before);
    EXPECT_EQ(window.drawableSize(), before) << "the game draws at the window's size again";
    setLogQuiet(false);
}

// What a next start opens at: the windowed size, also while fullscreen, and also for a window that
// started fullscreen and was never windowed.
TEST(WindowFullscreen, TheWindowedSizeIsKeptThroughFullscreen) {
    setLogQuiet(true);
    for (const bool startFullscreen : {false, true}) {
        SCOPED_TRACE(startFullscreen ? "started fullscreen" : "started in a window");
        Window window;
        WindowOptions o;
        o.width = 820;
        o.height = 460;
        o.vsync = false;
        o.fullscreen = startFullscreen;
        if (!window.open(o)) GTEST_SKIP() << "no display";
        World world;
        window.pollEvents(world);
        window.setFullscreen(true);
        window.pollEvents(world);
        EXPECT_TRUE(window.fullscreen());
        EXPECT_EQ(window.windowedSize(), vec2(820, 460));
        window.setFullscreen(false);
        for (int i = 0; i < 5; ++i) window.pollEvents(world);
        EXPECT_EQ(window.windowedSize(), vec2(820, 460));
    }
    setLogQuiet(false);
}

// F12 is the window's own key: it asks for a screenshot once and never reaches the game.
TEST(WindowFullscreen, TheScreenshotKeyIsTheWindowsOwn) {
    setLogQuiet(true);
    Window window;
    WindowOptions o;
    o.width = 320;
    o.height = 240;
    o.vsync = false;
    if (!window.open(o)) GTEST_SKIP() << "no display";
    World world;
    window.pollEvents(world);
    EXPECT_FALSE(window.takeScreenshotRequest());
    ASSERT_TRUE(Window::pushKeyEvent("F12", true));
    ASSERT_TRUE(Window::pushKeyEvent("F12", false));
    ASSERT_TRUE(Window::pushKeyEvent("Space", true));
    window.pollEvents(world);
    world.input().beginFrame();
    EXPECT_TRUE(window.takeScreenshotRequest());
    EXPECT_FALSE(window.takeScreenshotRequest()) << "one press, one picture";
    EXPECT_FALSE(world.input().getKey("F12")) << "the game never sees F12";
    EXPECT_TRUE(world.input().getKey("Space")) << "other keys still reach the game";
    setLogQuiet(false);
}

namespace {
long brightness(const Picture& p) {
    long sum = 0;
    for (uint8_t v : p.rgb) sum += v;
    return sum;
}
}  // namespace

// Lamps light what is near them: a pool of light on the ground at night, more light the more lamps; a
// lamp for the night only waits for a night scene.
TEST_F(RenderWindow, LampsLightTheGroundAndNightOnlyLampsWaitForTheNight) {
    auto* sun = world.find("Sun")->getComponent<Light>();
    const Picture day = shoot(1, "tovrel_lamps_day.png");
    GameObject* lamp = world.createObject("Lamp");
    lamp->transform().setLocalPosition({-2, 3, 3});
    auto* l = lamp->addComponent<LocalLight>();
    l->range = 9;
    l->intensity = 2;
    l->nightOnly = true;
    EXPECT_TRUE(shoot(1, "tovrel_lamps_day_waiting.png").rgb == day.rgb) << "a night lamp does nothing by day";
    sun->sky = {0.05f, 0.08f, 0.18f, 1};
    sun->intensity = 0.3f;
    l->setEnabled(false);
    const Picture dark = shoot(1, "tovrel_lamps_night_off.png");
    l->setEnabled(true);
    const Picture lit = shoot(1, "tovrel_lamps_night_on.png");
    EXPECT_GT(brightness(lit), brightness(dark) + static_cast<long>(lit.w) * lit.h / 4) << "the pool of light shows";
    // A spot that points away from everything lights nothing.
    l->spotAngle = 20;
    lamp->transform().setLocalEulerAngles({-90, 0, 0});  // straight up
    EXPECT_LT(brightness(shoot(1, "tovrel_lamps_night_up.png")), brightness(lit));
}

// A MeshRenderer names a model by its path: the car draws in its paint; a model that cannot be read
// is drawn as the box a mesh of no known shape is.
TEST_F(RenderWindow, ModelsDrawByTheirPathAndAnUnreadableOneAsABox) {
    auto* body = world.find("Car")->findChild("Body")->getComponent<MeshRenderer>();
    const Picture box = shoot(1, "tovrel_model_box.png");
    body->mesh = "Models/Nowhere/Missing";
    EXPECT_TRUE(shoot(1, "tovrel_model_missing.png").rgb == box.rgb);
    body->mesh = "Models/Cars/Sedan";
    body->size = vec3(1);
    body->offset = vec3(0);
    const Picture sedan = shoot(1, "tovrel_model_sedan.png");
    EXPECT_FALSE(sedan.rgb == box.rgb);
    body->color = {0.1f, 0.3f, 0.9f, 1};  // the paint takes the component's colour
    EXPECT_FALSE(shoot(1, "tovrel_model_repainted.png").rgb == sedan.rgb);
}
