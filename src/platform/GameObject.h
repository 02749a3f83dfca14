#pragma once
// GameObject: a named node of the scene graph with a tag, an active flag, a
// transform, children and components. The World owns every object; code holds
// plain pointers, which stay valid until the end of the frame in which the
// object is destroyed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace tv {

class World;
class GameObject;

// Position, rotation and scale relative to the parent; world values computed on demand.
class Transform {
public:
    vec3 localPosition() const { return localPosition_; }
    quat localRotation() const { return localRotation_; }
    vec3 localScale() const { return localScale_; }
    vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalPosition(vec3 p) {
        localPosition_ = p;
        moved();
    }
    void setLocalRotation(quat q) {
        localRotation_ = glm::normalize(q);
        moved();
    }
    void setLocalEulerAngles(vec3 deg) {
        localRotation_ = quatFromEuler(deg);
        moved();
    }
    // Puts back a rotation that localRotation() gave before, to the bit (not normalised again).
    void restoreLocalRotation(quat q) {
        localRotation_ = q;
        moved();
    }
    void setLocalScale(vec3 s) {
        localScale_ = s;
        moved();
    }

    vec3 position() const;
    quat rotation() const;
    vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setPosition(vec3 p);
    void setRotation(quat q);
    void setEulerAngles(vec3 deg) { setRotation(quatFromEuler(deg)); }
    // Rotates about a world axis through a world point.
    void rotateAround(vec3 point, vec3 axis, float degrees);

    mat4 localMatrix() const;
    // Kept from one call to the next while neither this transform nor any above it changes.
    mat4 worldMatrix() const;
    vec3 forward() const { return rotation() * vec3(0, 0, 1); }
    vec3 right() const { return rotation() * vec3(1, 0, 0); }
    vec3 up() const { return rotation() * vec3(0, 1, 0); }

    GameObject* parent() const { return parent_; }

private:
    friend class GameObject;
    friend class World;
    // This transform or one above it changed: the world matrices kept here and below are gone.
    void moved();
    GameObject* owner_ = nullptr;
    GameObject* parent_ = nullptr;
    vec3 localPosition_{0};
    quat localRotation_{1, 0, 0, 0};
    vec3 localScale_{1};
    // The world matrix as last worked out. Kept only while the parent's is kept too, so that a transform
    // whose matrix is not kept has none kept below it either.
    mutable mat4 world_{1};
    mutable bool worldKept_ = false;
};

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself, every ancestor active, and not destroyed (kept up to date on every change).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activates or deactivates; components get onEnable/onDisable as their
    // active-in-hierarchy state changes (children included).
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return transform_.parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Reparents (nullptr = root). With keepWorld the world placement is kept.
    void setParent(GameObject* parent, bool keepWorld = true);
    // Direct child by name, or a path of names joined by '/', each a direct child.
    GameObject* findChild(std::string_view path) const;
    // First descendant (depth first, self excluded) with that name, active or not.
    GameObject* findDescendant(std::string_view name) const;
    int siblingIndex() const;

    // Adds a component (the World calls its hooks as the lifecycle says).
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> c) { return attach(std::move(c)); }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get())) return t;
        return nullptr;
    }
    // First component of type T on this object or a descendant (inactive included).
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (GameObject* ch : children_)
            if (auto* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    // Every component of type T on this object and its descendants, in hierarchy order.
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = componentCast<T>(c.get())) out.push_back(t);
        for (GameObject* ch : children_) ch->getComponentsInChildren(out);
    }
    Component* getComponentByName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool persistent() const;  // survives scene loads (itself or a persistent ancestor)
    void setPersistent(bool on) { persistent_ = on; }
    bool destroyed() const { return destroyed_; }
    World& world() const { return world_; }
    uint64_t id() const { return id_; }
    // Slash-joined names from the root, for messages.
    std::string path() const;

private:
    friend class World;
    Component* attach(std::unique_ptr<Component> c);
    void propagateActive(bool wasActive);
    // Recomputes the kept active-in-hierarchy state of this object and its descendants.
    void refreshActive();

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyed_ = false;
    uint64_t id_ = 0;
    Transform transform_;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tv
