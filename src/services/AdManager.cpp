/*
 * Passes rewarded-video requests to the video service and counts those still awaiting a result.
 */
#include "services/AdManager.h"

#include <string>

#include "platform/services/Services.h"

bool AdManager::isReady(std::string_view placement) const { return tv::services().video->isReady(placement); }

void AdManager::showRewardedVideo(std::string_view placement, std::function<void(int)> callback) {
    // Counted before show, so a result delivered inside that call still brings the count back.
    ++*playing_;
    tv::services().video->show(placement, [cb = std::move(callback), playing = playing_](tv::VideoResult r) {
        // The count drops before the callback runs, so isShowing no longer includes this video
        // there.
        --*playing;
        if (cb) cb(static_cast<int>(r));
    });
}
