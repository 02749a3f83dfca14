#pragma once
// AdManager: rewarded videos from the ad network, through the rewarded-video
// service in use. The result arrives a moment after the call, as a real
// video's would.
#include <functional>
#include <memory>
#include <string_view>

class AdManager {
public:
    // Whether a rewarded video is ready for the placement.
    bool isReady(std::string_view placement) const;
    // Shows a rewarded video; the callback gets a rewardedVideoStatus value
    // (Finished 1, Skipped 0, Failed -1) when it ends.
    void showRewardedVideo(std::string_view placement, std::function<void(int)> callback);
    // Whether a video asked for is still playing (its result has not arrived): the
    // video then has the screen, and the back key belongs to it.
    bool isShowing() const { return *playing_ > 0; }

private:
    // Shared with the pending result, which may arrive after this manager is gone.
    std::shared_ptr<int> playing_ = std::make_shared<int>(0);  // videos asked for whose result is still out
};
