#pragma once
// CarPaints: the four paints each car comes in, the one the player chose for it in the garage, and
// putting a paint on a car's body. The first paint is the car's own colour (its template's); the
// choice is kept in the preference store under "CarPaint<car>" (0 to 3; none kept: the first), beside
// the progress record, whose format it leaves as it is.
//
//   carpaints::choose(2, 3);                              // the SUV in its fourth paint, kept
//   carpaints::paint(suv, 2, carpaints::chosen(2));       // its body takes it
#include <glm/vec4.hpp>
#include <string>

namespace tv {
class GameObject;
}

namespace carpaints {

constexpr int kCars = 4;
constexpr int kPaints = 4;

// Car 1 to 4, paint 0 to 3; out of range: car 1's first paint.
glm::vec4 colour(int car, int paint);
std::string storeKey(int car);
// The paint kept for the car (0 when none is kept or it is out of range).
int chosen(int car);
void choose(int car, int paint);
// Paints the body of `car` (its child "Body"'s mesh) in the car's paint; false when it has no body.
bool paint(tv::GameObject* car, int carNumber, int paint);

}  // namespace carpaints
