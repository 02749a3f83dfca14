#pragma once
// The program's side of "show me": finds a level's route (the proof the level
// generator wrote beside the game's assets) and, while the game is showing a
// level, drives it with the autopilot and the on-screen controls, one step before
// each frame.
namespace tv {
class World;
}

namespace showme {
// Tells the game where the routes are.
void install();
// Before each frame.
void drive(tv::World& world);
// Drops a drive in progress (the game ends).
void reset();
}  // namespace showme
