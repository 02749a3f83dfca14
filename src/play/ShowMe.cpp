/*
 * Counts losses in a row and runs the offered drive from start to hand-back. failed() decides
 * whether the button shows, watch() sets the drive running, and the drive ends in giveBack(),
 * either at once through stop() or through update() once the time set by parked() has come.
 */
#include "play/ShowMe.h"

#include "data/Enums.h"
#include "data/MenuState.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "play/MainScript.h"

std::function<std::string(int, int, bool)> ShowMe::routeFor;

// Kept by the world: a restart's new world starts with no failures counted and no drive.
ShowMe::State& ShowMe::state() { return tv::World::current().registry<State>(); }

bool ShowMe::running() { return state().running; }

std::string ShowMe::route() {
    const State& s = state();
    return routeFor ? routeFor(s.pack, s.level, s.challenge) : std::string();
}

void ShowMe::failed() {
    State& s = state();
    // A loss on another level starts a new count: one loss on level 3, then one on level 4, leaves
    // failures at 1. The level is stored before route() below reads it.
    const int pack = GameState::current().session.currentPack, level = GameState::current().session.currentLevelNumber;
    const bool dc = GameState::current().session.isPlayingDailyChallenge;
    if (pack != s.pack || level != s.level || dc != s.challenge) {
        s.pack = pack;
        s.level = level;
        s.challenge = dc;
        s.failures = 0;
    }
    ++s.failures;
    tv::GameObject* button =
        GameState::current().screens.GameOverCanvas ? GameState::current().screens.GameOverCanvas->findDescendant("ShowMeButton") : nullptr;
    if (button) button->setActive(s.failures >= kFailuresBeforeOffer && !route().empty());
}

void ShowMe::completed() { state().failures = 0; }

void ShowMe::watch() {
    MainScript* m = MainScript::instance();
    if (!m || route().empty()) return;
    MenuState::playOneShot(GameState::current().objects.SoundClip, 1);
    m->resetGame();
    MainScript::resetLevelTime();
    state().running = true;
    state().backAt = -1;
}

void ShowMe::parked(double now) {
    State& s = state();
    // Repeated calls while the hold is on don't push the end back: parked at 10 s, it stays 11.5
    // s.
    if (!s.running || s.backAt >= 0) return;
    s.backAt = now + kPause;
}

void ShowMe::stop() {
    if (state().running) giveBack();
}

void ShowMe::giveBack() {
    State& s = state();
    s.running = false;
    s.backAt = -1;
    s.failures = 0;
    if (MainScript* m = MainScript::instance()) {
        m->resetGame();
        MainScript::resetLevelTime();
    }
}

void ShowMe::update(double now) {
    const State& s = state();
    if (s.running && s.backAt >= 0 && now >= s.backAt) giveBack();
}
