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
};

// The services in use: the ones installed by the running Game (std::logic_error when none are).
Services& services();
// Makes `s` the services in use (null: back to the stand-ins). The caller keeps ownership.
void installServices(Services* s);

// The backends this build has. Each returns a full holder.
Services makeLocalServices();     // the desktop: answers as a machine with no account or ad network
Services makeScriptedServices();  // the automation mode: answers from its `set` conditions

}  // namespace tv
