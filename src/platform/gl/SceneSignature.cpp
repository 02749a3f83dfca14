/*
 * Boils a World down to a 64-bit number, so that two frames can be compared without drawing
 * either. Both entry points walk the world's objects once, skip the inactive ones, and feed ids,
 * parents, placements and components into a Digest that lives for that one call. viewSignature
 * leaves out objects that carry a RectTransform or Canvas and rounds positions and rotations to a
 * grid; sceneSignature takes the active objects bit for bit and adds the order of their children.
 * The order of the adds is part of the result, and a field not added here can change without the
 * signature noticing.
 */
#include "platform/gl/SceneSignature.h"

#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Renderables.h"
#include "platform/ui/Widgets.h"

namespace tv {
namespace {

// FNV-1a over the bytes of the values the picture depends on.
struct Digest {
    uint64_t h = 14695981039346656037ull;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        // XOR comes before the multiplication, as FNV-1a wants, and the unsigned product simply
        // wraps at 64 bits. Each step depends on the one before, so swapping two values gives
        // another digest.
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        // Reads the value's raw bytes, so T must hold its data directly and have no padding, whose
        // bytes may differ between equal values. 0.0f and -0.0f count as different.
        bytes(&v, sizeof v);
    }
    void add(const std::string& s) {
        // The length goes in first, so that "ab" followed by "c" does not give the same bytes as
        // "a" followed by "bc".
        add(s.size());
        bytes(s.data(), s.size());
    }
    // Only the address counts: a picture altered in place keeps its digest, and digests holding
    // addresses mean nothing in another run.
    void addPointer(const void* p) { add(reinterpret_cast<uintptr_t>(p)); }
};

// The first cast that matches decides which fields are added. A component of a type not listed
// adds just its type and enabled flag, so a new field or type that affects the picture needs its
// line here.
void addComponent(Digest& d, const Component& c) {
    d.add(c.typeIndex());
    d.add(c.enabled());
    if (const auto* rt = componentCast<RectTransform>(&c)) {
        d.add(rt->anchorMin), d.add(rt->anchorMax), d.add(rt->pivot);
        d.add(rt->anchoredPosition), d.add(rt->sizeDelta);
    } else if (const auto* img = componentCast<Image>(&c)) {
        d.add(img->color), d.add(img->raycastTarget);
        d.addPointer(img->sprite), d.add(img->type), d.add(img->fillMethod);
        d.add(img->fillAmount), d.add(img->preserveAspect);
    } else if (const auto* t = componentCast<Text>(&c)) {
        d.add(t->color), d.add(t->text), d.add(t->fontSize), d.add(t->alignment), d.add(t->bold);
    } else if (const auto* b = componentCast<Button>(&c)) {
        d.add(b->interactable), d.add(b->pressed);
    } else if (const auto* cv = componentCast<Canvas>(&c)) {
        d.add(cv->renderMode), d.add(cv->sortingOrder), d.add(cv->referenceResolution);
        d.addPointer(cv->worldCamera), d.add(cv->planeDistance);
    } else if (const auto* m = componentCast<MeshRenderer>(&c)) {
        d.add(m->mesh), d.add(m->size), d.add(m->offset), d.add(m->color), d.addPointer(m->texture);
        d.add(m->uvScale), d.add(m->shininess), d.add(m->emissive), d.add(m->castShadows);
        d.add(m->sway), d.add(m->blink), d.add(m->wave);
    } else if (const auto* s = componentCast<SpriteRenderer>(&c)) {
        d.addPointer(s->sprite), d.add(s->color), d.add(s->size);
    } else if (const auto* cam = componentCast<Camera>(&c)) {
        d.add(cam->fieldOfView), d.add(cam->nearClip), d.add(cam->farClip), d.add(cam->clearColor);
        d.add(cam->depth);
    } else if (const auto* l = componentCast<Light>(&c)) {
        d.add(l->direction), d.add(l->color), d.add(l->intensity), d.add(l->ambient), d.add(l->shadows);
        d.add(l->sky), d.add(l->backdrop);
    } else if (const auto* ll = componentCast<LocalLight>(&c)) {
        d.add(ll->color), d.add(ll->intensity), d.add(ll->range), d.add(ll->spotAngle), d.add(ll->nightOnly);
    }
}

// A placement on a grid far finer than a pixel: what a still object's last bits do drops out.
void addQuantised(Digest& d, glm::vec3 v, float step) {
    // With a step of 1e-4, 1.23456 and 1.23459 both become 12346. A value close to the border
    // between two cells can still flip from one to the other.
    for (int i = 0; i < 3; ++i) d.add(static_cast<int64_t>(std::llround(v[i] / step)));
}

void addQuantised(Digest& d, glm::quat q, float step) {
    // q and -q turn an object alike but would round to opposite integers, so both are brought to
    // the form with w not negative.
    if (q.w < 0) q = -q;  // the same turn
    for (int i = 0; i < 4; ++i) d.add(static_cast<int64_t>(std::llround(q[i] / step)));
}

// Whether the component moves by itself at Medium and High (swaying trees, a blinking beacon, the
// harbour's water): then the picture changes with the game's clock.
bool alive(const Component& c) {
    if (const auto* m = componentCast<MeshRenderer>(&c)) return m->enabled() && (m->sway > 0 || m->blink > 0 || m->wave > 0);
    if (const auto* l = componentCast<Light>(&c)) return l->enabled() && l->backdrop == "harbour";
    return false;
}

// Looks at the object's own components, enabled or not, and not at its parents'.
bool partOfScreens(const GameObject& o) {
    for (const auto& c : o.components())
        if (componentCast<RectTransform>(c.get()) || componentCast<Canvas>(c.get())) return true;
    return false;
}

}  // namespace

uint64_t viewSignature(const World& world, int graphicsMode) {
    Digest d;
    bool lives = false;
    d.add(world.screenSize());
    d.add(graphicsMode);
    for (const auto& o : world.objects()) {
        if (!o->activeInHierarchy() || partOfScreens(*o)) continue;
        d.add(o->id());
        // Placements are relative to the parent, so a move to another parent can shift the object
        // while its local values stay the same.
        d.addPointer(o->parent());
        const Transform& t = o->transform();
        addQuantised(d, t.localPosition(), 1e-4f);
        addQuantised(d, t.localRotation(), 1e-5f);
        d.add(t.localScale());
        for (const auto& c : o->components()) {
            addComponent(d, *c);
            // The digest call stands on its own line because this test stops calling alive() after
            // the first hit, while the components must still be added.
            lives = lives || alive(*c);
        }
    }
    // Known only after the whole walk, hence last. In mode 1 the clock stays out, so the digest
    // can hold still even with a swaying tree in view.
    if (lives && graphicsMode >= 2) d.add(world.time());
    return d.h;
}

uint64_t sceneSignature(const World& world, int graphicsMode) {
    Digest d;
    bool lives = false;
    d.add(world.screenSize());
    d.add(graphicsMode);
    for (const auto& o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        d.add(o->id());
        d.addPointer(o->parent());
        d.add(o->children().size());  // drawing order among siblings
        // Inactive children are listed too, though their own placement and components are skipped.
        for (const GameObject* ch : o->children()) d.add(ch->id());
        const Transform& t = o->transform();
        // Unrounded, unlike in viewSignature: a change in the last bit gives a new scene digest
        // while the view's may stay the same.
        d.add(t.localPosition()), d.add(t.localRotation()), d.add(t.localScale());
        for (const auto& c : o->components()) {
            addComponent(d, *c);
            lives = lives || alive(*c);
        }
    }
    if (lives && graphicsMode >= 2) d.add(world.time());
    return d.h;
}

}  // namespace tv
