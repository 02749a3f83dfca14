// A service reading the automation's conditions.
#include "platform/Conditions.h"
