/*
 * Implements the object tree: numbers for component classes, transforms with kept world matrices,
 * active state passed down the hierarchy, lookups, and the attaching and enabling of components.
 * Two values are cached per object, the world matrix and activeInHierarchy_, and a change must be
 * pushed to the descendants. Activity changes in two passes: refreshActive() settles the flags of
 * the whole subtree, then propagateActive() runs the hooks, so that hooks see the finished state.
 * Structural changes are reported to the World through graphChanged().
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "platform/World.h"

namespace tv {

// ---- component types ----

namespace component_type {
namespace {
struct Table {
    std::unordered_map<std::type_index, uint32_t> indices;
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

uint32_t indexOf(const std::type_info& type) {
    Table& t = table();
    // Numbers start at 1, because componentCast() reads 0 as not yet attached. The size is taken
    // before the insertion, so the first class gets 0 + 1 = 1; a class already known keeps its
    // number.
    auto [it, added] = t.indices.try_emplace(std::type_index(type), static_cast<uint32_t>(t.indices.size() + 1));
    return it->second;
}

}  // namespace component_type

// ---- Transform ----

mat4 Transform::localMatrix() const {
    // Applied to a point from right to left: scale, then rotation, then translation.
    mat4 m = glm::translate(mat4(1), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

mat4 Transform::worldMatrix() const {
    if (!worldKept_) {
        // Asking the parent first also fills the parent's cache, so a kept matrix implies kept
        // matrices all the way up. moved() relies on this.
        world_ = parent_ ? parent_->transform().worldMatrix() * localMatrix() : localMatrix();
        worldKept_ = true;
    }
    return world_;
}

// Must follow every change of the local values or the parent, or this object and its descendants
// go on returning old world matrices.
void Transform::moved() {
    if (!worldKept_) return;  // none kept below either
    worldKept_ = false;
    for (GameObject* c : owner_->children()) c->transform().moved();
}

vec3 Transform::position() const {
    return parent_ ? vec3(parent_->transform().worldMatrix() * glm::vec4(localPosition_, 1)) : localPosition_;
}

// Built from the rotations alone, not taken out of the world matrix, so the scale of a parent does
// not enter.
quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->transform().rotation() * localRotation_) : localRotation_;
}

void Transform::setPosition(vec3 p) {
    localPosition_ = parent_ ? vec3(glm::inverse(parent_->transform().worldMatrix()) * glm::vec4(p, 1)) : p;
    moved();
}

void Transform::setRotation(quat q) {
    q = glm::normalize(q);
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->transform().rotation()) * q) : q;
    moved();
}

void Transform::rotateAround(vec3 point, vec3 axis, float degrees) {
    const quat r = angleAxis(degrees, axis);
    // Turns the offset from the point: at (3,0,0), half a turn about the y axis through (1,0,0)
    // maps the offset (2,0,0) to (-2,0,0) and gives (-1,0,0).
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

// ---- GameObject ----

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {
    transform_.owner_ = this;
}

GameObject::~GameObject() = default;

void GameObject::refreshActive() {
    // Reads the parent's cached flag, so a parent has to be refreshed before its children.
    const bool now = activeSelf_ && !destroyed_ && (!parent() || parent()->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the descendants depend on this object only through this value
    activeInHierarchy_ = now;
    world_.graphChanged();
    for (GameObject* c : children_) c->refreshActive();
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on || destroyed_) return;
    // Taken before the flags change, as propagateActive() compares old and new to decide whether
    // hooks run.
    const bool was = activeInHierarchy();
    activeSelf_ = on;
    refreshActive();
    propagateActive(was);
}

void GameObject::propagateActive(bool wasActive) {
    const bool now = activeInHierarchy();
    if (now == wasActive) return;
    // The objects whose state flips: this one and the descendants that are active themselves.
    std::vector<GameObject*> affected;
    // The list is complete before the first hook runs, since hooks may change the children being
    // walked. Pushing children in reverse gives parents first and siblings in order: with children
    // A and B, and A1 under A, the order is this, A, A1, B.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        affected.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            if ((*it)->activeSelf_) stack.push_back(*it);
    }
    for (GameObject* o : affected) {
        if (o->destroyed_) continue;
        if (now) {
            // Checked again for each object, because an earlier hook may have switched it back.
            if (o->activeInHierarchy()) world_.awakeAndEnable(o);
        } else {
            // Walked by index with the size read anew, as onDisable() may attach components and
            // move the vector's storage.
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->enabledCalled_ && !o->activeInHierarchy()) {
                    // Cleared before the call, so a hook that disables its own component does not
                    // get a second onDisable().
                    c->enabledCalled_ = false;
                    c->onDisable();
                }
            }
        }
    }
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    if (parent == transform_.parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent())
        if (p == this) return;  // would make a cycle
    const bool was = activeInHierarchy();
    // The world pose has to be read while the old parent still applies.
    const vec3 wp = transform_.position();
    const quat wr = transform_.rotation();
    if (GameObject* old = transform_.parent_) std::erase(old->children_, this);
    transform_.parent_ = parent;
    transform_.moved();
    if (parent) parent->children_.push_back(this);
    world_.graphChanged();
    refreshActive();
    // Position and rotation are restored but the local scale is left alone, so the size in the
    // world can change under a scaled parent.
    if (keepWorld) {
        transform_.setPosition(wp);
        transform_.setRotation(wr);
    }
    // Hooks come last, when the object is already linked and placed.
    propagateActive(was);
}

// Walks one name per level, so "a/b" is child b of child a. The first live match is taken without
// going back to a later sibling of the same name. Inactive children count, and an empty path gives
// null.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* c : cur->children_)
            if (!c->destroyed_ && c->name_ == part) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

// Depth first: everything below one child is searched before its next sibling, so a deeper match
// can win over a nearer one.
GameObject* GameObject::findDescendant(std::string_view name) const {
    for (GameObject* c : children_) {
        if (c->destroyed_) continue;
        if (c->name_ == name) return c;
        if (GameObject* d = c->findDescendant(name)) return d;
    }
    return nullptr;
}

int GameObject::siblingIndex() const {
    if (!parent()) return 0;
    const auto& s = parent()->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

Component* GameObject::getComponentByName(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->typeName() == typeName) return c.get();
    return nullptr;
}

// Inherited: one persistent ancestor is enough.
bool GameObject::persistent() const {
    for (const GameObject* o = this; o; o = o->parent())
        if (o->persistent_) return true;
    return false;
}

std::string GameObject::path() const {
    return parent() ? parent()->path() + "/" + name_ : name_;
}

Component* GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    // typeid on the reference gives the most-derived class, which the table lookups of
    // componentCast() need.
    raw->typeIndex_ = component_type::indexOf(typeid(*raw));
    components_.push_back(std::move(c));
    world_.graphChanged();
    world_.objectActivated(this);
    return raw;
}

// ---- Component ----

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // An unattached component just records the flag.
    if (!object_ || object_->destroyed()) return;
    object_->world().graphChanged();
    if (on) {
        object_->world().objectActivated(object_);
    } else if (enabledCalled_) {
        // Reached only if onEnable() ran without a matching onDisable(), which keeps the two in
        // pairs.
        enabledCalled_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

Transform& Component::transform() const { return object_->transform(); }

void Component::invoke(std::string_view method, float delay) { object_->world().invoke(this, method, delay); }
void Component::invokeRepeating(std::string_view method, float delay, float rate) {
    object_->world().invoke(this, method, delay, rate < 0 ? 0 : rate);
}
void Component::cancelInvoke(std::string_view method) { object_->world().cancelInvoke(this, method); }
void Component::cancelInvoke() { object_->world().cancelInvoke(this, std::nullopt); }
bool Component::isInvoking(std::string_view method) const { return object_->world().isInvoking(this, method); }
bool Component::isInvoking() const { return object_->world().isInvoking(this, std::nullopt); }

// A name registered again replaces the earlier function, so names stay unique.
void Component::registerMethod(std::string name, std::function<void()> fn) {
    for (auto& m : methods_)
        if (m.first == name) {
            m.second = std::move(fn);
            return;
        }
    methods_.emplace_back(std::move(name), std::move(fn));
}

bool Component::callMethod(std::string_view name) {
    for (auto& m : methods_)
        if (m.first == name) {
            auto fn = m.second;  // the call may re-register methods
            fn();
            return true;
        }
    return false;
}

}  // namespace tv
