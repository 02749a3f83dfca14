/*
 * Turns pointer events into named timed calls, which then run the listener lists. onPointer hands
 * events to press(), release(), pointerExit() and pointerEnter(); these queue calls by the names
 * the constructor tied to methods. latched_ and unlatchOnUp_ carry a tap across two presses: the
 * first lift skips release(), and the lift of the next press makes up for it.
 */
#include "play/ButtonLongPress.h"

#include <memory>

#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/World.h"

using tv::PointerKind;

ButtonLongPress::ButtonLongPress() {
    registerMethod("OnLongPress", [this] { OnLongPress(); });
    registerMethod("OnClick", [this] { OnClick(); });
    registerMethod("OnRelease", [this] { OnRelease(); });
    registerMethod("OnEnter", [this] { OnEnter(); });
    registerMethod("OnExit", [this] { OnExit(); });
}

void ButtonLongPress::load(const nlohmann::json& j) { tv::field::get(j, "holdTime", holdTime); }

uint32_t ButtonLongPress::pointerEvents() const {
    return static_cast<uint32_t>(PointerKind::Down) | static_cast<uint32_t>(PointerKind::Up) |
           static_cast<uint32_t>(PointerKind::Enter) | static_cast<uint32_t>(PointerKind::Exit);
}

void ButtonLongPress::onPointer(PointerKind kind, tv::PointerEvent& e) {
    // Latched, the button is pressed with no finger on it: a pointer passing over it changes nothing, and
    // the next press on it lets it go when it lifts.
    if (latched_ && kind != PointerKind::Down) return;
    switch (kind) {
        case PointerKind::Down:
            // press() is not repeated here: the tap's lift cancelled nothing, so this press queues
            // no second OnClick and its own lift goes to release().
            if (latched_) {
                latched_ = false;
                unlatchOnUp_ = true;
                return;
            }
            press();
            downAt_ = tv::World::current().time();
            break;
        case PointerKind::Up:
            if (!unlatchOnUp_ && tapLatches(e)) {
                latched_ = true;
                return;
            }
            unlatchOnUp_ = false;
            release();
            break;
        case PointerKind::Exit: pointerExit(); break;
        case PointerKind::Enter: pointerEnter(); break;
        default: break;
    }
}

bool ButtonLongPress::tapLatches(const tv::PointerEvent& e) const {
    // With tapTime at 0.25, a press at 10.0 s lifted at 10.2 s can latch; lifted at 10.3 s it
    // counts as a hold.
    if (!latchOnTap || !isActiveAndEnabled() || tv::World::current().time() - downAt_ > tapTime) return false;
    // One pointer only: no other finger down, and not the mouse's right button holding the gas already.
    const tv::Input& in = tv::World::current().input();
    if (in.getKey("Mouse Right")) return false;
    for (int i = 0; i < in.touchCount(); ++i) {
        const tv::Touch& t = in.getTouch(i);
        if (t.fingerId != e.finger && t.phase != tv::TouchPhase::Ended) return false;
    }
    return true;
}

void ButtonLongPress::unlatch() {
    if (!latched_) return;
    latched_ = false;
    release();
}

void ButtonLongPress::press() {
    if (!isActiveAndEnabled()) return;
    invokeRepeating("OnLongPress", holdTime, 0.001f);
    invoke("OnClick", 0);
}

void ButtonLongPress::release() {
    if (!isActiveAndEnabled()) return;
    cancelInvoke("OnLongPress");
    invoke("OnRelease", 0);
}

void ButtonLongPress::pointerExit() {
    if (!isActiveAndEnabled()) return;
    invoke("OnExit", 0);
    cancelInvoke("OnLongPress");
}

// Coming back does not restart the repetition; that takes a new press().
void ButtonLongPress::pointerEnter() {
    if (!isActiveAndEnabled()) return;
    invoke("OnEnter", 0);
    cancelInvoke("OnLongPress");
}

void ButtonLongPress::onDisable() {
    latched_ = unlatchOnUp_ = false;
    // Fired directly, because a queued call would be dropped by the cancelling below, as a pending
    // OnRelease is.
    fire(onReset);
    cancelAllInvoke();
}

void ButtonLongPress::cancelAllInvoke() { cancelInvoke(); }

void ButtonLongPress::fire(const Event& e) {
    // Each depth's list sits behind its own pointer, so `copy` stays valid when a nested fire()
    // grows the vector.
    if (firing_.size() <= firingDepth_) firing_.push_back(std::make_unique<Event>());
    Event& copy = *firing_[firingDepth_];
    copy.assign(e.begin(), e.end());
    struct Leave {
        Event& copy;
        size_t& depth;
        // Runs even if a listener throws; clearing drops the copied functions but keeps the list's
        // storage.
        ~Leave() {
            copy.clear();
            --depth;
        }
    } leave{copy, firingDepth_};
    ++firingDepth_;
    for (const auto& fn : copy) fn();
}
