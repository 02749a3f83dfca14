#pragma once
// AdManager: rewarded videos from the ad network, through the rewarded-video
// service in use. The result arrives a moment after the call, as a real
// video's would.
#include <functional>
#include <string_view>

class AdManager {
public:
    // Whether a rewarded video is ready for the placement.
    bool isReady(std::string_view placement) const;
    // Shows a rewarded video; the callback gets a rewardedVideoStatus value
    // (Finished 1, Skipped 0, Failed -1) when it ends.
    void showRewardedVideo(std::string_view placement, std::function<void(int)> callback);
};
