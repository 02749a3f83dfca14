#pragma once
// ToastManager: the component of the toast screen. It hides its screen 1.1 s
// after every activation; setToastText writes the message.
#include <string>

#include "platform/Component.h"

namespace tv {
class Text;
class Animation;
}

class ToastManager : public tv::Component {
    TV_COMPONENT(ToastManager)
public:
    ToastManager();
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void HideCanvas();

    tv::Text* ToastText = nullptr;  // the message's label, under "ToastMenu"
    tv::Animation* Anim = nullptr;

    // Writes the message into the registered toast screen's label (no toast screen: nothing).
    static void setToastText(const std::string& Text);
};
