/*
 * Turns queued input events into a per-frame picture of touches, keys and typed text. beginFrame
 * must run once per frame before the queries: it clears what belongs to the last frame, then
 * replays the queue in order. Held keys and finger positions carry over between frames, while
 * presses, releases and text last for one.
 */
#include "platform/Input.h"

#include <algorithm>

namespace tv {
namespace {
bool has(const std::vector<std::string>& v, std::string_view k) {
    return std::find(v.begin(), v.end(), k) != v.end();
}
}  // namespace

const std::vector<Input::Event>& Input::beginFrame() {
    // Swapping reuses both buffers and leaves this frame's events in frameEvents_, so the returned
    // reference holds its contents until the next beginFrame.
    frameEvents_.swap(queue_);
    queue_.clear();
    downs_.clear();
    ups_.clear();
    typed_.clear();
    erased_ = 0;
    textRequested_ = false;
    // Touches that ended last frame are gone; the rest are stationary until they move.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = vec2(0);
    }
    for (const Event& e : frameEvents_) {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
        switch (e.kind) {
            case EventKind::Down:
                if (it == touches_.end()) {
                    touches_.push_back({e.finger, e.position, vec2(0), TouchPhase::Began});
                } else {
                    it->position = e.position;
                }
                break;
            case EventKind::Move:
                if (it != touches_.end()) {
                    // Several moves in one frame add up: from x 10 to 14 to 20 gives a delta of
                    // 10. A touch that began this frame keeps Began, so its start isn't hidden by
                    // the movement.
                    it->deltaPosition += e.position - it->position;
                    it->position = e.position;
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                }
                break;
            case EventKind::Up:
                if (it != touches_.end()) it->phase = TouchPhase::Ended;
                break;
            case EventKind::KeyDown:
                // A repeated KeyDown keeps one entry in held_, so a single KeyUp releases the key,
                // yet each repeat still counts as a press in downs_.
                if (!has(held_, e.key)) held_.push_back(e.key);
                downs_.push_back(e.key);
                if (e.key == "Backspace") ++erased_;  // every press erases, several in one frame too
                break;
            case EventKind::KeyUp:
                std::erase(held_, e.key);
                ups_.push_back(e.key);
                break;
            case EventKind::Text: typed_ += e.key; break;
            case EventKind::Erase: ++erased_; break;
        }
        // Positions are kept apart from touches_ so that lastPosition still answers after the
        // finger lifts. Up events don't update them.
        if (e.kind == EventKind::Down || e.kind == EventKind::Move) {
            auto fp = std::find_if(fingerPos_.begin(), fingerPos_.end(), [&](auto& p) { return p.first == e.finger; });
            if (fp == fingerPos_.end()) fingerPos_.emplace_back(e.finger, e.position);
            else fp->second = e.position;
        }
    }
    return frameEvents_;
}

bool Input::isFingerDown(int finger) const {
    return std::any_of(touches_.begin(), touches_.end(),
                       [&](const Touch& t) { return t.fingerId == finger && t.phase != TouchPhase::Ended; });
}

// Gives the origin for a finger that has never been seen, which can't be told from a real touch at
// (0, 0).
vec2 Input::lastPosition(int finger) const {
    for (auto& p : fingerPos_)
        if (p.first == finger) return p.second;
    return vec2(0);
}

bool Input::getKey(std::string_view key) const { return has(held_, key); }
bool Input::getKeyDown(std::string_view key) const { return has(downs_, key); }
bool Input::getKeyUp(std::string_view key) const { return has(ups_, key); }

// Drops events still queued as well as held keys, so a key held across the reset reads as up until
// its next KeyDown.
void Input::reset() { *this = Input(); }

}  // namespace tv
