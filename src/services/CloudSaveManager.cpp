#include "services/CloudSaveManager.h"

void CloudSaveManager::performInitialization() {}
