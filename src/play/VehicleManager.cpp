/*
 * Builds the cars at start-up and afterwards switches between them by index. registerCars
 * instantiates the templates, fills a VehicleClass record for each car it gets and adds the object
 * to the level state's vehicleList. Later calls go through getVehicleObject, which turns a bad
 * index or a destroyed object into null. seatableVehicle checks both the object and the record, so
 * it needs registerCars to have run; its result is an index that setActiveVehicle accepts, or -1.
 */
#include "play/VehicleManager.h"

#include <algorithm>
#include <string>

#include "data/Constants.h"
#include "data/MenuState.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/ui/Widgets.h"
#include "play/CarPaints.h"
#include "play/SteeringWheel.h"
#include "play/VehicleClass.h"


// Creates the list on first use. A car already listed keeps its index, so adding it twice changes
// nothing.
void VehicleManager::addVehicle(tv::GameObject* vehicle) {
    if (!GameState::current().level.vehicleList) GameState::current().level.vehicleList = std::make_unique<std::vector<tv::GameObject*>>();
    if (std::find(GameState::current().level.vehicleList->begin(), GameState::current().level.vehicleList->end(), vehicle) == GameState::current().level.vehicleList->end())
        GameState::current().level.vehicleList->push_back(vehicle);
}

tv::GameObject* VehicleManager::getVehicleObject(int index) {
    // The size is cast to int before 1 is taken off: an empty list gives -1 and index 0 is
    // refused, where an unsigned size would wrap to a huge number.
    if (!GameState::current().level.vehicleList || index < 0 || index > static_cast<int>(GameState::current().level.vehicleList->size()) - 1) return nullptr;
    tv::GameObject* o = (*GameState::current().level.vehicleList)[static_cast<size_t>(index)];
    return o && !o->destroyed() ? o : nullptr;
}

tv::GameObject* VehicleManager::getActiveVehicle() { return getVehicleObject(GameState::current().level.currActiveVehicle); }

// Switches the chosen car on and the other listed cars off in one pass. The stored index changes
// only when the chosen car is met, so an index without a live car hides every car and leaves
// currActiveVehicle as it was.
void VehicleManager::setActiveVehicle(int index) {
    if (!GameState::current().level.vehicleList) return;
    tv::GameObject* chosen = getVehicleObject(index);
    for (tv::GameObject* o : *GameState::current().level.vehicleList) {
        if (!o || o->destroyed()) continue;
        if (o == chosen) {
            o->setActive(true);
            GameState::current().level.currActiveVehicle = index;
        } else {
            o->setActive(false);
        }
    }
}

// Leaves currActiveVehicle alone, so getActiveVehicle still returns the hidden car.
void VehicleManager::hideAllVehicle() {
    if (!GameState::current().level.vehicleList) return;
    for (tv::GameObject* o : *GameState::current().level.vehicleList)
        if (o && !o->destroyed()) o->setActive(false);
}

void VehicleManager::hideVehicle(int index) {
    if (tv::GameObject* o = getVehicleObject(index)) o->setActive(false);
}

void VehicleManager::registerCars() {
    tv::World& w = tv::World::current();
    const auto templates = tv::Resources::listTemplates("Objects/Cars");
    VehicleClass::all().clear();
    // Starts with null slots, one per template. A template that cannot be instantiated keeps its
    // null, so readers of the records must test for it.
    VehicleClass::all().resize(templates.size());
    // Looked up once and shared by the cars' controls; it stays null when the game screen or its
    // image is absent.
    tv::Image* wheelPicture = nullptr;
    if (GameState::current().screens.GameCanvas)
        if (tv::GameObject* pic = GameState::current().screens.GameCanvas->findDescendant("SteeringWheel"))
            wheelPicture = pic->getComponent<tv::Image>();
    for (size_t i = 0; i < templates.size(); ++i) {
        tv::GameObject* car = w.instantiate(templates[i]);
        if (!car) continue;
        car->setName("Car_" + std::to_string(i));
        // Paints go by car number, which starts at 1, while the object name and the record index
        // start at 0.
        carpaints::paint(car, static_cast<int>(i) + 1, carpaints::chosen(static_cast<int>(i) + 1));
        car->setActive(false);
        GameState::current().objects.PlayerCar = car;
        auto rec = std::make_unique<VehicleClass>();
        auto* sw = car->getComponent<SteeringWheel>();
        if (sw) sw->steeringWheel = wheelPicture;
        rec->setSteeringWheel(sw);
        // The order must match the setters' parameters: front right, front left, back right, back
        // left. The template's BR and BL pivots are the steered front pair, so they come first.
        tv::GameObject* pivots[4] = {car->findChild("HQ_CAR_WHEEL_BR"), car->findChild("HQ_CAR_WHEEL_BL"),
                                     car->findChild("HQ_CAR_WHEEL_FR"), car->findChild("HQ_CAR_WHEEL_FL")};
        rec->setWheelObj(pivots[0], pivots[1], pivots[2], pivots[3]);
        auto collider = [](tv::GameObject* o) { return o ? o->getComponent<tv::WheelColliderComponent>() : nullptr; };
        rec->setWheelPhysicsObj(collider(pivots[0]), collider(pivots[1]), collider(pivots[2]), collider(pivots[3]));
        rec->setHeadLightVals(car->findChild("HeadLight_R"), car->findChild("HeadLight_L"),
                              car->findChild("HeadLight_C"));
        auto mesh = [](tv::GameObject* pivot, const char* name) { return pivot ? pivot->findDescendant(name) : nullptr; };
        rec->setWheelMesh(mesh(pivots[0], "BR_MESH"), mesh(pivots[1], "BL_MESH"), mesh(pivots[2], "FR_MESH"),
                          mesh(pivots[3], "FL_MESH"));
        rec->setCarBody(car->getComponent<tv::RigidbodyComponent>());
        // Rating and price come from the steering control; a car without one keeps 0 for both.
        if (sw) rec->setVehicleStats(sw->carCost, sw->noOfStars);
        // An incomplete car is logged but still registered; seatableVehicle is what passes it
        // over.
        if (const std::string missing = rec->missingParts(); !missing.empty())
            tv::logError("car template " + templates[i] + ".json lacks " + missing + "; this car cannot be driven");
        VehicleClass::all()[i] = std::move(rec);
        car->setPersistent(true);
        addVehicle(car);
    }
}


int VehicleManager::seatableVehicle(int wanted) {
    const auto& cars = VehicleClass::all();
    const auto drivable = [&](int i) {
        return i >= 0 && i < static_cast<int>(cars.size()) && cars[static_cast<size_t>(i)] &&
               getVehicleObject(i) && cars[static_cast<size_t>(i)]->missingParts().empty();
    };
    if (drivable(wanted)) return wanted;
    // Said once for each car asked for, not at every seating of a level.
    int& told = GameState::current().level.undrivableToldFor;
    // If car index 4 is broken, the first call logs "car 5 ..." and repeated calls stay silent.
    // Asking for another undrivable car logs again and replaces the remembered index.
    const bool tell = told != wanted;
    told = wanted;
    for (int i = 0; i < static_cast<int>(cars.size()); ++i) {
        if (!drivable(i)) continue;
        if (tell)
            tv::logError("car " + std::to_string(wanted + 1) + " is missing or cannot be driven; seating car " +
                         std::to_string(i + 1) + " instead");
        return i;
    }
    if (tell) tv::logError("no car can be driven");
    return -1;
}
