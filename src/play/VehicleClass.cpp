/*
 * Fills one car's record with handles its caller has looked up and reports which parts needed for
 * driving are absent. The setters store pointers as given, null included, so missingParts means
 * something only after the body, the steering wheel and the wheel colliders have been set. The
 * records sit in a registry of the current world, and all() hands out that list itself, so callers
 * can clear and refill it.
 */
#include "play/VehicleClass.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Widgets.h"

void VehicleClass::setVehicleStats(int cost, int noOfStars) {
    vehicleCost = cost;
    starCount = noOfStars;
}

void VehicleClass::setWheelObj(tv::GameObject* fr, tv::GameObject* fl, tv::GameObject* br, tv::GameObject* bl) {
    frontRightWheelObj = fr;
    frontLeftWheelObj = fl;
    backRightWheelObj = br;
    backLeftWheelObj = bl;
}

void VehicleClass::setWheelPhysicsObj(tv::WheelColliderComponent* fr, tv::WheelColliderComponent* fl,
                                      tv::WheelColliderComponent* br, tv::WheelColliderComponent* bl) {
    frontRightWheel = fr;
    frontLeftWheel = fl;
    backRightWheel = br;
    backLeftWheel = bl;
}

void VehicleClass::setWheelMesh(tv::GameObject* fr, tv::GameObject* fl, tv::GameObject* br, tv::GameObject* bl) {
    frontRightWheelMesh = fr;
    frontLeftWheelMesh = fl;
    backRightWheelMesh = br;
    backLeftWheelMesh = bl;
}

void VehicleClass::setHeadLightVals(tv::GameObject* r, tv::GameObject* l, tv::GameObject* c) {
    headlight_R = r;
    headlight_L = l;
    headlight_C = c;
    // The sprite renderers are looked up once here; a missing lamp leaves null, which
    // setHeadLightSprite skips.
    headLight_R_IMG = r ? r->getComponent<tv::SpriteRenderer>() : nullptr;
    headLight_L_IMG = l ? l->getComponent<tv::SpriteRenderer>() : nullptr;
    headLight_C_IMG = c ? c->getComponent<tv::SpriteRenderer>() : nullptr;
}

void VehicleClass::setHeadLightSprite(const tv::Sprite* sprite) {
    if (headLight_C_IMG) headLight_C_IMG->sprite = sprite;
    if (headLight_L_IMG) headLight_L_IMG->sprite = sprite;
    if (headLight_R_IMG) headLight_R_IMG->sprite = sprite;
}

std::string VehicleClass::missingParts() const {
    std::string out;
    // Joins the names with commas: without a body and a left front collider the result is "the car
    // body (Rigidbody), the wheel collider on HQ_CAR_WHEEL_BL". Lights and meshes are not tested,
    // so a car lacking them still counts as drivable.
    const auto need = [&out](bool have, const char* what) {
        if (have) return;
        if (!out.empty()) out += ", ";
        out += what;
    };
    need(carBody != nullptr, "the car body (Rigidbody)");
    need(StrWheel != nullptr, "the steering wheel (SteeringWheel)");
    // setWheelObj takes the pivots as named on the template: HQ_CAR_WHEEL_BR, _BL, _FR, _FL.
    need(frontRightWheel != nullptr, "the wheel collider on HQ_CAR_WHEEL_BR");
    need(frontLeftWheel != nullptr, "the wheel collider on HQ_CAR_WHEEL_BL");
    need(backRightWheel != nullptr, "the wheel collider on HQ_CAR_WHEEL_FR");
    need(backLeftWheel != nullptr, "the wheel collider on HQ_CAR_WHEEL_FL");
    return out;
}

namespace {
struct CarRecords {
    std::vector<std::shared_ptr<VehicleClass>> cars;
};
}  // namespace

std::vector<std::shared_ptr<VehicleClass>>& VehicleClass::all() { return tv::world().registry<CarRecords>().cars; }
