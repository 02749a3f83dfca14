// The engine may use the system libraries and its own conditions.
#include <SDL.h>
#include "platform/Conditions.h"
