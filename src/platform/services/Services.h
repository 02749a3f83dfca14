#pragma once
// Services: the online and system services the game calls, one backend each.
// The Game fills one Services value at start-up, choosing the desktop backends
// or the scripted ones of the automation mode in one place, and installs it;
// game code reaches it through tv::services() and never learns which it got.
//
// Every member is set while a Game runs. Outside a Game nothing is installed
// and tv::services() throws std::logic_error: a caller that asks then is at fault,
// and a stand-in would hide it.
#include <memory>

#include "platform/Os.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/GamesService.h"
#include "platform/services/Links.h"
#include "platform/services/NetworkReachability.h"
#include "platform/services/Notifications.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/RewardedVideo.h"

namespace tv {

struct Services {
    std::unique_ptr<GamesService> games;
    std::unique_ptr<RewardedVideo> video;
    std::unique_ptr<Notifications> notifications;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<RemoteSettings> remote;
    std::unique_ptr<NetworkReachability> network;
    std::unique_ptr<Links> links;
    std::unique_ptr<Os> os;
};

// The services in use: the ones installed by the running Game (std::logic_error when none are).
Services& services();
// Makes `s` the services in use (null: none, until the next Game installs its own). The caller keeps
// ownership.
void installServices(Services* s);

// The automation mode's backends, a full holder: they answer from its `set` conditions, and the device
// is `machine` where the script has not set it. (The desktop's are tv::desktop::makeDesktopServices.)
Services makeScriptedServices(const DeviceInfo& machine = {});

// Links that the operating system in use opens (os().openUrl), the same for every backend.
std::unique_ptr<Links> makeOsLinks();

}  // namespace tv
