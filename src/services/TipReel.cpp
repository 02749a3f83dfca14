/*
 * Plays a timed series of animated parking tips and reports how it ended through a callback.
 * TipReelVideo finds the reel in the current world, or creates it from the template, and calls
 * begin; from then on update advances the clock each frame and show draws the moment it is given.
 * Reaching the full length, the close button and the back key all lead to finish, which hides the
 * reel and calls back once. Template parts that were not found stay null and are skipped.
 */
#include "services/TipReel.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/ui/Widgets.h"

namespace {
// Eases in and out between 0 and 1, holding the ends outside that range: 0.25 gives 0.0625 * 2.5 =
// 0.156.
float smooth(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * (3 - 2 * u);
}

// Missing or non-numeric entries keep their 0, so [10] gives (10, 0, 0).
tv::vec3 vec3Of(const nlohmann::json& j) {
    tv::vec3 v{0};
    if (j.is_array())
        for (size_t i = 0; i < 3 && i < j.size(); ++i)
            if (j[i].is_number()) v[static_cast<int>(i)] = j[i].get<float>();
    return v;
}

// Accepts a null root, so looking inside a stage that was not found gives null again.
tv::GameObject* descendant(tv::GameObject* root, std::string_view name) {
    return root ? root->findDescendant(name) : nullptr;
}

template <class T>
T* componentOf(tv::GameObject* root, std::string_view name) {
    tv::GameObject* o = descendant(root, name);
    return o ? o->getComponent<T>() : nullptr;
}
}  // namespace

TipReel::TipReel() {
    registerMethod("onCloseReel", [this] { onCloseReel(); });
}

void TipReel::load(const nlohmann::json& j) {
    tv::field::get(j, "length", length);
    if (auto it = j.find("tips"); it != j.end() && it->is_array()) {
        for (const auto& e : *it) {
            if (!e.is_object()) continue;
            Tip t;
            t.title = e.value("title", "");
            t.text = e.value("text", "");
            t.gear = e.value("gear", "D");
            t.extra = e.value("extra", "");
            if (e.contains("from")) t.from = vec3Of(e["from"]);
            if (e.contains("to")) t.to = vec3Of(e["to"]);
            if (e.contains("bend")) {
                const tv::vec3 b = vec3Of(e["bend"]);
                t.bend = {b.x, b.y};
            } else {
                // With the midpoint as control point the curve becomes a straight line from start
                // to end.
                t.bend = {(t.from.x + t.to.x) / 2, (t.from.y + t.to.y) / 2};
            }
            tips.push_back(std::move(t));
        }
    }
    // show divides by the length. Written as a negation, the test also catches NaN.
    if (!(length > 0)) length = 12;
}

void TipReel::awake() {
    tv::GameObject* root = gameObject();
    stage_ = descendant(root, "Stage");
    car_ = descendant(stage_, "Car");
    title_ = componentOf<tv::Text>(root, "TipTitle");
    text_ = componentOf<tv::Text>(root, "TipText");
    countdown_ = componentOf<tv::Text>(root, "Countdown");
    gear_ = componentOf<tv::Text>(stage_, "Gear");
    progress_ = componentOf<tv::Image>(root, "ProgressFill");
}

// Calling this while a reel plays would replace the waiting callback without calling it, so
// TipReelVideo::show checks playing() first.
void TipReel::begin(std::function<void(tv::VideoResult)> done) {
    done_ = std::move(done);
    elapsed_ = 0;
    closing_ = false;
    playing_ = true;
    gameObject()->setActive(true);
    show(0);
}

void TipReel::onCloseReel() {
    if (playing_) finish(tv::VideoResult::Skipped);
}

void TipReel::finish(tv::VideoResult result) {
    playing_ = false;
    gameObject()->setActive(false);
    // The callback is moved out and the member cleared before the call, so the callback may start
    // a new reel without its own callback being wiped afterwards.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(result);
}

void TipReel::update() {
    if (!playing_) return;
    tv::World& w = tv::World::current();
    // The back key closes the reel like its close button, on the next frame: through the frame of the
    // press the reel is still up, so the screens under it leave the press alone.
    if (closing_) {
        finish(tv::VideoResult::Skipped);
        return;
    }
    if (w.input().backKeyDown()) {
        closing_ = true;
        return;
    }
    elapsed_ += w.deltaTime();
    if (elapsed_ >= length) {
        finish(tv::VideoResult::Finished);
        return;
    }
    show(elapsed_);
}

void TipReel::show(float t) {
    // Rounded up, so the countdown reads 12 at the start of a 12 second reel and 1 through its
    // last second.
    const int left = static_cast<int>(std::ceil(length - t));
    if (countdown_) countdown_->text = "REWARD IN " + std::to_string(std::max(left, 1)) + " s";
    if (progress_) progress_->fillAmount = std::clamp(t / length, 0.0f, 1.0f);
    if (tips.empty()) return;
    // The tips share the length equally. With 12 seconds and 4 tips each gets 3, so t = 7 falls in
    // tip 2, counted from 0. The min keeps rounding near the end from indexing past the last tip.
    const float share = length / static_cast<float>(tips.size());
    const int i = std::min(static_cast<int>(t / share), static_cast<int>(tips.size()) - 1);
    const Tip& tip = tips[i];
    if (title_) title_->text = tip.title;
    if (text_) text_->text = tip.text;
    if (gear_) gear_->text = tip.gear;
    // Each tip holds the start a moment, drives, then holds the parked car.
    const float local = (t - share * static_cast<float>(i)) / share;
    // The car stands still until 0.12 of the tip's share, drives until 0.82 and then stays parked.
    // For t = 7 above, local is 0.333 and u about 0.22.
    const float u = smooth((local - 0.12f) / 0.7f);
    const tv::vec2 p0{tip.from.x, tip.from.y}, p1{tip.to.x, tip.to.y};
    // A quadratic Bezier curve, which is pulled toward bend without passing through it: from (0,
    // 0) to (100, 100) with bend (0, 100), u = 0.5 gives (25, 75).
    const tv::vec2 p = (1 - u) * (1 - u) * p0 + 2 * (1 - u) * u * tip.bend + u * u * p1;
    if (car_) {
        if (auto* rt = car_->getComponent<tv::RectTransform>()) rt->anchoredPosition = p;
        car_->transform().setLocalEulerAngles({0, 0, tip.from.z + (tip.to.z - tip.from.z) * u});
    }
    // Goes through the extras of all tips, not just the current one, so that the previous tip's
    // extra is switched off.
    if (stage_)
        for (size_t k = 0; k < tips.size(); ++k)
            if (!tips[k].extra.empty())
                if (tv::GameObject* x = stage_->findDescendant(tips[k].extra)) x->setActive(static_cast<int>(k) == i);
}

// ---------------------------------------------------------------- the backend

namespace {
TipReel* findReel() {
    if (!tv::World::hasCurrent()) return nullptr;
    tv::GameObject* o = tv::World::current().findAny(TipReelVideo::kObjectName);
    return o ? o->getComponent<TipReel>() : nullptr;
}
}  // namespace

bool TipReelVideo::isReady(std::string_view) {
    // The template is loaded as a check only when no reel exists yet.
    return enabled_ && tv::World::hasCurrent() && (findReel() || tv::Resources::loadJson(kTemplate));
}

bool TipReelVideo::showing() {
    const TipReel* r = findReel();
    return r && r->playing();
}

void TipReelVideo::show(std::string_view, std::function<void(tv::VideoResult)> done) {
    // Switched off, the reel stays null and the request ends in Failed below.
    TipReel* reel = enabled_ ? findReel() : nullptr;
    if (reel && reel->playing()) {
        // One reel at a time: a second request while one plays fails at once.
        if (done) done(tv::VideoResult::Failed);
        return;
    }
    if (!reel && enabled_ && tv::World::hasCurrent()) {
        if (tv::GameObject* o = tv::World::current().instantiate(kTemplate)) {
            // findReel searches by this name, so without it the next request would not find this
            // reel.
            o->setName(kObjectName);
            o->setPersistent(true);
            reel = o->getComponent<TipReel>();
            if (!reel) tv::logError(std::string(kTemplate) + " has no TipReel component; no reel can play");
        }
    }
    if (!reel) {
        if (done) done(tv::VideoResult::Failed);
        return;
    }
    reel->begin(std::move(done));
}
