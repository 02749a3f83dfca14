#include "play/ButtonLongPress.h"

#include <memory>

#include "platform/Resources.h"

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

void ButtonLongPress::pointerEnter() {
    if (!isActiveAndEnabled()) return;
    invoke("OnEnter", 0);
    cancelInvoke("OnLongPress");
}

void ButtonLongPress::onDisable() {
    fire(onReset);
    cancelAllInvoke();
}

void ButtonLongPress::cancelAllInvoke() { cancelInvoke(); }

void ButtonLongPress::fire(const Event& e) {
    if (firing_.size() <= firingDepth_) firing_.push_back(std::make_unique<Event>());
    Event& copy = *firing_[firingDepth_];
    copy.assign(e.begin(), e.end());
    struct Leave {
        Event& copy;
        size_t& depth;
        ~Leave() {
            copy.clear();
            --depth;
        }
    } leave{copy, firingDepth_};
    ++firingDepth_;
    for (const auto& fn : copy) fn();
}
