#include "services/AdManager.h"

#include <memory>
#include <string>

#include "data/Enums.h"
#include "platform/CallLog.h"
#include "platform/Conditions.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace {
// Delivers one video result after the video's length, from the frame's timed calls.
class AdResultDelivery : public tv::Component {
    TV_COMPONENT(AdResultDelivery)
public:
    AdResultDelivery() {
        registerMethod("deliver", [this] {
            auto cb = std::move(callback);
            callback = nullptr;
            tv::World::current().destroy(gameObject());
            if (cb) cb(result);
        });
    }
    std::function<void(int)> callback;
    int result = rewardedVideoStatus::Failed;
};

int resultFromConditions() {
    const std::string& r = tv::Conditions::get().adResult;
    if (r == "finished") return rewardedVideoStatus::Finished;
    if (r == "skipped") return rewardedVideoStatus::Skipped;
    return rewardedVideoStatus::Failed;
}

RewardedVideoPlayer* g_player = nullptr;
}  // namespace

void AdManager::setPlayer(RewardedVideoPlayer* player) { g_player = player; }
RewardedVideoPlayer* AdManager::player() { return g_player; }

bool AdManager::isShowing() const { return g_player && g_player->showing(); }

bool AdManager::isReady(std::string_view placement) const {
    tv::CallLog::add("ads.ready " + std::string(placement));
    if (g_player) return g_player->ready();
    return tv::Conditions::get().adReady;
}

void AdManager::showRewardedVideo(std::string_view placement, std::function<void(int)> callback) {
    tv::CallLog::add("ads.show " + std::string(placement));
    if (g_player) {
        if (g_player->showing()) return;  // one video at a time
        if (!g_player->ready()) {
            if (callback) callback(rewardedVideoStatus::Failed);
            return;
        }
        g_player->play(std::move(callback));
        return;
    }
    const int result = tv::Conditions::get().adReady ? resultFromConditions() : rewardedVideoStatus::Failed;
    if (!tv::World::hasCurrent()) {
        if (callback) callback(result);
        return;
    }
    // The video plays over the game on a real device; its result comes later.
    tv::GameObject* o = tv::World::current().createObject("RewardedVideo");
    o->setPersistent(true);
    auto* d = o->addComponent<AdResultDelivery>();
    d->callback = std::move(callback);
    d->result = result;
    d->invoke("deliver", kVideoSeconds);
}
