// The car registry's rules and the registration of the car templates.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "data/Constants.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/ui/Widgets.h"
#include "play/SteeringWheel.h"
#include "play/VehicleClass.h"
#include "play/VehicleManager.h"
#include "screens/MenuScript.h"

namespace {

// Gives each test its own empty registry. SetUp hands the fresh state to the world, and the tests
// then read the car list and the active index back through GameState::current().
struct Registry : ::testing::Test {
    GameState state;  // before the world: its objects may reach the state as they end
    tv::World world;
    void SetUp() override { GameState::handTo(world, state); }
    void TearDown() override {
        // gtest calls TearDown before it destroys the fixture's members, so physics ends while the
        // world and its objects still exist.
        tv::PhysicsSystem::shutdown();
    }
};

// Indices follow the order of adding: a is 0, b is 1. The second addVehicle(a) must leave two
// entries, because the steps below count on 2 being one past the end.
TEST_F(Registry, AddsOnceAndSwitchesExactlyOneCarOn) {
    tv::GameObject* a = world.createObject("A");
    tv::GameObject* b = world.createObject("B");
    VehicleManager::addVehicle(a);
    VehicleManager::addVehicle(b);
    VehicleManager::addVehicle(a);
    ASSERT_EQ(GameState::current().level.vehicleList->size(), 2u);

    VehicleManager::setActiveVehicle(1);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(VehicleManager::getActiveVehicle(), b);

    // An index one past the end names no car: all go off, the index stays.
    EXPECT_EQ(VehicleManager::getVehicleObject(2), nullptr);
    VehicleManager::setActiveVehicle(2);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // getActiveVehicle goes by the stored index and not by which object is on, so it still returns
    // b although b was just switched off.
    EXPECT_EQ(GameState::current().level.currActiveVehicle, 1);
    EXPECT_EQ(VehicleManager::getActiveVehicle(), b);

    // Both cars are off at this point. Car 0 is switched on first so that hideVehicle has
    // something to turn off; otherwise the check would pass even if the call did nothing. The same
    // holds for hideAllVehicle below.
    VehicleManager::setActiveVehicle(0);
    VehicleManager::hideVehicle(0);
    EXPECT_FALSE(a->activeSelf());
    VehicleManager::setActiveVehicle(0);
    VehicleManager::hideAllVehicle();
    EXPECT_FALSE(a->activeSelf());
}

// No car has been added, so the lookups have no list to index and must answer null.
TEST_F(Registry, WithoutAListNothingIsFound) {
    EXPECT_EQ(VehicleManager::getVehicleObject(0), nullptr);
    EXPECT_EQ(VehicleManager::getActiveVehicle(), nullptr);
    VehicleManager::setActiveVehicle(0);  // no crash, nothing to do
}

TEST_F(Registry, RegistrationMakesOneInactiveCarPerTemplateWithItsParts) {
    // The asset root and the component types have to be in place before the first instantiate. The
    // game canvas in turn comes before registerCars, as each car's steering wheel is tied to a
    // picture on it.
    tv::Resources::setRoot(TOVREL_ASSET_DIR);
    Game::registerComponents();
    GameState::current().screens.GameCanvas = world.instantiate("Objects/CanvasPrefabs/GameCanvas");
    ASSERT_NE(GameState::current().screens.GameCanvas, nullptr);
    const auto templates = tv::Resources::listTemplates("Objects/Cars");
    ASSERT_EQ(templates.size(), 4u);
    GameState::current().constants.noOfCars = 4;
    VehicleManager::registerCars();

    ASSERT_EQ(VehicleClass::all().size(), 4u);
    ASSERT_EQ(GameState::current().level.vehicleList->size(), 4u);
    // PlayerCar ends up as the last car registered, index 3 of four.
    EXPECT_EQ(GameState::current().objects.PlayerCar, VehicleManager::getVehicleObject(3));
    tv::Image* picture = GameState::current().screens.GameCanvas->findDescendant("SteeringWheel")->getComponent<tv::Image>();
    int videoCars = 0;
    for (int i = 0; i < 4; ++i) {
        tv::GameObject* car = VehicleManager::getVehicleObject(i);
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->name(), "Car_" + std::to_string(i));
        EXPECT_FALSE(car->activeSelf());
        EXPECT_TRUE(car->persistent());
        // The vehicle records and the car objects are held in the same order, so index i names one
        // car in both lists.
        const VehicleClass& r = *VehicleClass::all()[static_cast<size_t>(i)];
        // The templates' child names swap front and back but keep the side: the front right wheel
        // is the child ending in BR, the back left one the child ending in FL. The meshes below
        // follow the same pattern.
        EXPECT_EQ(r.frontRightWheelObj, car->findChild("HQ_CAR_WHEEL_BR"));
        EXPECT_EQ(r.backLeftWheelObj, car->findChild("HQ_CAR_WHEEL_FL"));
        for (auto* w : {r.frontRightWheel, r.frontLeftWheel, r.backRightWheel, r.backLeftWheel}) EXPECT_NE(w, nullptr);
        EXPECT_EQ(r.frontLeftWheelMesh, car->findChild("HQ_CAR_WHEEL_BL/BL_MESH"));
        EXPECT_EQ(r.backRightWheelMesh, car->findChild("HQ_CAR_WHEEL_FR/FR_MESH"));
        for (auto* l : {r.headLight_R_IMG, r.headLight_L_IMG, r.headLight_C_IMG}) EXPECT_NE(l, nullptr);
        ASSERT_NE(r.StrWheel, nullptr);
        // All cars share the one picture on the game canvas; none has its own.
        EXPECT_EQ(r.StrWheel->steeringWheel, picture);
        EXPECT_NE(r.carBody, nullptr);
        EXPECT_EQ(r.getVehicleStars(), r.StrWheel->noOfStars);
        EXPECT_EQ(r.getVehicleCost(), r.StrWheel->carCost);
        EXPECT_GE(r.getVehicleStars(), 1);
        EXPECT_LE(r.getVehicleStars(), 3);
        // A cost of -1 marks a car won with videos instead of bought with coins.
        if (r.getVehicleCost() == -1) ++videoCars;
    }
    // The starter car is free and rated below 3; exactly one car is won with videos.
    EXPECT_EQ(VehicleClass::all()[0]->getVehicleCost(), 0);
    EXPECT_LT(VehicleClass::all()[0]->getVehicleStars(), 3);
    EXPECT_EQ(videoCars, 1);

    // One sprite for all three lights at once.
    const tv::Sprite* s = tv::Resources::loadSprite("Images/UI/Headlight_Reverse");
    VehicleClass::all()[1]->setHeadLightSprite(s);
    EXPECT_EQ(VehicleClass::all()[1]->headLight_L_IMG->sprite, s);
    EXPECT_EQ(VehicleClass::all()[1]->headLight_C_IMG->sprite, s);
    EXPECT_EQ(VehicleClass::all()[1]->headLight_R_IMG->sprite, s);
}

}  // namespace
