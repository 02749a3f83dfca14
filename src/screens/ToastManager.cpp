/*
 * Shows a short message on a screen that switches itself off. Each activation starts a timer on
 * the method registered in the constructor, and the static setToastText reaches the component
 * through the registered toast screen.
 */
#include "screens/ToastManager.h"

#include "data/Enums.h"
#include "platform/GameObject.h"
#include "platform/ui/Widgets.h"
#include "screens/CanvasManager.h"

ToastManager::ToastManager() { registerMethod("HideCanvas", [this] { HideCanvas(); }); }

void ToastManager::awake() {
    tv::GameObject* menu = gameObject()->findDescendant("ToastMenu");
    if (!menu) return;
    ToastText = menu->getComponentInChildren<tv::Text>();
    Anim = menu->getComponent<tv::Animation>();
}

void ToastManager::onEnable() {
    // Clears any older timer, so each showing gets its full 1.1 s.
    cancelInvoke();
    invoke("HideCanvas", 1.1f);
}

void ToastManager::onDisable() { cancelInvoke(); }

void ToastManager::HideCanvas() { gameObject()->setActive(false); }

void ToastManager::setToastText(const std::string& Text) {
    tv::GameObject* screen = CanvasManager::getCanvasObject(canvasList::ToastCanvas);
    ToastManager* toast = screen ? screen->getComponent<ToastManager>() : nullptr;
    if (toast && toast->ToastText) toast->ToastText->text = Text;
}
