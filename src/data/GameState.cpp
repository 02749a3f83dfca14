#include "data/GameState.h"

#include <stdexcept>

#include "data/UserDataManager.h"
#include "platform/World.h"

namespace {
// What a world knows of the game state it runs: the owner's value, once handed over.
struct HandedState {
    GameState* state = nullptr;
};
}  // namespace

GameState::GameState() = default;
GameState::~GameState() = default;
GameState::GameState(GameState&&) noexcept = default;
GameState& GameState::operator=(GameState&&) noexcept = default;

GameState& GameState::of(tv::World& world) {
    GameState* state = world.registry<HandedState>().state;
    if (!state) throw std::logic_error("no game state was handed to this world");
    return *state;
}

GameState& GameState::current() {
    if (!tv::World::hasCurrent()) throw std::logic_error("no world runs, so no game state");
    return of(tv::World::current());
}

void GameState::handTo(tv::World& world, GameState& state) { world.registry<HandedState>().state = &state; }
