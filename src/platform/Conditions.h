#pragma once
// The outside world as the scripted service backends of the automation mode
// see it: whether the player is signed in to the games service, whether an ad
// is ready and how it ends, the network, remote settings, the saved games kept
// in the cloud, the device's memory. The automation changes them with `set`; they survive `restart`,
// as the world outside a phone survives the game's process. Only the app and
// the scripted backends read them; game code asks its services.
#include <map>
#include <cstdint>
#include <optional>
#include <string>

namespace tv {

struct Conditions {
    bool signedIn = false;
    bool signInResult = true;  // what the next sign-in attempt answers
    bool signInDialog = false;  // a sign-in asks the player through the game's dialog (once it is installed)
    bool adReady = true;
    std::string adResult = "finished";  // finished | skipped | failed
    bool network = true;
    std::map<std::string, int, std::less<>> remote;  // remote settings by key
    std::optional<uint32_t> randomSeed;
    // The device as the script sets it (`device-memory-mb`, `graphics-memory-mb`, `shadows`); unset, the
    // machine's own.
    std::optional<int> systemMemoryMb, graphicsMemoryMb;
    std::optional<bool> shadows;
    // The games service's store: the files of its cloud location by path, where the saved games, the
    // achievements and the star totals are kept exactly as on a desktop's cloud folder (the player's
    // profile kCloudProfile; other players' folders beside it make the leaderboard).
    std::map<std::string, std::string, std::less<>> cloudFiles;
    static constexpr const char* kCloudProfile = "Player";
    bool cloudOpenFails = false;  // the next saved-game open fails (then back to working)

    static Conditions& get();
    // A remote setting, or the default when none is set.
    static int remoteInt(std::string_view key, int def);
};

}  // namespace tv
