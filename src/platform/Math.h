#pragma once
// Vectors, quaternions and the angle convention of the engine.
//
// Rotation angles are degrees about x, y and z, applied z first, then x, then y
// (so a rotation about y turns the whole object around the vertical axis last).
// y is up; an object's forward direction is its local +z.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tv {

using vec2 = glm::vec2;
using vec3 = glm::vec3;
using quat = glm::quat;
using mat4 = glm::mat4;

// Rotation from angles in degrees (z, then x, then y).
quat quatFromEuler(vec3 degrees);
// Angles in degrees, each in [0, 360), that give back `q` through quatFromEuler.
vec3 eulerFromQuat(quat q);
// Rotation of `degrees` about `axis` (unit length).
quat angleAxis(float degrees, vec3 axis);

}  // namespace tv
