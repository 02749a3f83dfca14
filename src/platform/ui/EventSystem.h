#pragma once
// The UI input dispatcher: turns the frame's pointer events into pointer
// events on widgets (down, up, click, enter, exit, begin drag, drag, end drag),
// keeps the currently selected object (the button last pressed) and answers
// whether a finger is over the UI.
//
// A hit is the topmost raycast-target graphic under the finger, in drawing
// order (canvas sorting order, then hierarchy order), clipped by RectMasks.
// Each event goes to the nearest object, from the hit upwards, that handles it;
// enter and exit go to every object whose hover state changes. Touch
// semantics: a finger released leaves every object it was over.
#include <vector>

#include "platform/Component.h"
#include "platform/World.h"

namespace tv {

class EventSystem : public Component, public PointerRouter {
    TV_COMPONENT(EventSystem)
public:
    ~EventSystem() override;
    void awake() override;
    void onDestroy() override;
    void route(const std::vector<Input::Event>& events) override;
    void forgetDestroyed() override;

    static EventSystem* current();
    GameObject* currentSelectedGameObject() const { return selected_; }
    void setSelectedGameObject(GameObject* o) { selected_ = o; }
    bool isPointerOverGameObject(int finger) const;
    // The topmost hit at a screen position, or null.
    GameObject* raycast(vec2 screenPos) const;
    // Drag distance (screen pixels) before a press becomes a drag.
    float dragThreshold = 10;

private:
    struct Finger {
        int id = 0;
        vec2 pos{0}, pressPos{0};
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        GameObject* press = nullptr;  // got the down event
        GameObject* click = nullptr;  // will get the click
        GameObject* drag = nullptr;   // gets the drag events
        std::vector<GameObject*> hovered;
    };
    Finger& finger(int id);
    GameObject* raycast(vec2 screenPos, bool firstOnly) const;
    void setHover(Finger& f, GameObject* hit);
    void send(GameObject* o, PointerKind kind, PointerEvent& e);
    GameObject* handler(GameObject* from, PointerKind kind) const;

    std::vector<Finger> fingers_;
    std::vector<GameObject*> hoverScratch_;  // the chain under a finger, kept so that a drag allocates nothing
    GameObject* selected_ = nullptr;
    // The objects of the screens that are active in the hierarchy, in hierarchy order, kept until the
    // scene graph next changes: a hit test walks the screens, not the whole level.
    const std::vector<GameObject*>& screens() const;
    mutable std::vector<GameObject*> screens_;
    mutable uint64_t screensVersion_ = 0;
};

}  // namespace tv
