/*
 * Looks up car paints in a fixed table, keeps the player's choice in the preference store and sets
 * it on the body's mesh. Cars count from 1 and paints from 0, and inRange() guards the table and
 * the store against other numbers. Painting a car does not save the choice; choose() does that.
 */
#include "play/CarPaints.h"

#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/render/Renderables.h"

namespace carpaints {
namespace {

// By car: its own colour first (as its template has it), then three more a showroom would offer.
constexpr float kColours[kCars][kPaints][4] = {
    {{0.16f, 0.36f, 0.75f, 1}, {0.86f, 0.87f, 0.88f, 1}, {0.55f, 0.06f, 0.08f, 1}, {0.08f, 0.08f, 0.09f, 1}},  // sedan
    {{0.22f, 0.45f, 0.25f, 1}, {0.62f, 0.6f, 0.55f, 1}, {0.1f, 0.18f, 0.36f, 1}, {0.9f, 0.9f, 0.88f, 1}},      // SUV
    {{0.82f, 0.1f, 0.1f, 1}, {0.98f, 0.78f, 0.08f, 1}, {0.1f, 0.1f, 0.11f, 1}, {0.1f, 0.5f, 0.85f, 1}},        // sport
    {{0.95f, 0.72f, 0.1f, 1}, {0.95f, 0.45f, 0.08f, 1}, {0.2f, 0.62f, 0.6f, 1}, {0.85f, 0.86f, 0.9f, 1}},      // video car
};

bool inRange(int car, int paint) { return car >= 1 && car <= kCars && paint >= 0 && paint < kPaints; }

}  // namespace

glm::vec4 colour(int car, int paint) {
    // Both numbers are reset together, so colour(7, 2) gives car 1's paint 0, not its paint 2.
    if (!inRange(car, paint)) car = 1, paint = 0;
    const float* c = kColours[car - 1][paint];
    return {c[0], c[1], c[2], c[3]};
}

std::string storeKey(int car) { return "CarPaint" + std::to_string(car); }

int chosen(int car) {
    const int p = tv::PreferenceStore::instance().getInt(storeKey(car), 0);
    // The stored number is checked on reading too: a kept 9 comes back as 0.
    return inRange(car, p) ? p : 0;
}

void choose(int car, int paint) {
    if (inRange(car, paint)) tv::PreferenceStore::instance().setInt(storeKey(car), paint);
}

bool paint(tv::GameObject* car, int carNumber, int paint) {
    tv::GameObject* body = car ? car->findChild("Body") : nullptr;
    auto* mesh = body ? body->getComponent<tv::MeshRenderer>() : nullptr;
    if (!mesh) return false;
    mesh->color = colour(carNumber, paint);
    return true;
}

}  // namespace carpaints
