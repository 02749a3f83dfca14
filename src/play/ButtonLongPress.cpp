/*
 * Translates presses into named timed calls, whose targets fire the matching listener lists. The
 * pointer dispatch and outside callers share the same four handlers, and each ignores a button
 * that is not active and enabled. The long-press repetition is started by press() alone, while
 * release, exit and enter all cancel it.
 */
#include "play/ButtonLongPress.h"

#include <memory>

#include "platform/Resources.h"

using tv::PointerKind;

ButtonLongPress::ButtonLongPress() {
    // invoke(), invokeRepeating() and cancelInvoke() below refer to these methods by name, so the
    // strings must match exactly.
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

void ButtonLongPress::onPointer(PointerKind kind, tv::PointerEvent&) {
    switch (kind) {
        case PointerKind::Down: press(); break;
        case PointerKind::Up: release(); break;
        case PointerKind::Exit: pointerExit(); break;
        case PointerKind::Enter: pointerEnter(); break;
        default: break;
    }
}

void ButtonLongPress::press() {
    if (!isActiveAndEnabled()) return;
    // The first repetition comes after holdTime seconds; the tiny interval then keeps it firing
    // for as long as the button is held.
    invokeRepeating("OnLongPress", holdTime, 0.001f);
    invoke("OnClick", 0);
}

void ButtonLongPress::release() {
    if (!isActiveAndEnabled()) return;
    // Cancels the repetition only, so the OnClick queued by a very short press is left in place.
    cancelInvoke("OnLongPress");
    invoke("OnRelease", 0);
}

void ButtonLongPress::pointerExit() {
    if (!isActiveAndEnabled()) return;
    invoke("OnExit", 0);
    cancelInvoke("OnLongPress");
}

void ButtonLongPress::pointerEnter() {
    if (!isActiveAndEnabled()) return;
    invoke("OnEnter", 0);
    // Coming back does not resume the repetition; that takes a new press.
    cancelInvoke("OnLongPress");
}

void ButtonLongPress::onDisable() {
    // onReset is fired directly, since a timed call would be removed by the next line. That line
    // also drops queued clicks and releases, so listeners must undo a held state in onReset.
    fire(onReset);
    cancelAllInvoke();
}

void ButtonLongPress::cancelAllInvoke() { cancelInvoke(); }

void ButtonLongPress::fire(const Event& e) {
    // A listener may add listeners, or fire another event: the listeners are called from a copy. The
    // copies are kept, one for each depth of firing, so that a pedal held down (its long press fires
    // every frame) allocates nothing.
    static std::vector<std::unique_ptr<Event>> copies;
    // A listener that fires another event runs at depth 1 and uses copies[1], leaving the list
    // being walked at depth 0 untouched. The unique_ptr keeps each copy at its address when the
    // vector grows.
    static size_t depth = 0;
    if (copies.size() <= depth) copies.push_back(std::make_unique<Event>());
    Event& copy = *copies[depth];
    copy.assign(e.begin(), e.end());
    struct Leave {
        Event& copy;
        ~Leave() {
            // Clearing releases what the listeners captured but keeps the vector's capacity for
            // the next firing.
            copy.clear();
            --depth;
        }
    } leave{copy};
    ++depth;
    for (const auto& fn : copy) fn();
}
