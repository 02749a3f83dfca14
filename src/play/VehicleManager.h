#pragma once
// VehicleManager: the class-level registry of the car objects and the index of
// the active one. Exactly one registered car is active at a time after
// setActiveVehicle. Nothing is ever removed; the registry only holds references.
#include <memory>
#include <vector>

namespace tv {
class GameObject;
}

class VehicleManager {
public:
    VehicleManager() = delete;

    static void addVehicle(tv::GameObject* vehicle);
    static tv::GameObject* getVehicleObject(int index);
    static tv::GameObject* getActiveVehicle();
    static void setActiveVehicle(int index);
    static void hideAllVehicle();
    static void hideVehicle(int index);

    // The start-up registration of the cars: one object "Car_i" per template in
    // "Objects/Cars" (in name order), inactive and persistent, its record in
    // VehicleClass::all()[i] and its entry here; GameState::current().objects.PlayerCar ends
    // as the last car. Needs the game screen (its "SteeringWheel" image) to exist.
    static void registerCars();

    // The registry index to seat for the car the record selects (its index `wanted`): that car when it
    // exists and can be driven, else the first car that can (logged), so that a missing or broken car
    // template never leaves a level without a car. -1 when no car can be driven.
    static int seatableVehicle(int wanted);

};
