#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/Widgets.h"

namespace tv {
namespace {
EventSystem* g_current = nullptr;

bool handles(const GameObject* o, PointerKind kind) {
    for (auto& c : o->components())
        if (c->enabled() && (c->pointerEvents() & static_cast<uint32_t>(kind))) return true;
    return false;
}

struct Hit {
    GameObject* object;
    int sorting;
    size_t order;
};

// What a hit test needs of an object's components, found in one pass over them: the first
// RectTransform and Canvas (as getComponent finds them), whether it clips (RectMask), and whether
// an enabled Graphic takes hits.
struct UiParts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    bool mask = false;
    bool target = false;
};

// What each component class is to a hit test, worked out once per class.
enum UiRole : uint8_t { kKnown = 1, kRect = 2, kCanvas = 4, kMask = 8, kGraphic = 16 };

uint8_t uiRole(Component* c) {
    const auto work = [c] {
        return static_cast<uint8_t>(kKnown | (componentCast<RectTransform>(c) ? kRect : 0) |
                                    (componentCast<Canvas>(c) ? kCanvas : 0) | (componentCast<RectMask>(c) ? kMask : 0) |
                                    (componentCast<Graphic>(c) ? kGraphic : 0));
    };
    const uint32_t type = c->typeIndex();
    if (type == 0) return work();  // not attached yet
    static std::vector<uint8_t> roles;
    if (roles.size() <= type) roles.resize(type + 1, 0);
    uint8_t& role = roles[type];
    if (role == 0) role = work();
    return role;
}

UiParts uiParts(const GameObject* o) {
    UiParts u;
    for (auto& owned : o->components()) {
        Component* c = owned.get();
        const uint8_t role = uiRole(c);
        if (!u.rect && (role & kRect)) {
            u.rect = static_cast<RectTransform*>(c);
            continue;
        }
        if (!u.canvas && (role & kCanvas)) {
            u.canvas = static_cast<Canvas*>(c);
            continue;
        }
        if (role & kMask) {
            u.mask = true;
            continue;
        }
        if (!u.target && (role & kGraphic)) {
            const auto* g = static_cast<Graphic*>(c);
            if (g->enabled() && g->raycastTarget) u.target = true;
        }
    }
    return u;
}

// Collects the raycast targets under a canvas in drawing order. The rectangles are placed
// on the way down (each child in its parent's), which gives what RectTransform::canvasRect
// gives without walking up from every widget. `layout` is the placement a child with a
// RectTransform is laid out in (null: it finds its own); `scale` the nearest canvas's scale
// factor (reference pixels to screen pixels; 1 without a canvas).
// With `firstOnly` it stops at the first hit (enough to know that the finger is over the UI).
bool collect(GameObject* o, vec2 p, int sorting, size_t& order, std::vector<Hit>& out, bool clipped,
             const RectTransform::Placement* layout, float scale, bool firstOnly) {
    if (!o->activeSelf()) return false;
    const UiParts u = uiParts(o);
    if (u.canvas) scale = u.canvas->scaleFactor();
    RectTransform::Placement placed{};
    Rect screen{};
    if (u.rect) {
        if (u.canvas) {
            const vec2 s = u.canvas->canvasSize();
            placed.layout = {0, 0, s.x, s.y};
        } else {
            placed = layout ? u.rect->placementIn(*layout) : u.rect->placement();
        }
        const Rect local = placed.shown();
        screen = {local.x * scale, local.y * scale, local.w * scale, local.h * scale};
    }
    if (u.rect && u.mask && !screen.contains(p)) clipped = true;
    if (!clipped && u.rect && u.target && screen.contains(p)) {
        out.push_back({o, sorting, order});
        if (firstOnly) return true;
    }
    ++order;
    const RectTransform::Placement* forChildren = nullptr;
    if (u.rect) {
        forChildren = &placed;
    } else if (u.canvas) {
        const vec2 s = u.canvas->canvasSize();
        placed.layout = {0, 0, s.x, s.y};
        forChildren = &placed;
    }
    for (GameObject* ch : o->children())
        if (collect(ch, p, sorting, order, out, clipped, forChildren, scale, firstOnly)) return true;
    return false;
}

// Finds the screens at or under `o`: a canvas may sit under a plain object of a scene (the garage's screens
// under its "Garage" object), as the renderer draws it there too. Screens inside a screen are its own.
void findScreens(GameObject* o, std::vector<GameObject*>& out) {
    if (!o->activeInHierarchy()) return;
    if (o->getComponent<Canvas>()) {
        out.push_back(o);
        return;
    }
    for (GameObject* ch : o->children()) findScreens(ch, out);
}
}  // namespace

EventSystem::~EventSystem() {
    if (g_current == this) g_current = nullptr;
}

void EventSystem::awake() {
    g_current = this;
    gameObject()->world().setPointerRouter(this);
}

void EventSystem::onDestroy() {
    if (g_current == this) {
        g_current = nullptr;
        gameObject()->world().setPointerRouter(nullptr);
    }
}

EventSystem* EventSystem::current() { return g_current; }

const std::vector<GameObject*>& EventSystem::screens() const {
    const World& world = gameObject()->world();
    if (screensVersion_ != world.graphVersion()) {
        screens_.clear();
        for (GameObject* r : world.rootObjects()) findScreens(r, screens_);
        screensVersion_ = world.graphVersion();
    }
    return screens_;
}

GameObject* EventSystem::raycast(vec2 p) const { return raycast(p, false); }

GameObject* EventSystem::raycast(vec2 p, bool firstOnly) const {
    static std::vector<Hit> hits;  // kept between calls, so that a frame allocates nothing
    hits.clear();
    size_t order = 0;
    for (GameObject* o : screens()) {
        Canvas* c = o->getComponent<Canvas>();
        if (c->enabled() && collect(o, p, c->sortingOrder, order, hits, false, nullptr, 1.0f, firstOnly)) break;
    }
    if (hits.empty()) return nullptr;
    auto top = std::max_element(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.sorting != b.sorting ? a.sorting < b.sorting : a.order < b.order;
    });
    return top->object;
}

bool EventSystem::isPointerOverGameObject(int id) const {
    for (const Finger& f : fingers_)
        if (f.id == id) return raycast(f.pos, true) != nullptr;
    return false;
}

EventSystem::Finger& EventSystem::finger(int id) {
    for (Finger& f : fingers_)
        if (f.id == id) return f;
    fingers_.push_back(Finger{});
    fingers_.back().id = id;
    return fingers_.back();
}

GameObject* EventSystem::handler(GameObject* from, PointerKind kind) const {
    for (GameObject* o = from; o; o = o->parent())
        if (handles(o, kind)) return o;
    return nullptr;
}

void EventSystem::send(GameObject* o, PointerKind kind, PointerEvent& e) {
    if (!o || o->destroyed() || !o->activeInHierarchy()) return;
    const size_t n = o->components().size();
    for (size_t i = 0; i < n && i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (c->enabled() && (c->pointerEvents() & static_cast<uint32_t>(kind))) c->onPointer(kind, e);
    }
}

void EventSystem::setHover(Finger& f, GameObject* hit) {
    std::vector<GameObject*>& chain = hoverScratch_;
    chain.clear();
    for (GameObject* o = hit; o; o = o->parent()) chain.push_back(o);
    // A finger that stays over the same objects (a drag on the steering wheel) enters and leaves nothing.
    if (chain == f.hovered) return;
    const std::vector<GameObject*> now = chain;
    PointerEvent e{f.id, f.pos, vec2(0), f.pressPos, false};
    const auto old = f.hovered;
    for (GameObject* o : old)
        if (std::find(now.begin(), now.end(), o) == now.end() && handles(o, PointerKind::Exit))
            send(o, PointerKind::Exit, e);
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (std::find(old.begin(), old.end(), *it) == old.end() && handles(*it, PointerKind::Enter))
            send(*it, PointerKind::Enter, e);
    f.hovered = std::move(now);
}

void EventSystem::forgetDestroyed() {
    for (Finger& f : fingers_) {
        std::erase_if(f.hovered, [](GameObject* o) { return o->destroyed(); });
        if (f.press && f.press->destroyed()) f.press = nullptr;
        if (f.click && f.click->destroyed()) f.click = nullptr;
        if (f.drag && f.drag->destroyed()) f.drag = nullptr;
    }
    if (selected_ && selected_->destroyed()) selected_ = nullptr;
}

void EventSystem::route(const std::vector<Input::Event>& events) {
    // Objects destroyed since the last frame are no longer targets.
    forgetDestroyed();

    for (const Input::Event& ev : events) {
        if (ev.kind == Input::EventKind::KeyDown || ev.kind == Input::EventKind::KeyUp) continue;
        Finger& f = finger(ev.finger);
        switch (ev.kind) {
            case Input::EventKind::Down: {
                f.pos = f.pressPos = ev.position;
                f.down = true;
                f.dragging = false;
                GameObject* hit = raycast(f.pos);
                setHover(f, hit);
                PointerEvent e{f.id, f.pos, vec2(0), f.pressPos, false};
                f.press = handler(hit, PointerKind::Down);
                f.click = handler(hit, PointerKind::Click);
                f.drag = handler(hit, PointerKind::Drag);
                f.eligibleForClick = true;
                // The pressed button becomes the selected object (also when nothing is hit).
                GameObject* sel = nullptr;
                for (GameObject* o = hit; o; o = o->parent())
                    if (o->getComponent<Button>()) {
                        sel = o;
                        break;
                    }
                selected_ = sel;
                if (f.press) send(f.press, PointerKind::Down, e);
                break;
            }
            case Input::EventKind::Move: {
                const vec2 delta = ev.position - f.pos;
                f.pos = ev.position;
                if (!f.down) break;
                PointerEvent e{f.id, f.pos, delta, f.pressPos, false};
                if (!f.dragging && f.drag && glm::length(f.pos - f.pressPos) >= dragThreshold) {
                    f.dragging = true;
                    send(f.drag, PointerKind::BeginDrag, e);
                    if (f.drag != f.press && f.drag != f.click) {
                        // A drag that belongs to a scroll view cancels the press of the button under it.
                        if (f.press) send(f.press, PointerKind::Up, e);
                        f.press = nullptr;
                        f.eligibleForClick = false;
                    }
                }
                if (f.dragging) send(f.drag, PointerKind::Drag, e);
                setHover(f, raycast(f.pos));
                break;
            }
            case Input::EventKind::Up: {
                if (!f.down) break;
                PointerEvent e{f.id, f.pos, vec2(0), f.pressPos, false};
                GameObject* hit = raycast(f.pos);
                if (f.press) send(f.press, PointerKind::Up, e);
                if (f.eligibleForClick && f.click && handler(hit, PointerKind::Click) == f.click)
                    send(f.click, PointerKind::Click, e);
                if (f.dragging && f.drag) send(f.drag, PointerKind::EndDrag, e);
                f.down = f.dragging = false;
                f.press = f.click = f.drag = nullptr;
                setHover(f, nullptr);
                break;
            }
            default: break;
        }
    }
}

}  // namespace tv
