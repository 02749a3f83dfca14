#pragma once
// The desktop backends of the game's services, in one holder: the games service over the player's
// cloud location, reminders through the desktop's notification service, analytics kept in the data
// folder, remote settings from settings.json, network reachability from NetworkManager or the routing
// table, the operating system (platform/sdl/DesktopOs.h), links opened through it. There is no ad
// network here: the rewarded videos are never ready, and say so (the Game plays its own tip reel).
//
// The games service answers through pump(): the Game calls pumpDesktopServices() once a frame.
#include <filesystem>

#include "platform/services/Services.h"

namespace tv::desktop {

class DesktopGamesService;

struct DesktopServicesOptions {
    std::filesystem::path dataDir;
    std::string notificationIcon;  // empty: the installed icon "tovrel", else the game's own picture
    bool silentSignIn = true;
    tv::DeviceInfo machine;  // the device facts, read once the window is open
};

tv::Services makeDesktopServices(const DesktopServicesOptions& options);
// The desktop games service inside a holder made by makeDesktopServices, logged or not (null for any other).
DesktopGamesService* desktopGames(tv::Services& services);
// Hands the finished results of the desktop services to their callbacks; harmless on other holders.
void pumpDesktopServices(tv::Services& services);

}  // namespace tv::desktop
