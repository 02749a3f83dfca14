#pragma once
// The tip reel: the rewarded video of a desktop, where no ad network exists. A
// short reel of parking technique plays over the game — a little top-view car
// drives into a bay while each tip is shown — with a countdown to the reward
// and a close button. Watched to the end it reports Finished; closed early
// (the button or the back key) Skipped. The reel is the template
// "Objects/CanvasPrefabs/RewardedVideoCanvas"; its tips are content of that
// template.
//
// TipReel is the component on the template's root; TipReelVideo is the
// rewarded-video backend that creates it once per run and starts it.
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/services/RewardedVideo.h"

namespace tv {
class GameObject;
class Image;
class Text;
}  // namespace tv

class TipReel : public tv::Component {
    TV_COMPONENT(TipReel)
public:
    TipReel();
    void load(const nlohmann::json& j) override;
    void awake() override;
    void update() override;

    // One tip: its heading and line, the gear shown, and the car's drive across the stage
    // from `from` to `to` (x, y in stage pixels and heading in degrees, 0 = up, counter-clockwise)
    // along a curve bent toward `bend`. `extra` names a child of the stage shown during the tip.
    struct Tip {
        std::string title, text, gear = "D", extra;
        tv::vec3 from{0}, to{0};
        tv::vec2 bend{0};
    };
    std::vector<Tip> tips;
    float length = 12;  // seconds to the reward

    // Starts the reel from the beginning; `done` gets the result when it ends.
    void begin(std::function<void(tv::VideoResult)> done);
    // The close button: ends the reel without the reward.
    void onCloseReel();
    bool playing() const { return playing_; }
    float elapsed() const { return elapsed_; }

private:
    void finish(tv::VideoResult result);
    void show(float t);
    std::function<void(tv::VideoResult)> done_;
    bool playing_ = false;
    bool closing_ = false;  // the back key was pressed: the reel ends on the next frame
    float elapsed_ = 0;
    tv::GameObject* car_ = nullptr;
    tv::Text* title_ = nullptr;
    tv::Text* text_ = nullptr;
    tv::Text* countdown_ = nullptr;
    tv::Text* gear_ = nullptr;
    tv::Image* progress_ = nullptr;
    tv::GameObject* stage_ = nullptr;
};

// The rewarded-video backend of a desktop: plays the tip reel. Nothing is kept
// across runs of the game: the reel's object is looked up (or created) in the
// current world. Switched off, no video is ever ready.
class TipReelVideo : public tv::RewardedVideo {
public:
    explicit TipReelVideo(bool enabled = true) : enabled_(enabled) {}
    bool isReady(std::string_view placement) override;
    void show(std::string_view placement, std::function<void(tv::VideoResult)> done) override;
    // Whether the reel is on screen now.
    static bool showing();

    static constexpr const char* kTemplate = "Objects/CanvasPrefabs/RewardedVideoCanvas";
    static constexpr const char* kObjectName = "RewardedVideoCanvas";

private:
    bool enabled_;
};
