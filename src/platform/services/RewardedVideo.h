#pragma once
// RewardedVideo: the ad network's rewarded videos. The game asks whether a
// video is ready for a placement, and shows one; the video plays over the game
// and its result arrives later, on the main thread, through the callback.
// Only a video watched to the end earns the player anything.
#include <functional>
#include <string_view>

namespace tv {

// How a rewarded video ended; the values are the game's own status numbers.
enum class VideoResult { Failed = -1, Skipped = 0, Finished = 1 };

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    // Whether a video is ready to be shown for the placement now.
    virtual bool isReady(std::string_view placement) = 0;
    // Shows a video for the placement; `done` gets its result once it is over
    // (Failed at once-ish when none was ready). Returns at once.
    virtual void show(std::string_view placement, std::function<void(VideoResult)> done) = 0;
};

}  // namespace tv
