#pragma once
// LockedTapHint: on a pack or level button, says how to unlock it when it is
// tapped while locked (the button itself ignores the tap). A pack opens when the
// pack before it is finished; a level when the one before it is completed or
// skipped.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace tv {
class Button;
}

class LockedTapHint : public tv::Component {
    TV_COMPONENT(LockedTapHint)
public:
    uint32_t pointerEvents() const override;
    void onPointer(tv::PointerKind kind, tv::PointerEvent& e) override;

    bool isPack = false;
    int number = 0;  // the pack's or the level's number

    // The toast for a locked pack or level.
    static std::string text(bool isPack, int number);
    // Puts one on every pack button and on each of the level buttons given (once per button).
    static void installAll(const std::vector<tv::GameObject*>& packButtons, const std::vector<tv::Button*>& levelButtons);
};
