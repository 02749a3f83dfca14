/*
 * Defines GameState's special members where UserDataManager is included, since destroying the
 * unique_ptr in Records needs the complete type.
 */
#include "data/GameState.h"

#include <stdexcept>

#include "data/UserDataManager.h"
#include "platform/World.h"

GameState::GameState() = default;
GameState::~GameState() = default;
GameState::GameState(GameState&&) noexcept = default;
GameState& GameState::operator=(GameState&&) noexcept = default;

void GameState::refuse(const char* why) { throw std::logic_error(why); }

// Only the address is kept, so the state must not change place afterwards.
void GameState::handTo(tv::World& world, GameState& state) { world.registry<Handed>().state = &state; }
