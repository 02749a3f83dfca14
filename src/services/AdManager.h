#pragma once
// AdManager: rewarded videos from the ad network. Headless and on a desktop
// the network is the local double: readiness and the result come from the
// outside conditions (automation: `set ad-ready`, `set ad-result`), and the
// result arrives a moment later, as a real video's would.
#include <functional>
#include <string_view>

class AdManager {
public:
    // Whether a rewarded video is ready for the placement.
    bool isReady(std::string_view placement) const;
    // Shows a rewarded video; the callback gets a rewardedVideoStatus value
    // (Finished 1, Skipped 0, Failed -1) when it ends.
    void showRewardedVideo(std::string_view placement, std::function<void(int)> callback);
    // Seconds of game time the local video "plays" before the result.
    static constexpr float kVideoSeconds = 0.5f;
};
