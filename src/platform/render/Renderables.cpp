/*
 * Reads the settings of meshes, cameras and lights from template JSON into plain fields and
 * registers the four component types; the one calculation is the camera's angle of view, which
 * widens on portrait screens.
 */
#include "platform/render/Renderables.h"

#include <algorithm>
#include <cmath>

namespace tv {

void MeshRenderer::load(const nlohmann::json& j) {
    field::get(j, "mesh", mesh);
    field::get(j, "size", size);
    field::get(j, "offset", offset);
    field::get(j, "color", color);
    field::get(j, "texture", texture);
    field::get(j, "uvScale", uvScale);
    field::get(j, "shininess", shininess);
    field::get(j, "emissive", emissive);
    field::get(j, "castShadows", castShadows);
    field::get(j, "sway", sway);
    field::get(j, "blink", blink);
    field::get(j, "wave", wave);
}

void Camera::load(const nlohmann::json& j) {
    field::get(j, "fieldOfView", fieldOfView);
    field::get(j, "nearClip", nearClip);
    field::get(j, "farClip", farClip);
    field::get(j, "clearColor", clearColor);
    field::get(j, "depth", depth);
}

float Camera::verticalFov(float aspect) const {
    // The clamp keeps the half angle below 90 degrees, where the tangent has no finite value.
    const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 170.0f));
    // An aspect of zero or less also takes this way out, before the division below.
    if (aspect >= 1.0f || aspect <= 0.0f) return fov;
    // At 60 degrees and aspect 0.5, tan(30°) / 0.5 is about 1.155, giving about 98 degrees. Very
    // narrow screens stop at 170.
    return std::min(2.0f * std::atan(std::tan(fov * 0.5f) / aspect), glm::radians(170.0f));
}

void Light::load(const nlohmann::json& j) {
    field::get(j, "direction", direction);
    field::get(j, "color", color);
    field::get(j, "intensity", intensity);
    field::get(j, "ambient", ambient);
    field::get(j, "shadows", shadows);
    field::get(j, "sky", sky);
    field::get(j, "backdrop", backdrop);
}

void LocalLight::load(const nlohmann::json& j) {
    field::get(j, "color", color);
    field::get(j, "intensity", intensity);
    field::get(j, "range", range);
    field::get(j, "spotAngle", spotAngle);
    field::get(j, "nightOnly", nightOnly);
}

void registerRenderables() {
    ComponentRegistry::add<MeshRenderer>();
    ComponentRegistry::add<Camera>();
    ComponentRegistry::add<Light>();
    ComponentRegistry::add<LocalLight>();
}

}  // namespace tv
