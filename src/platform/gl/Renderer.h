#pragma once
// Renderer: draws a World into the current OpenGL context, once per frame.
//
// First the 3D view through the active Camera with the highest depth (sky,
// sun-lit meshes with the sun's shadow, fog toward the horizon, then the
// camera-facing sprites of car lights), drawn into a picture of its own and
// copied to the screen with its edges smoothed; then every screen (top-level
// Canvas) in ascending sorting order, each drawn depth-first in hierarchy order.
// Uses OpenGL 3.3 core, restricted to what OpenGL ES 3.0 also offers.
//
//   tv::Renderer r;
//   r.init();                              // with a current GL context (tv::Window::open)
//   r.setGraphicsMode(os().qualityLevel()); // 3 High, 2 Medium, 1 Low
//   r.render(world);                       // viewport = world.screenSize()
#include <memory>

namespace tv {

class World;

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds the shapes and the samplers; false (logged) if the GL context lacks what the
    // renderer needs. No program is built yet: a frame without screens or a 3D view (the game's
    // first, a plain clear) needs none, and the first program costs a software renderer its
    // compiler's start.
    bool init();
    bool initialised() const;
    // Builds the screens' program now and draws with it once off screen (else the first frame
    // that draws a screen does both); false (logged) if it cannot be built: the game then cannot
    // show its menus.
    bool prepareScreens();
    // The 3D view's programs are built at its first frame, or ahead of it one per call of this
    // (call once a frame while the game shows its menus). False once nothing is left to build.
    bool prepareAhead();

    void render(World& world);

    // GraphicsMode: 3 High (2048² shadow map, soft filtering), 2 Medium
    // (1024², one tap), 1 Low (no shadows). Other values are clamped.
    void setGraphicsMode(int mode);
    int graphicsMode() const;

    // What the last frame drew.
    struct Stats {
        int meshes = 0;        // meshes in the main pass
        int shadowCasters = 0; // meshes in the shadow pass
        int sprites = 0;       // 3D sprites
        int uiTriangles = 0;
        int drawCalls = 0;
        bool scene = false;    // the 3D view was shown (else screens alone)
        bool sceneKept = false;  // ... as it was drawn before: nothing in it had moved
    };
    const Stats& stats() const;

    // Frees every GL object (also done by the destructor; the context must still be current).
    void shutdown();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tv
