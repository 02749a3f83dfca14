// A level file reaching up for a screen.
#include "screens/MenuScript.h"
#include "data/MenuState.h"
