#pragma once
// The outside world as the local service backends see it: whether the player
// is signed in to the games service, whether an ad is ready and how it ends,
// the network, remote settings. On a desktop they are the defaults below; the
// automation mode changes them with `set`. They survive `restart`.
#include <map>
#include <optional>
#include <string>

namespace tv {

struct Conditions {
    bool signedIn = false;
    bool signInResult = true;  // what the next sign-in attempt answers
    bool adReady = true;
    std::string adResult = "finished";  // finished | skipped | failed
    bool network = true;
    std::map<std::string, int, std::less<>> remote;  // remote settings by key
    std::optional<uint32_t> randomSeed;

    static Conditions& get();
    // A remote setting, or the default when none is set.
    static int remoteInt(std::string_view key, int def);
};

}  // namespace tv
