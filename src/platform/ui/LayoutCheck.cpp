#include "platform/ui/LayoutCheck.h"

#include <cstdio>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Widgets.h"

namespace tv {
namespace {

// Half a pixel of rounding either way is not a fault.
constexpr float kSlack = 0.5f;

struct Control {
    GameObject* object;
    Rect rect;             // screen pixels
    const GameObject* layer;
    const GameObject* scroll;  // the scroll view it moves in, or null
};

std::string describe(const GameObject* o, const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, " [%.0f %.0f %.0f %.0f]", r.x, r.y, r.w, r.h);
    return o->path() + buf;
}

bool inside(const Rect& r, const Rect& box) {
    return r.x >= box.x - kSlack && r.y >= box.y - kSlack && r.x + r.w <= box.x + box.w + kSlack &&
           r.y + r.h <= box.y + box.h + kSlack;
}

bool overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 1 && h > 1;
}

bool isAncestor(const GameObject* a, const GameObject* b) {
    for (const GameObject* o = b->parent(); o; o = o->parent())
        if (o == a) return true;
    return false;
}

bool takesPointer(const GameObject* o) {
    for (const auto& c : o->components())
        if (c->enabled() && c->pointerEvents() != 0 && !componentCast<ScrollRect>(c.get())) return true;
    return false;
}

Rect rectOf(const GameObject* o) {
    const auto* rt = o->getComponent<RectTransform>();
    return rt ? rt->screenRect() : Rect{};
}

// A part of a screen is a layer of its own when one of its children is a backdrop over the whole window
// that catches the pointer (the dim behind a dialog, a screen's background).
bool startsLayer(const GameObject* o, const Rect& window) {
    for (const GameObject* ch : o->children()) {
        if (!ch->activeSelf()) continue;
        const auto* img = ch->getComponent<Image>();
        if (img && img->enabled() && img->raycastTarget && inside(window, rectOf(ch))) return true;
    }
    return false;
}

struct Walk {
    Rect window;
    std::vector<Control> controls;
    std::vector<Control> banners;
    std::vector<std::string> faults;

    void screen(GameObject* canvas) { node(canvas, canvas, nullptr); }

    void node(GameObject* o, const GameObject* layer, const GameObject* scroll) {
        if (!o->activeSelf()) return;
        if (o->getComponent<RectTransform>() && !o->getComponent<Canvas>()) {
            if (startsLayer(o, window)) layer = o;
            if (o->getComponent<ScrollRect>()) {
                scrollView(o);
                scroll = o;
            }
            if (o->tag() == "Banner") banners.push_back({o, rectOf(o), layer, scroll});
            if (takesPointer(o)) {
                controls.push_back({o, rectOf(o), layer, scroll});
                for (GameObject* ch : o->children()) pictures(ch, scroll);
            }
        }
        for (GameObject* ch : o->children()) node(ch, layer, scroll);
    }

    // The pictures on a control (its badge, its padlock) must show whole with it.
    void pictures(GameObject* o, const GameObject* scroll) {
        if (!o->activeSelf()) return;
        const auto* img = o->getComponent<Image>();
        if (img && img->enabled() && img->sprite && img->color.a > 0) {
            const Rect r = rectOf(o);
            if (!inside(r, scroll ? reach(scroll) : window))
                faults.push_back(describe(o, r) + " (a picture on a control) is cut off");
        }
        for (GameObject* ch : o->children()) pictures(ch, scroll);
    }

    // The viewport of a list must be inside the window; its controls are checked against the reach of its
    // scrolling below.
    void scrollView(GameObject* o) {
        const auto* sr = o->getComponent<ScrollRect>();
        const GameObject* view = o->findChild(sr->viewportPath);
        const Rect v = view ? rectOf(view) : rectOf(o);
        if (!inside(v, window)) faults.push_back(describe(o, v) + " (a list) is outside the window");
    }

    // Where a control of a list can be brought by scrolling: along a scrolling direction anywhere over the
    // content when the content is longer than the viewport, else within the viewport.
    Rect reach(const GameObject* scroll) const {
        const auto* sr = scroll->getComponent<ScrollRect>();
        const GameObject* view = scroll->findChild(sr->viewportPath);
        const GameObject* content = scroll->findChild(sr->contentPath);
        Rect v = view ? rectOf(view) : rectOf(scroll);
        if (!content) return v;
        const Rect c = rectOf(content);
        if (sr->vertical && c.h > v.h) v.y = c.y, v.h = c.h;
        if (sr->horizontal && c.w > v.w) v.x = c.x, v.w = c.w;
        return v;
    }

    void check() {
        for (const Control& c : controls) {
            if (c.scroll) {
                if (!inside(c.rect, reach(c.scroll)))
                    faults.push_back(describe(c.object, c.rect) + " cannot be scrolled into its list " + c.scroll->path());
            } else if (!inside(c.rect, window)) {
                faults.push_back(describe(c.object, c.rect) + " is outside the window");
            }
        }
        for (const Control& b : banners)
            for (const Control& c : controls)
                if (c.layer == b.layer && overlap(b.rect, c.rect))
                    faults.push_back(describe(b.object, b.rect) + " (a banner) covers " + describe(c.object, c.rect));
        for (size_t i = 0; i < controls.size(); ++i) {
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const Control &a = controls[i], &b = controls[j];
                if (a.layer != b.layer || isAncestor(a.object, b.object) || isAncestor(b.object, a.object)) continue;
                // A list's controls move together: they are compared with each other, and the list's viewport
                // with the controls around it.
                Rect ra = a.rect, rb = b.rect;
                const GameObject *oa = a.object, *ob = b.object;
                if (a.scroll != b.scroll) {
                    if (a.scroll && b.scroll) continue;
                    const GameObject* s = a.scroll ? a.scroll : b.scroll;
                    if (a.scroll) ra = rectOf(s), oa = s;
                    else rb = rectOf(s), ob = s;
                }
                if (overlap(ra, rb)) faults.push_back(describe(oa, ra) + " overlaps " + describe(ob, rb));
            }
        }
    }
};

void findScreens(GameObject* o, std::vector<GameObject*>& out) {
    if (!o->activeInHierarchy()) return;
    if (o->getComponent<Canvas>()) {
        out.push_back(o);
        return;
    }
    for (GameObject* ch : o->children()) findScreens(ch, out);
}

}  // namespace

std::vector<std::string> layoutFaults(World& world) {
    const vec2 size = world.screenSize();
    std::vector<GameObject*> screens;
    for (GameObject* root : world.rootObjects()) findScreens(root, screens);
    std::vector<std::string> faults;
    for (GameObject* s : screens) {
        Walk walk;
        walk.window = {0, 0, size.x, size.y};
        walk.screen(s);
        walk.check();
        // One overlap between a list and a control is said once, however many of its rows it covers.
        for (auto& f : walk.faults) {
            bool seen = false;
            for (const auto& g : faults) seen = seen || g == f;
            if (!seen) faults.push_back(std::move(f));
        }
    }
    return faults;
}

}  // namespace tv
