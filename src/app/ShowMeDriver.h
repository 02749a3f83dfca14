#pragma once
// ShowMeDriver: the program's side of "show me". It tells the game where a level's route is (the proof
// the level generator wrote beside the game's assets) and, while the game is showing a level (ShowMe),
// drives that route with the autopilot and the on-screen controls, one step before each frame. The Game
// owns one; the autopilot of a drive lives as long as the drive.
#include <memory>

namespace tv {
class World;
}
class Autopilot;

class ShowMeDriver {
public:
    ShowMeDriver();
    ~ShowMeDriver();
    // Before each frame: starts, steps or ends the drive as ShowMe asks.
    void drive(tv::World& world);

private:
    std::unique_ptr<Autopilot> pilot_;
};
