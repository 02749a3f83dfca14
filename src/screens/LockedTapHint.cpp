#include "screens/LockedTapHint.h"

#include "data/Constants.h"
#include "platform/GameObject.h"
#include "platform/ui/Widgets.h"
#include "screens/CanvasManager.h"
#include "screens/MenuScript.h"
#include "screens/ToastManager.h"

uint32_t LockedTapHint::pointerEvents() const { return static_cast<uint32_t>(tv::PointerKind::Click); }

std::string LockedTapHint::text(bool isPack, int number) {
    if (isPack) return "Finish all " + std::to_string(Constants::MAXLEVELSPERPACK) + " levels of pack " +
                       std::to_string(number - 1) + " to unlock it";
    return "Complete level " + std::to_string(number - 1) + " to unlock it";
}

void LockedTapHint::onPointer(tv::PointerKind kind, tv::PointerEvent&) {
    // Numbers below 2 have no predecessor to name. This also covers level buttons whose name ends
    // without digits, which get number 0.
    if (kind != tv::PointerKind::Click || number < 2) return;
    auto* b = gameObject()->getComponent<tv::Button>();
    if (!b || b->interactable) return;
    ToastManager::setToastText(text(isPack, number));
    CanvasManager::showCanvas(canvasList::ToastCanvas);
}

void LockedTapHint::installAll(const std::vector<tv::GameObject*>& packButtons,
                               const std::vector<tv::Button*>& levelButtons) {
    auto install = [](tv::GameObject* o, bool pack, int n) {
        if (!o || o->getComponent<LockedTapHint>()) return;
        auto* h = o->addComponent<LockedTapHint>();
        h->isPack = pack;
        h->number = n;
    };
    for (size_t i = 0; i < packButtons.size(); ++i) install(packButtons[i], true, static_cast<int>(i) + 1);
    // A level button is named "levelbtn_" and its number.
    for (tv::Button* b : levelButtons) {
        if (!b) continue;
        const std::string& name = b->gameObject()->name();
        const size_t u = name.rfind('_');
        if (u == std::string::npos) continue;
        int n = 0;
        for (size_t k = u + 1; k < name.size() && name[k] >= '0' && name[k] <= '9' && n < 1000; ++k) n = n * 10 + (name[k] - '0');
        install(b->gameObject(), false, n);
    }
}
