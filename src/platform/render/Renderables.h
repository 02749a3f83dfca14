#pragma once
// What the 3D view draws: meshes made of simple shapes, the camera and the sun.
// Templates describe cars, props and grounds with these components; the
// renderer (in a window) draws them, headless nothing draws them.
#include <string>

#include "platform/Component.h"
#include "platform/Resources.h"

namespace tv {

// A solid shape centred on its object (before `offset`), sized by `size`:
//   "box"       size = full extents (x, y, z)
//   "cylinder"  axis along x (a wheel), size = (width, diameter, diameter)
//   "sphere"    size = diameters
//   "cone"      axis along y, size = (base diameter, height, base diameter)
//   "plane"     horizontal, size = (x, -, z); `uvScale` tiles the texture
//   "wedge"     a box whose top slopes down toward +z (windscreens, ramps)
//   "banner"    a flag's cloth: a square in the x-y plane seen from both sides, fine enough to wave
class MeshRenderer : public Component {
    TV_COMPONENT(MeshRenderer)
public:
    void load(const nlohmann::json& j) override;
    std::string mesh = "box";
    vec3 size{1};
    vec3 offset{0};
    glm::vec4 color{0.8f, 0.8f, 0.8f, 1};
    const Sprite* texture = nullptr;
    float uvScale = 1;
    float shininess = 0.2f;     // 0 matt .. 1 glossy
    glm::vec4 emissive{0};      // glow colour added regardless of light (lamps)
    bool castShadows = true;
    // Life at Medium and High graphics (held still at Low): `sway` metres a tree's crown leans back and
    // forth in the wind at its top (4 m up and more); a `blink` above 0 seconds between the starts of
    // two flashes of the glow (a beacon), lit for half of it.
    float sway = 0;
    float blink = 0;
    // A flag's cloth (a "banner") waves up to `wave` metres from its still line at its free end (its +x
    // edge), the hoist (its -x edge) held to the pole.
    float wave = 0;
};

// The view into the 3D scene. The renderer draws with the first active camera
// whose `depth` is highest.
class Camera : public Component {
    TV_COMPONENT(Camera)
public:
    void load(const nlohmann::json& j) override;
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.1f, farClip = 400;
    glm::vec4 clearColor{0.53f, 0.72f, 0.9f, 1};
    int depth = 0;
    // The vertical angle of view (radians) on a screen of this aspect. On a tall (portrait) screen the view
    // keeps the side-to-side angle it has on a square one, so that the lane's edges and the obstacles beside
    // the car stay in view; on wide screens the vertical angle is the camera's.
    float verticalFov(float aspect) const;
};

// The sun: a directional light shining along `direction`.
class Light : public Component {
    TV_COMPONENT(Light)
public:
    void load(const nlohmann::json& j) override;
    vec3 direction{-0.4f, -1.0f, 0.3f};
    glm::vec4 color{1, 0.97f, 0.9f, 1};
    float intensity = 1.0f;
    float ambient = 0.35f;
    bool shadows = true;
    glm::vec4 sky{0};  // the scene's own sky colour (alpha above 0); otherwise the camera's clear colour
    // The place seen far off along the horizon: "city" (towers, lit windows at night), "harbour"
    // (sheds and cranes), "desert" (flat-topped mesas), "mountains" (jagged ridges), "hills"; none
    // when empty.
    std::string backdrop;
};

// A lamp that lights what is near it: a street lamp's pool of light, a car's headlight beam. It shines
// from its object's position; with `spotAngle` above 0 only within that half-angle (degrees) of the
// object's forward (+z) axis. Its light falls off smoothly to nothing at `range` metres. `nightOnly`
// lights shine only in a scene whose sun brings a sky of its own (a night scene). The renderer takes
// the few nearest the camera.
class LocalLight : public Component {
    TV_COMPONENT(LocalLight)
public:
    void load(const nlohmann::json& j) override;
    glm::vec4 color{1, 0.9f, 0.7f, 1};
    float intensity = 1;
    float range = 10;
    float spotAngle = 0;
    bool nightOnly = false;
};

void registerRenderables();

}  // namespace tv
