// A screen's file reaching for the renderer, one of the engine's backends that only the engine itself and
// the app that chooses them may see: it must not compile.
#include "platform/gl/Renderer.h"
