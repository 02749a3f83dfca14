#pragma once
// A world with a fresh game state handed to it, for a test that runs the game's code without a Game.
#include "data/GameState.h"
#include "platform/World.h"

namespace tvtest {

struct StateWorld {
    GameState state;  // before the world: its objects may reach the state as they end
    tv::World world;
    StateWorld() { GameState::handTo(world, state); }
};

}  // namespace tvtest
