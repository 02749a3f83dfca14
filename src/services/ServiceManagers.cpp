/*
 * Looks the managers up in the current world's registry on each call.
 */
#include "services/ServiceManagers.h"

#include "platform/World.h"
#include "services/AdManager.h"
#include "services/CloudSaveManager.h"

ServiceManagers& ServiceManagers::current() { return tv::world().registry<ServiceManagers>(); }
