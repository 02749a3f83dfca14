#pragma once
// AdManager: rewarded videos from the ad network. Headless and on a desktop
// the network is the local double: readiness and the result come from the
// outside conditions (automation: `set ad-ready`, `set ad-result`), and the
// result arrives a moment later, as a real video's would.
//
// On a desktop with a window there is no ad network at all: a RewardedVideoPlayer
// of the game's own (the tip reel) plays instead, and readiness and the result
// are its own.
#include <functional>
#include <string_view>

// Plays a rewarded video on this device and reports how it ended.
class RewardedVideoPlayer {
public:
    virtual ~RewardedVideoPlayer() = default;
    // Whether a video can be played now.
    virtual bool ready() const = 0;
    // Starts the video; `done` gets a rewardedVideoStatus value once, when it ends.
    virtual void play(std::function<void(int)> done) = 0;
    // Whether a video is on screen now (it then owns the back key).
    virtual bool showing() const = 0;
};

class AdManager {
public:
    // The device's own player, or null for the ad network's double. Set once at start-up.
    static void setPlayer(RewardedVideoPlayer* player);
    static RewardedVideoPlayer* player();
    // Whether a rewarded video is on screen.
    bool isShowing() const;

    // Whether a rewarded video is ready for the placement.
    bool isReady(std::string_view placement) const;
    // Shows a rewarded video; the callback gets a rewardedVideoStatus value
    // (Finished 1, Skipped 0, Failed -1) when it ends.
    void showRewardedVideo(std::string_view placement, std::function<void(int)> callback);
    // Seconds of game time the local video "plays" before the result.
    static constexpr float kVideoSeconds = 0.5f;
};
