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
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Math.h"

namespace tv {

class GameObject;
class Transform;
class Component;

// Component types by a small number, so that looking a component up by its class
// is a table read instead of a dynamic_cast on every call. Each class gets its
// number the first time it is named; whether a type is a kind of another (an
// Image is a Graphic) is worked out once per pair and remembered.
namespace component_type {
// The number of a class, from its type_info.
uint32_t indexOf(const std::type_info& type);
template <class T>
uint32_t index() {
    static const uint32_t i = indexOf(typeid(T));
    return i;
}
// For each class number, whether that class is a T: 0 not yet known, 1 no, 2 yes.
template <class T>
std::vector<uint8_t>& kindsOf() {
    static std::vector<uint8_t> kinds;
    return kinds;
}
}  // namespace component_type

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
    // Which of the per-frame hooks (fixedUpdate, update, refreshView) the class has its own code for:
    // the frame's walks call only those. TV_COMPONENT works it out; a class without it gets the first two.
    enum Hook : uint32_t { kFixedUpdate = 1u << 0, kUpdate = 1u << 1, kRefreshView = 1u << 2 };
    virtual uint32_t frameHooks() const { return kFixedUpdate | kUpdate; }
    // Reads this component's fields from a template entry; unknown keys are ignored.
    virtual void load(const nlohmann::json& /*fields*/) {}

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    // What only shows on screen and nothing else reads (a picture placed from the game's state): brought up
    // to date once a frame, when the frame is about to be drawn or looked at (World::refreshViews), so that
    // a game that draws nothing (headless) never works it out.
    virtual void refreshView() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCollisionEnter(const Contact& /*contact*/) {}
    // The app went to the background (true) or came back (false).
    virtual void onApplicationPause(bool /*paused*/) {}
    // The app was hidden (minimised: nothing of it shows) or shown again; it is paused first, and it may
    // be paused without being hidden (another window has the focus).
    virtual void onApplicationHidden(bool /*hidden*/) {}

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

    // The number of this component's most-derived class (see component_type).
    uint32_t typeIndex() const { return typeIndex_; }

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
    uint32_t typeIndex_ = 0;  // set when it is attached to an object
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    std::vector<std::pair<std::string, std::function<void()>>> methods_;
};

// The component as a T, or null: what dynamic_cast<T*> gives, from the remembered table.
template <class T>
T* componentCast(Component* c) {
    static_assert(std::is_base_of_v<Component, T>, "components are looked up by a component class");
    if (!c) return nullptr;
    const uint32_t wanted = component_type::index<T>();
    if (c->typeIndex() == wanted) return static_cast<T*>(c);
    if (c->typeIndex() == 0) return dynamic_cast<T*>(c);  // not yet attached
    std::vector<uint8_t>& kinds = component_type::kindsOf<T>();
    if (kinds.size() <= c->typeIndex()) kinds.resize(c->typeIndex() + 1, 0);
    uint8_t& kind = kinds[c->typeIndex()];
    if (kind == 0) kind = dynamic_cast<T*>(c) ? 2 : 1;  // the first component of that class answers for all
    return kind == 2 ? static_cast<T*>(c) : nullptr;
}
template <class T>
const T* componentCast(const Component* c) {
    return componentCast<T>(const_cast<Component*>(c));
}

// Declares the type name of a component class.
// Also which frame hooks the class (or a base between it and Component) overrides: where it
// does not, `&Class::update` names Component's own and has Component's member type.
#define TV_COMPONENT(Name) TV_COMPONENT_NAMED(Name, #Name)

// The same for a class registered under another name than its own ("BoxCollider" for
// BoxColliderComponent).
#define TV_COMPONENT_NAMED(Class, Name)                                                             \
public:                                                                                             \
    static constexpr std::string_view kTypeName = Name;                                             \
    std::string_view typeName() const override { return kTypeName; }                                \
    uint32_t frameHooks() const override {                                                          \
        using Hook = void (::tv::Component::*)();                                                   \
        return (std::is_same_v<decltype(&Class::fixedUpdate), Hook> ? 0u : ::tv::Component::kFixedUpdate) | \
               (std::is_same_v<decltype(&Class::update), Hook> ? 0u : ::tv::Component::kUpdate) |   \
               (std::is_same_v<decltype(&Class::refreshView), Hook> ? 0u : ::tv::Component::kRefreshView); \
    }

}  // namespace tv
