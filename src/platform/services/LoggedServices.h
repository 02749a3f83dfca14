#pragma once
// LoggedServices: the services with every call the game makes of them written to the call log, one
// line a call, in the same words whichever backend answers. The automation plays on logged services
// (`expect called`, `print calls`); the backends themselves write nothing, and a player's run, whose
// services are not logged, keeps no log of them at all.
//
// Each logged service hands the call on to the one it wraps, unchanged, after its line. A games
// service that hands the game its screens' contents (GamesScreensSource) stays one when logged: the
// game's `showScreen` and `showSignIn` reach the wrapped service through it.
#include "platform/services/Services.h"

namespace tv {

// The same services, each wrapped so that its calls are logged. A member left empty stays empty.
Services logCalls(Services inner);

// The games service a logged one wraps (itself when it is not logged): for the few places that ask a
// particular backend for more than the interface has.
GamesService* unlogged(GamesService* games);

}  // namespace tv
