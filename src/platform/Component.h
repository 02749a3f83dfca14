#pragma once
// A component is a piece of behaviour on a GameObject. The World calls its hooks
// in one fixed order (see World.h for the frame):
//
//   awake()        once, when the object is first active in the hierarchy
//                  (right after creation for objects created active);
//   onEnable()     each time it becomes enabled and active in the hierarchy,
//                  right after awake() the first time;
//   start()        once, before its first fixedUpdate()/update();
//   fixedUpdate()  every fixed physics step (0.02 s of game time), before the physics step;
//   update()       every frame, after the frame's fixed steps;
//   onCollisionEnter(contact)  after a physics step, when its object's body touched another collider;
//   onDisable()    each time it stops being enabled and active (also before destruction);
//   onDestroy()    once, when the object is destroyed.
//
// Hooks may activate, deactivate, create or destroy objects: a walk calls only the
// components that existed when it began and are still live, active and enabled
// when their turn comes. Destroyed objects are freed at the end of the frame.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Math.h"

namespace tv {

class GameObject;
class Transform;

// What the physics reports about a touch between the car body and another collider.
struct Contact {
    GameObject* other = nullptr;  // the object carrying the other collider (may be null for raw geometry)
    std::string otherTag;         // that collider's tag
};

enum class PointerKind : uint32_t {
    Down = 1u << 0, Up = 1u << 1, Enter = 1u << 2, Exit = 1u << 3,
    BeginDrag = 1u << 4, Drag = 1u << 5, EndDrag = 1u << 6, Click = 1u << 7,
};

// A pointer (finger or mouse) event in screen pixels, origin bottom left.
struct PointerEvent {
    int finger = 0;
    vec2 position{0};
    vec2 delta{0};
    vec2 pressPosition{0};
    bool used = false;  // a handler marked the event as consumed
};

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The registered type name ("MainScript", "Image", ...).
    virtual std::string_view typeName() const = 0;
    // Reads this component's fields from a template entry; unknown keys are ignored.
    virtual void load(const nlohmann::json& /*fields*/) {}

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Contact& /*contact*/) {}
    // The app went to the background (true) or came back (false).
    virtual void onApplicationPause(bool /*paused*/) {}

    // Pointer events, delivered by the UI input dispatcher to components whose
    // pointerEvents() mask names the event kind.
    virtual uint32_t pointerEvents() const { return 0; }
    virtual void onPointer(PointerKind /*kind*/, PointerEvent& /*event*/) {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    GameObject* gameObject() const { return object_; }
    Transform& transform() const;

    // Timed calls of an operation of this component, by name (see World::invoke).
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float delay, float rate);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;
    bool isInvoking() const;

    // Operations reachable by name for timed calls. Register in the constructor.
    void registerMethod(std::string name, std::function<void()> fn);
    bool callMethod(std::string_view name);

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend class EventSystem;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    std::vector<std::pair<std::string, std::function<void()>>> methods_;
};

// Declares the type name of a component class.
#define TV_COMPONENT(Name)                                          \
public:                                                             \
    static constexpr std::string_view kTypeName = #Name;            \
    std::string_view typeName() const override { return kTypeName; }

}  // namespace tv
