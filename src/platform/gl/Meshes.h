#pragma once
// The solid shapes a MeshRenderer names, as unit-sized triangle lists
// (see render/Renderables.h for the sizes). Each shape is centred on the
// origin inside the unit cube [-0.5, 0.5]^3; the renderer scales it by the
// component's size. Triangles wind so that cross(b - a, c - a) points out of
// the solid, along the vertex normals.
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace tv::gl {

struct MeshVertex {
    vec3 position;
    vec3 normal;
    vec2 uv;
};

enum class Shape { Box, Cylinder, Sphere, Cone, Plane, Wedge, Banner, Count };

// The shape a MeshRenderer's `mesh` names; unknown names are drawn as a box.
Shape shapeFromName(std::string_view name);

// Appends the shape's triangles (three vertices each) to `out`.
void buildShape(Shape shape, std::vector<MeshVertex>& out);

}  // namespace tv::gl
