#pragma once
// The game's own managers of the cloud save and the rewarded videos for the game running now, kept by
// its world: made as the menus start, gone with the world.
#include <memory>

class CloudSaveManager;
class AdManager;

struct ServiceManagers {
    std::shared_ptr<CloudSaveManager> cloudOBJ;
    std::shared_ptr<AdManager> ad_MGR;

    static ServiceManagers& current();
};
