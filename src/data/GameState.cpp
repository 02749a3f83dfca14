/*
 * Defines the single game state; reset assigns in place, so references bound to its members stay
 * valid.
 */
#include "data/GameState.h"

#include "data/UserDataManager.h"

GameState GameState::instance;

void GameState::reset() { current() = GameState{}; }
