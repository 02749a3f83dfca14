/*
 * Works out where UI rectangles lie and runs the widgets that depend on them. A rectangle's place
 * is computed afresh on each request by walking up to its canvas, so a changed anchor, scale or
 * window size shows in the next reading without any invalidation. Scrolling, grid layout and
 * animation all work by writing to these inputs: the first two set anchors, positions and sizes,
 * and the last sets the transform's scale, position or rotation. Layout runs in canvas units, and
 * the canvas's scale factor converts to and from screen pixels. Pointer events drive buttons,
 * triggers and scroll views, while per-frame updates carry on flings, grids and clips.
 */
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace tv {

// ---------------------------------------------------------------- RectTransform

void RectTransform::load(const nlohmann::json& j) {
    field::get(j, "anchorMin", anchorMin);
    field::get(j, "anchorMax", anchorMax);
    vec2 a{-1};
    field::get(j, "anchor", a);  // shorthand: both anchors at one point
    // The -1 marks the shorthand as not given. A given one replaces both anchors read above.
    if (a.x >= 0) anchorMin = anchorMax = a;
    field::get(j, "pivot", pivot);
    field::get(j, "anchoredPosition", anchoredPosition);
    field::get(j, "sizeDelta", sizeDelta);
    // Another key for the same field; being read later, it wins over "sizeDelta".
    field::get(j, "size", sizeDelta);
    field::get(j, "spanMin", spanMin);
    field::get(j, "spanMax", spanMax);
}

// The search begins at the object itself, so a rectangle on the canvas object finds that canvas.
// With nested canvases the nearest one counts.
Canvas* RectTransform::canvas() const {
    for (GameObject* o = gameObject(); o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

Rect RectTransform::Placement::shown() const {
    return {layout.x * scale.x + offset.x, layout.y * scale.y + offset.y, layout.w * scale.x, layout.h * scale.y};
}

// Recurses through the parents until it reaches a canvas, which starts at the origin with scale 1
// and offset 0. The recursion also ends at a parent with neither a rectangle nor a canvas: the
// full canvas area, or the screen if there is no canvas, then stands in as the parent, and
// transforms further up have no effect.
RectTransform::Placement RectTransform::placement() const {
    GameObject* self = gameObject();
    if (self->getComponent<Canvas>()) {
        const vec2 s = self->getComponent<Canvas>()->canvasSize();
        return {{0, 0, s.x, s.y}};
    }
    GameObject* p = self->parent();
    Placement parent;
    if (p && p->getComponent<RectTransform>()) {
        parent = p->getComponent<RectTransform>()->placement();
    } else if (p && p->getComponent<Canvas>()) {
        const vec2 s = p->getComponent<Canvas>()->canvasSize();
        parent.layout = {0, 0, s.x, s.y};
    } else {
        Canvas* c = canvas();
        const vec2 s = c ? c->canvasSize() : World::current().screenSize();
        parent.layout = {0, 0, s.x, s.y};
    }
    return placementIn(parent);
}

RectTransform::Placement RectTransform::placementIn(const Placement& parent) const {
    Placement out;
    out.layout = layoutRectIn(parent.layout);
    // The transform's scale grows or shrinks the rectangle and everything on it about its pivot; its position
    // nudges them (animations do both).
    const vec3 sc3 = transform().localScale(), lp3 = transform().localPosition();
    const vec2 sc{sc3.x, sc3.y}, lp{lp3.x, lp3.y};
    const vec2 pivotPoint{out.layout.x + pivot.x * out.layout.w, out.layout.y + pivot.y * out.layout.h};
    out.scale = parent.scale * sc;
    // Keeps the pivot fixed under scaling. With layout x 100, width 200, pivot 0.5, scale 0.5 and
    // an unscaled parent, the pivot point is 200 and the offset 200 - 200 * 0.5 = 100. The left
    // edge shows at 100 * 0.5 + 100 = 150 and the width is 100, so the centre is still at 200. The
    // nudge is multiplied by the parent's scale but not by the rectangle's own.
    out.offset = parent.scale * (pivotPoint + lp - pivotPoint * sc) + parent.offset;
    return out;
}

Rect RectTransform::canvasRect() const { return placement().shown(); }

// Each axis is limited on its own, and only when its spanMax is above 0. On such an axis spanMin
// must not exceed spanMax, as std::clamp requires. Inside the range this gives the same result as
// anchoredIn on the real parent.
Rect RectTransform::layoutRectIn(const Rect& parent) const {
    if (spanMax.x > 0 || spanMax.y > 0) {
        Rect within = parent;
        if (spanMax.x > 0) within.w = std::clamp(parent.w, spanMin.x, spanMax.x);
        if (spanMax.y > 0) within.h = std::clamp(parent.h, spanMin.y, spanMax.y);
        if (within.w != parent.w || within.h != parent.h) {
            Rect r = anchoredIn(within);
            const vec2 c = r.center();
            // Moves the centre to the same fraction of the real parent. For a parent 2000 wide at
            // x 0 and a spanMax of 1600, a centre laid out at 400 is a quarter of the way along;
            // the shift is 400 * 400 / 1600 = 100, and 500 is a quarter of 2000. The test avoids
            // dividing by a zero size.
            if (within.w > 0) r.x += (parent.w - within.w) * (c.x - parent.x) / within.w;
            if (within.h > 0) r.y += (parent.h - within.h) * (c.y - parent.y) / within.h;
            return r;
        }
    }
    return anchoredIn(parent);
}

// When the anchors differ, the size follows the parent. Anchors 0 and 1 in a parent 500 wide, with
// sizeDelta -20 and pivot 0.5, give a width of 480 and a pivot at 250, so x is 10 and a margin of
// 10 is left on either side. When the anchors coincide, sizeDelta is the whole size.
Rect RectTransform::anchoredIn(const Rect& parent) const {
    const float ax0 = parent.x + anchorMin.x * parent.w, ax1 = parent.x + anchorMax.x * parent.w;
    const float ay0 = parent.y + anchorMin.y * parent.h, ay1 = parent.y + anchorMax.y * parent.h;
    const vec2 size{ax1 - ax0 + sizeDelta.x, ay1 - ay0 + sizeDelta.y};
    const vec2 pivotPos{ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x,
                        ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y};
    return {pivotPos.x - pivot.x * size.x, pivotPos.y - pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::screenRect() const {
    Rect r = canvasRect();
    Canvas* c = canvas();
    const float s = c ? c->scaleFactor() : 1.0f;
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}

// ---------------------------------------------------------------- Canvas

void Canvas::load(const nlohmann::json& j) {
    field::get(j, "renderMode", renderMode);
    field::get(j, "sortingOrder", sortingOrder);
    field::get(j, "referenceResolution", referenceResolution);
    field::get(j, "planeDistance", planeDistance);
}

// For a 1280x720 reference, a 2560x720 window has a mean of about 1.41 but a short-side ratio of
// 1, so the scale is 1 and the canvas becomes 2560x720. A 1000x1000 window has a mean of about
// 1.04 against 1.39, so the mean is used. A size of zero or less gives 1, which keeps canvasSize
// from dividing by zero.
float Canvas::scaleFor(vec2 screen, vec2 reference) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Match width and height equally: the geometric mean of the two ratios. Past the two shapes the screens
    // are made for (the reference held sideways or upright) the short side stays as long as the reference's
    // short side, so a very wide or very tall window gets more room along its long side, not a squashed layout.
    const float mean = std::sqrt((screen.x / reference.x) * (screen.y / reference.y));
    const float shortSide = std::min(screen.x, screen.y) / std::min(reference.x, reference.y);
    return std::min(mean, shortSide);
}

float Canvas::scaleFactor() const { return scaleFor(World::current().screenSize(), referenceResolution); }

vec2 Canvas::canvasSize() const { return World::current().screenSize() / scaleFactor(); }

// ---------------------------------------------------------------- graphics

void Graphic::load(const nlohmann::json& j) {
    field::get(j, "color", color);
    field::get(j, "raycastTarget", raycastTarget);
}

void Image::load(const nlohmann::json& j) {
    Graphic::load(j);
    field::get(j, "sprite", sprite);
    field::get(j, "imageType", type);
    field::get(j, "fillMethod", fillMethod);
    field::get(j, "fillAmount", fillAmount);
    field::get(j, "preserveAspect", preserveAspect);
}

void SpriteRenderer::load(const nlohmann::json& j) {
    field::get(j, "sprite", sprite);
    field::get(j, "color", color);
    field::get(j, "size", size);
}

void Text::load(const nlohmann::json& j) {
    // Runs after the constructor has turned raycastTarget off, so a template can still turn it on
    // for a label.
    Graphic::load(j);
    field::get(j, "text", text);
    field::get(j, "fontSize", fontSize);
    field::get(j, "alignment", alignment);
    field::get(j, "bold", bold);
}

// ---------------------------------------------------------------- Button

void Button::load(const nlohmann::json& j) {
    field::get(j, "interactable", interactable);
    field::get(j, "onClick", onClickHandler);
}

uint32_t Button::pointerEvents() const {
    return static_cast<uint32_t>(PointerKind::Down) | static_cast<uint32_t>(PointerKind::Up) |
           static_cast<uint32_t>(PointerKind::Click);
}

void Button::onPointer(PointerKind kind, PointerEvent&) {
    switch (kind) {
        // A press on a button that is not interactable never shows as held.
        case PointerKind::Down: pressed = interactable; break;
        case PointerKind::Up: pressed = false; break;
        case PointerKind::Click:
            // Tested again here because the button may have been switched off between the press
            // and the click.
            if (interactable) click();
            break;
        default: break;
    }
}

namespace {
// Written only by the guard in click().
Button* g_clicking = nullptr;
}  // namespace

Button* Button::clicking() { return g_clicking; }

void Button::click() {
    // Restores the earlier value on every way out of click(), including the early returns below.
    // If a listener clicks a second button, clicking() names the second one during that inner
    // click and the first one again afterwards.
    struct Clicking {
        Button* previous;
        explicit Clicking(Button* b) : previous(g_clicking) { g_clicking = b; }
        ~Clicking() { g_clicking = previous; }
    } scope(this);
    auto listeners = onClick;  // a listener may add or remove listeners
    for (auto& fn : listeners) fn();
    // Listeners added in code have all run by now; the handler named in the template comes last.
    if (onClickHandler.empty()) return;
    const size_t dot = onClickHandler.find('.');
    if (dot == std::string::npos) {
        logWarning("button " + gameObject()->path() + ": handler \"" + onClickHandler + "\" is not Type.method");
        return;
    }
    // Splits at the first dot: "Shop.open" gives type "Shop" and method "open". A missing
    // component and a method call that reports failure end in the same warning.
    const std::string type = onClickHandler.substr(0, dot), method = onClickHandler.substr(dot + 1);
    Component* target = World::current().findComponentByType(type);
    if (!target || !target->callMethod(method))
        logWarning("button " + gameObject()->path() + ": no handler " + onClickHandler);
}

// ---------------------------------------------------------------- EventTrigger

uint32_t EventTrigger::pointerEvents() const {
    uint32_t m = 0;
    for (auto& l : listeners_) m |= static_cast<uint32_t>(l.first);
    return m;
}

void EventTrigger::onPointer(PointerKind kind, PointerEvent& e) {
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n && i < listeners_.size(); ++i)
        if (listeners_[i].first == kind) listeners_[i].second(e);
}

// ---------------------------------------------------------------- ScrollRect

void ScrollRect::load(const nlohmann::json& j) {
    field::get(j, "horizontal", horizontal);
    field::get(j, "vertical", vertical);
    field::get(j, "content", contentPath);
    field::get(j, "viewport", viewportPath);
}

uint32_t ScrollRect::pointerEvents() const {
    return static_cast<uint32_t>(PointerKind::BeginDrag) | static_cast<uint32_t>(PointerKind::Drag) |
           static_cast<uint32_t>(PointerKind::EndDrag) | static_cast<uint32_t>(PointerKind::Down);
}

// Without a content rectangle no event has any effect, and no drag begins.
void ScrollRect::onPointer(PointerKind kind, PointerEvent& e) {
    GameObject* content = gameObject()->findChild(contentPath);
    auto* rt = content ? content->getComponent<RectTransform>() : nullptr;
    if (!rt) return;
    Canvas* c = rt->canvas();
    const float s = c ? c->scaleFactor() : 1.0f;
    switch (kind) {
        // Touching the list stops a running fling at once.
        case PointerKind::Down: velocity_ = vec2(0); break;
        case PointerKind::BeginDrag: dragging_ = true; break;
        case PointerKind::Drag: {
            // The pointer moves in screen pixels but anchoredPosition is in canvas units: 10
            // pixels at a scale of 2 move the content by 5.
            vec2 d = e.delta / s;
            if (!horizontal) d.x = 0;
            if (!vertical) d.y = 0;
            rt->anchoredPosition += d;
            // The lower limit avoids dividing by zero in a frame that takes no time.
            const float dt = std::max(World::current().deltaTime(), 1e-3f);
            // Must be set before clampContent, which clears the speed on an axis where the content
            // has hit its edge. A move of 5 units in 0.02 s gives 250 units a second.
            velocity_ = d / dt;
            clampContent();
            break;
        }
        case PointerKind::EndDrag: dragging_ = false; break;
        default: break;
    }
}

void ScrollRect::update() {
    // During a drag the pointer events move the content. Below one unit a second the fling counts
    // as finished.
    if (dragging_ || glm::length(velocity_) < 1.0f) return;
    GameObject* content = gameObject()->findChild(contentPath);
    auto* rt = content ? content->getComponent<RectTransform>() : nullptr;
    if (!rt) return;
    const float dt = World::current().deltaTime();
    rt->anchoredPosition += velocity_ * dt;
    // Raising to the power of dt makes the decay of the speed independent of the frame rate: two
    // steps of 0.5 s leave the same 13.5 % as one step of 1 s.
    velocity_ *= std::pow(0.135f, dt);  // inertia: the fling dies out in about a second
    clampContent();
}

// Measures both rectangles as shown and moves the content by the gap. Both content and viewport
// must have a rectangle, otherwise nothing is limited.
void ScrollRect::clampContent() {
    GameObject* content = gameObject()->findChild(contentPath);
    GameObject* view = gameObject()->findChild(viewportPath);
    auto* rt = content ? content->getComponent<RectTransform>() : nullptr;
    auto* vt = view ? view->getComponent<RectTransform>() : nullptr;
    if (!rt || !vt) return;
    const Rect c = rt->canvasRect(), v = vt->canvasRect();
    if (vertical) {
        // Content top may not go below the viewport top; its bottom not above the viewport bottom.
        float dy = 0;
        // Content that fits is held against the viewport's top, so it cannot be dragged away. For
        // longer content and a viewport from 100 to 500, a content top at 400 gives dy 100, and a
        // content bottom at 150 gives dy -50.
        if (c.h <= v.h) dy = (v.y + v.h) - (c.y + c.h);
        else if (c.y + c.h < v.y + v.h) dy = (v.y + v.h) - (c.y + c.h);
        else if (c.y > v.y) dy = v.y - c.y;
        rt->anchoredPosition.y += dy;
        // Only the axis that was corrected loses its speed; the other goes on.
        if (dy != 0) velocity_.y = 0;
    }
    if (horizontal) {
        float dx = 0;
        // Content that fits is held against the left edge.
        if (c.w <= v.w) dx = v.x - c.x;
        else if (c.x > v.x) dx = v.x - c.x;
        else if (c.x + c.w < v.x + v.w) dx = (v.x + v.w) - (c.x + c.w);
        rt->anchoredPosition.x += dx;
        if (dx != 0) velocity_.x = 0;
    }
}

void ScrollRect::scrollToStart() {
    // Otherwise the next update would carry the content away from the start again.
    velocity_ = vec2(0);
    GameObject* content = gameObject()->findChild(contentPath);
    GameObject* view = gameObject()->findChild(viewportPath);
    auto* rt = content ? content->getComponent<RectTransform>() : nullptr;
    auto* vt = view ? view->getComponent<RectTransform>() : nullptr;
    if (!rt || !vt) return;
    const Rect c = rt->canvasRect(), v = vt->canvasRect();
    // The shift is measured from where the content lies now, so it works from any scroll position
    // and a second call moves nothing.
    if (vertical) rt->anchoredPosition.y += (v.y + v.h) - (c.y + c.h);
    if (horizontal) rt->anchoredPosition.x += v.x - c.x;
}

// ---------------------------------------------------------------- GridLayout

void GridLayout::load(const nlohmann::json& j) {
    field::get(j, "cellSize", cellSize);
    field::get(j, "minPitchX", minPitchX);
    field::get(j, "pitchY", pitchY);
    field::get(j, "minColumns", minColumns);
    field::get(j, "maxColumns", maxColumns);
    field::get(j, "padTop", padTop);
    field::get(j, "padBottom", padBottom);
    field::get(j, "isContent", isContent);
}

// Runs on enabling and again every frame, so children that are added, hidden or shown, and changes
// of window size, are picked up without a call. It overwrites the anchors, pivot, span, size and
// position of each active child rectangle, so values set there by other code do not last.
void GridLayout::arrange() {
    GameObject* self = gameObject();
    auto* rt = self->getComponent<RectTransform>();
    GameObject* content = isContent ? self : self->parent();
    auto* ct = content ? content->getComponent<RectTransform>() : nullptr;
    GameObject* view = content ? content->parent() : nullptr;
    auto* vt = view ? view->getComponent<RectTransform>() : nullptr;
    if (!rt || !ct || !vt) return;
    int n = 0;
    // Must use the same test as the placing loop below, or the row count would not match the cells
    // placed.
    for (GameObject* ch : self->children())
        if (ch->activeSelf() && ch->getComponent<RectTransform>()) ++n;
    const float width = rt->canvasRect().w;
    const int fit = minPitchX > 0 ? static_cast<int>(width / minPitchX) : maxColumns;
    // The inner max keeps the limits in order for std::clamp, and the outer one keeps cols at 1 or
    // more for the divisions below. A width of 500 with minPitchX 120 fits 4 columns.
    const int cols = std::max(1, std::clamp(fit, minColumns, std::max(minColumns, maxColumns)));
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (n + cols - 1) / cols;
    // The last row adds its cell height, not a full pitch. Three rows with pitch 120, cell height
    // 100 and pads of 10 need 10 + 240 + 100 + 10 = 360.
    const float need = rows > 0 ? padTop + static_cast<float>(rows - 1) * pitchY + cellSize.y + padBottom : 0;
    const float viewH = vt->canvasRect().h;
    // The content hangs from the viewport's top, as tall as the rows or the viewport.
    ct->anchorMin.y = ct->anchorMax.y = 1;
    // With the pivot at the top, a change of height moves only the bottom edge. The scroll
    // position in anchoredPosition is left alone.
    ct->pivot.y = 1;
    ct->sizeDelta.y = std::max(need, viewH);
    // If 360 is needed in a viewport of 500, the spare 140 is halved and the first row starts 70 +
    // 10 = 80 below the top.
    const float top = (need < viewH ? (viewH - need) / 2 : 0) + padTop;
    const float pitchX = width / static_cast<float>(cols);
    int i = 0;
    for (GameObject* ch : self->children()) {
        auto* c = ch->activeSelf() ? ch->getComponent<RectTransform>() : nullptr;
        if (!c) continue;
        const int r = i / cols, col = i % cols;
        ++i;
        c->anchorMin = c->anchorMax = vec2(0, 1);
        c->pivot = vec2(0.5f);
        // A size range left on a child would make layoutRectIn shift it out of its cell.
        c->spanMin = c->spanMax = vec2(0);
        c->sizeDelta = cellSize;
        // Positions are cell centres measured from the top left corner, and y is negative because
        // it grows upwards. With 4 columns in a width of 500 the centres are at 62.5, 187.5 and so
        // on.
        c->anchoredPosition = {(static_cast<float>(col) + 0.5f) * pitchX,
                               -(top + cellSize.y * 0.5f + static_cast<float>(r) * pitchY)};
    }
}

// ---------------------------------------------------------------- Animation

void Animation::load(const nlohmann::json& j) {
    field::get(j, "clip", clip);
    field::get(j, "wrapMode", wrapMode);
    field::get(j, "length", length);
    field::get(j, "amplitude", amplitude);
    field::get(j, "playAutomatically", playAutomatically);
}

// Records the resting pose that every clip is computed from and that stop() puts back.
void Animation::awake() {
    baseScale_ = transform().localScale();
    basePos_ = transform().localPosition();
    haveBase_ = true;
}

void Animation::onEnable() {
    if (playAutomatically) play();
}

void Animation::play() {
    // play() may be called before awake(), and the pose has to be recorded before apply() changes
    // it.
    if (!haveBase_) awake();
    startTime_ = World::current().time();
    playing_ = true;
    // Shows the first pose at once rather than at the next update; for "pop" that is scale 0.
    apply(0);
}

void Animation::stop() {
    playing_ = false;
    if (haveBase_) {
        transform().setLocalScale(baseScale_);
        transform().setLocalPosition(basePos_);
    }
}

// A "once" clip counts as over as soon as its length has passed, even if update() has not yet
// cleared playing_.
bool Animation::isPlaying() const {
    if (!playing_) return false;
    if (wrapMode != "once") return true;
    return World::current().time() - startTime_ < length;
}

void Animation::update() {
    if (!playing_) return;
    // Keeps a zero length from dividing by zero.
    const float len = std::max(length, 1e-3f);
    float t = static_cast<float>((World::current().time() - startTime_) / len);
    if (wrapMode == "once") {
        if (t >= 1) {
            // Lands exactly on the end pose, since a frame rarely falls on t = 1.
            apply(1);
            playing_ = false;
            return;
        }
    } else if (wrapMode == "loop") {
        t -= std::floor(t);
    } else {  // pingpong
        // One cycle takes two lengths: t = 1.25 becomes 0.75 on the way back. Any wrap mode other
        // than "once" and "loop" ends up here.
        t = std::fmod(t, 2.0f);
        if (t > 1) t = 2 - t;
    }
    apply(t);
}

// Computes each pose from the recorded base, not from the current one, so errors do not build up
// from frame to frame. An unknown clip name gives the base pose.
void Animation::apply(float t) {
    vec3 s = baseScale_;
    vec3 p = basePos_;
    if (clip == "pop") {
        // Ease out with a small overshoot (back easing).
        const float c1 = 1.70158f, c3 = c1 + 1, u = t - 1;
        // The factor is 0 at t = 0, about 1.09 at t = 0.5 and exactly 1 at t = 1.
        const float k = 1 + c3 * u * u * u + c1 * u * u;
        s = baseScale_ * k;
    } else if (clip == "pulse") {
        s = baseScale_ * (1.0f + 0.06f * amplitude * std::sin(t * glm::two_pi<float>()));
    } else if (clip == "slide") {
        const float u = 1 - t;
        // The distance shrinks with the cube of the time left: with amplitude 1 it is 200 below at
        // the start, 25 at half time and 0 at the end.
        p.y = basePos_.y - 200 * amplitude * u * u * u;
    } else if (clip == "bob") {
        p.y = basePos_.y + 12 * amplitude * std::sin(t * glm::two_pi<float>());
    } else if (clip == "spin") {
        transform().setLocalEulerAngles({0, 0, -360 * t});
        // Returns early so that scale and position stay untouched.
        return;
    }
    transform().setLocalScale(s);
    transform().setLocalPosition(p);
}

}  // namespace tv
