// A data file reaching for a system library.
#include <SDL.h>
