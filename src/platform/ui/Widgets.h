#pragma once
// The UI toolkit: rectangles laid out by anchors, screens (canvases), images,
// text labels, buttons, pointer-event triggers, scroll views and a small
// animation component. Screens are laid out in reference pixels (the canvas
// units of a 1280x720 reference screen, scaled to the real screen by the
// geometric mean of the width and height ratios, within the shapes between the
// reference held sideways and upright); pointer events carry screen pixels,
// origin bottom left.
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

namespace tv {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
    bool contains(vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class Canvas;

// A rectangle placed inside its parent's rectangle by anchors (fractions of the
// parent), a pivot, an anchored position (offset of the pivot from the anchor
// point) and a size delta (size beyond the anchors' span).
//
// A rectangle made for a range of parent sizes (a screen's layout held sideways
// and upright, with everything in between following the parent's width and
// height) names that range: past it, the rectangle is laid out as in a parent
// of the nearest size in the range and keeps its size, and its centre stays at
// the same fraction of the parent.
class RectTransform : public Component {
    TV_COMPONENT(RectTransform)
public:
    void load(const nlohmann::json& j) override;
    vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
    vec2 anchoredPosition{0}, sizeDelta{100, 100};
    vec2 spanMin{0}, spanMax{0};  // the parent sizes the anchors are made for (0: any)

    // Where a rectangle is: laid out in its parent's layout rectangle (`layout`), then shown through the
    // scales and nudges of the transforms from it up to the canvas: shown = layout * scale + offset. A
    // panel that grows in grows everything on it.
    struct Placement {
        Rect layout;
        vec2 scale{1}, offset{0};
        Rect shown() const;
    };
    Placement placement() const;
    // The same, given its parent's placement (the parent's, or its canvas's).
    Placement placementIn(const Placement& parent) const;

    // The rectangle as shown, in its canvas's reference pixels.
    Rect canvasRect() const;
    // The rectangle in screen pixels.
    Rect screenRect() const;
    Canvas* canvas() const;

private:
    Rect layoutRectIn(const Rect& parent) const;
    Rect anchoredIn(const Rect& parent) const;
};

// The root of a screen. Overlay screens are drawn over the game; camera screens
// are drawn by a camera (in this engine: also over the game, in sorting order).
class Canvas : public Component {
    TV_COMPONENT(Canvas)
public:
    void load(const nlohmann::json& j) override;
    std::string renderMode = "overlay";  // "overlay" or "camera"
    int sortingOrder = 0;
    vec2 referenceResolution{1280, 720};
    GameObject* worldCamera = nullptr;
    float planeDistance = 100;

    // Reference pixels -> screen pixels.
    float scaleFactor() const;
    // The same for any screen and reference size.
    static float scaleFor(vec2 screen, vec2 reference);
    vec2 canvasSize() const;
};

// Drawn UI element with a colour; receives pointer hits when raycastTarget.
class Graphic : public Component {
public:
    void load(const nlohmann::json& j) override;
    glm::vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;
};

class Image : public Graphic {
    TV_COMPONENT(Image)
public:
    void load(const nlohmann::json& j) override;
    const Sprite* sprite = nullptr;
    std::string type = "simple";          // "simple", "sliced" or "filled"
    std::string fillMethod = "horizontal";  // "horizontal", "vertical", "radial"
    float fillAmount = 1;
    bool preserveAspect = false;
    void setSprite(const Sprite* s) { sprite = s; }
};

// A sprite in the 3D scene (car lights).
class SpriteRenderer : public Component {
    TV_COMPONENT(SpriteRenderer)
public:
    void load(const nlohmann::json& j) override;
    const Sprite* sprite = nullptr;
    glm::vec4 color{1, 1, 1, 1};
    vec2 size{0.5f, 0.5f};
};

class Text : public Graphic {
    TV_COMPONENT(Text)
public:
    Text() { raycastTarget = false; }
    void load(const nlohmann::json& j) override;
    std::string text;
    int fontSize = 24;
    std::string alignment = "center";  // "center", "left", "right"
    bool bold = true;
};

// A clickable element. `onClickHandler` names an operation "Type.method" of a
// live component (bound in the template); `onClick` holds listeners added in code.
class Button : public Component {
    TV_COMPONENT(Button)
public:
    void load(const nlohmann::json& j) override;
    uint32_t pointerEvents() const override;
    void onPointer(PointerKind kind, PointerEvent& e) override;
    void onDisable() override { pressed = false; }

    bool interactable = true;
    std::string onClickHandler;
    std::vector<std::function<void()>> onClick;
    bool pressed = false;  // drawn darker while a finger holds it
    void click();
    // The button whose click is being handled right now (null outside a click). A handler shared by a
    // list of buttons reads which one it was from here: with several fingers down, the last object
    // pressed need not be the button that was clicked.
    static Button* clicking();
};

// Listeners for pointer events on its object's rectangle.
class EventTrigger : public Component {
    TV_COMPONENT(EventTrigger)
public:
    using Listener = std::function<void(PointerEvent&)>;
    void add(PointerKind kind, Listener fn) { listeners_.push_back({kind, std::move(fn)}); }
    uint32_t pointerEvents() const override;
    void onPointer(PointerKind kind, PointerEvent& e) override;

private:
    std::vector<std::pair<PointerKind, Listener>> listeners_;
};

// Clips its children to its rectangle (the viewport of a scroll view).
class RectMask : public Component {
    TV_COMPONENT(RectMask)
};

// Lays out its active children in rows of equal cells across its own width: as
// many columns as fit `minPitchX` apart (between minColumns and maxColumns),
// spread evenly, rows `pitchY` apart. Its parent (or, with isContent, itself)
// is the content of a scroll view: that is made as tall as the rows (a list
// that does not fit scrolls), and rows that fit the viewport are centred in it.
class GridLayout : public Component {
    TV_COMPONENT(GridLayout)
public:
    void load(const nlohmann::json& j) override;
    void onEnable() override { arrange(); }
    void update() override { arrange(); }
    void arrange();
    vec2 cellSize{100, 100};
    float minPitchX = 120, pitchY = 120;
    int minColumns = 1, maxColumns = 99;
    float padTop = 0, padBottom = 0;  // room above the first row and below the last
    bool isContent = false;
};

// Drag to scroll a content rectangle inside a viewport.
class ScrollRect : public Component {
    TV_COMPONENT(ScrollRect)
public:
    void load(const nlohmann::json& j) override;
    uint32_t pointerEvents() const override;
    void onPointer(PointerKind kind, PointerEvent& e) override;
    void update() override;
    bool horizontal = false, vertical = true;
    std::string contentPath = "Viewport/Content", viewportPath = "Viewport";
    // Scrolls so that the content's top (vertical) or left (horizontal) edge is at the viewport's.
    void scrollToStart();

private:
    void clampContent();
    vec2 velocity_{0};
    bool dragging_ = false;
};

// A simple procedural animation of its object's transform: "pop" (scale from 0
// with an overshoot), "pulse" (gentle breathing), "slide" (in from below),
// "spin" (about z), "bob" (up and down). Wrap modes: "once", "loop", "pingpong".
class Animation : public Component {
    TV_COMPONENT(Animation)
public:
    void load(const nlohmann::json& j) override;
    void awake() override;
    void onEnable() override;
    void update() override;
    void play();
    void stop();
    bool isPlaying() const;
    std::string clip = "pop";
    std::string wrapMode = "once";
    float length = 0.4f;
    float amplitude = 1;
    bool playAutomatically = true;

private:
    void apply(float t);
    double startTime_ = 0;
    bool playing_ = false;
    vec3 baseScale_{1};
    vec3 basePos_{0};
    bool haveBase_ = false;
};

}  // namespace tv
