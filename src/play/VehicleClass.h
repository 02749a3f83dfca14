#pragma once
// VehicleClass: the record of one car's parts — handles to the wheel pivots,
// wheel colliders, wheel meshes, lights, rigid body and steering-wheel control
// of that car's object — and its star rating and price. The level controller
// drives the active car through its record; the garage reads the numbers.
//
// Naming follows the car templates: the steered front pair is the children
// "HQ_CAR_WHEEL_BR" (right) and "HQ_CAR_WHEEL_BL" (left), the driven back pair
// "HQ_CAR_WHEEL_FR" and "HQ_CAR_WHEEL_FL".
#include <memory>
#include <string>
#include <vector>

namespace tv {
class GameObject;
class SpriteRenderer;
class RigidbodyComponent;
class WheelColliderComponent;
struct Sprite;
}  // namespace tv
class SteeringWheel;

class VehicleClass {
public:
    tv::GameObject* frontRightWheelObj = nullptr;
    tv::GameObject* frontLeftWheelObj = nullptr;
    tv::GameObject* backRightWheelObj = nullptr;
    tv::GameObject* backLeftWheelObj = nullptr;
    int starCount = 0;
    int vehicleCost = 0;
    tv::WheelColliderComponent* frontRightWheel = nullptr;
    tv::WheelColliderComponent* frontLeftWheel = nullptr;
    tv::WheelColliderComponent* backRightWheel = nullptr;
    tv::WheelColliderComponent* backLeftWheel = nullptr;
    tv::GameObject* frontRightWheelMesh = nullptr;
    tv::GameObject* frontLeftWheelMesh = nullptr;
    tv::GameObject* backRightWheelMesh = nullptr;
    tv::GameObject* backLeftWheelMesh = nullptr;
    tv::GameObject* headlight_R = nullptr;
    tv::GameObject* headlight_L = nullptr;
    tv::GameObject* headlight_C = nullptr;
    tv::SpriteRenderer* headLight_R_IMG = nullptr;
    tv::SpriteRenderer* headLight_L_IMG = nullptr;
    tv::SpriteRenderer* headLight_C_IMG = nullptr;
    tv::RigidbodyComponent* carBody = nullptr;
    bool carHasLights = false;
    SteeringWheel* StrWheel = nullptr;

    // Price first, then the rating.
    void setVehicleStats(int cost, int noOfStars);
    int getVehicleStars() const { return starCount; }
    int getVehicleCost() const { return vehicleCost; }
    void setWheelObj(tv::GameObject* fr, tv::GameObject* fl, tv::GameObject* br, tv::GameObject* bl);
    void setWheelPhysicsObj(tv::WheelColliderComponent* fr, tv::WheelColliderComponent* fl,
                            tv::WheelColliderComponent* br, tv::WheelColliderComponent* bl);
    void setWheelMesh(tv::GameObject* fr, tv::GameObject* fl, tv::GameObject* br, tv::GameObject* bl);
    void setHeadLightVals(tv::GameObject* r, tv::GameObject* l, tv::GameObject* c);
    void setHeadLightSprite(const tv::Sprite* sprite);
    void setCarBody(tv::RigidbodyComponent* body) { carBody = body; }
    // The parts a car cannot be driven without that its template did not supply, named for the log
    // ("the car body (Rigidbody)", "the wheel collider on HQ_CAR_WHEEL_FR", ...), or "" when it has them.
    std::string missingParts() const;
    void setSteeringWheel(SteeringWheel* wheel) { StrWheel = wheel; }

    // The car records of the game running now (index = car number - 1), kept by its world: filled as
    // the cars are registered at start-up.
    static std::vector<std::shared_ptr<VehicleClass>>& all();
};
