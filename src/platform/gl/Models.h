#pragma once
// Models read from binary glTF 2.0 files (.glb): the cars, their wheels and the props a MeshRenderer
// names by resource path ("Models/Cars/Sedan" is assets/Models/Cars/Sedan.glb). A model is its triangles
// grouped by material, in the model's own axes (the game's: y up, a car's front toward +z), with the
// node transforms of its scene applied.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gl/Meshes.h"

namespace tv::gl {

struct ModelPart {
    std::string material;          // the material's name
    glm::vec4 color{1};            // the base colour (alpha below 1: drawn see-through)
    vec3 emissive{0};
    float shininess = 0.2f;        // 1 - roughness
    float clearCoat = 0;           // KHR_materials_clearcoat: how much of the sky the surface mirrors
    bool paint = false;            // the material "Paint": tinted by the MeshRenderer's colour
    std::vector<MeshVertex> vertices;  // a triangle list, winding outward
};

struct Model {
    std::vector<ModelPart> parts;
};

// Whether a MeshRenderer's `mesh` names a model file rather than a built-in shape.
bool isModelName(std::string_view mesh);

// Reads a .glb file. False, with `error` saying why, when it cannot be read or holds no triangles.
bool readModel(const std::filesystem::path& file, Model& out, std::string& error);

}  // namespace tv::gl
