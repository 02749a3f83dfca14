#include "play/BayView.h"

#include <algorithm>
#include <cmath>

#include "data/Enums.h"
#include "data/MenuState.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Widgets.h"
#include "play/MainScript.h"

namespace {
constexpr glm::vec4 kInside{0.25f, 0.86f, 0.42f, 1};
constexpr glm::vec4 kAcross{1.0f, 0.714f, 0.153f, 1};
constexpr glm::vec4 kOut{0.96f, 0.26f, 0.22f, 1};
constexpr glm::vec4 kPaint{1.0f, 0.9f, 0.45f, 0.95f};
constexpr glm::vec4 kBayFloor{0.55f, 0.62f, 0.72f, 0.22f};
constexpr float kLine = 3;      // picture pixels
constexpr float kEdgeIn = 3;
constexpr float kEdgeOut = 6;
// The bay's longer side takes this share of the picture's shorter side, leaving room for the car around it.
constexpr float kBayShare = 0.7f;
constexpr float kPad = 10;  // picture pixels kept clear at the picture's edges

const glm::vec4& edgeColour(ParkingBayArea::Edge e) {
    switch (e) {
        case ParkingBayArea::Edge::Inside: return kInside;
        case ParkingBayArea::Edge::Across: return kAcross;
        case ParkingBayArea::Edge::Out: return kOut;
    }
    return kOut;
}

void colour(tv::GameObject* o, const glm::vec4& c) {
    if (auto* img = o ? o->getComponent<tv::Image>() : nullptr) img->color = c;
}

tv::vec2 ground(const tv::mat4& toBay, tv::vec3 worldDir) {
    const glm::vec4 d = toBay * glm::vec4(worldDir, 0);
    return {d.x, d.z};
}
}  // namespace

tv::vec2 BayView::toPicture(tv::vec2 p, tv::vec2 right, tv::vec2 ahead, float scale) {
    return tv::vec2(glm::dot(p, right), glm::dot(p, ahead)) * scale;
}

bool BayView::find() {
    if (found_) return view_ != nullptr;
    found_ = true;
    view_ = gameObject()->findDescendant("BayView");
    if (!view_) return false;
    fill_ = view_->findDescendant("Floor");
    car_ = view_->findDescendant("Car");
    const char* lines[4] = {"LineLeft", "LineRight", "LineRear", "LineFront"};
    const char* edges[4] = {"EdgeFront", "EdgeRear", "EdgeLeft", "EdgeRight"};
    for (size_t i = 0; i < 4; ++i) {
        lines_[i] = view_->findDescendant(lines[i]);
        edges_[i] = view_->findDescendant(edges[i]);
    }
    return true;
}

// A bar from a to b (picture pixels from the picture's middle), `thickness` across; capped, it reaches half
// its thickness past each end, so that bars meeting at a corner close it.
void BayView::placeBar(tv::GameObject* bar, tv::vec2 a, tv::vec2 b, float thickness, bool capped) const {
    auto* rt = bar ? bar->getComponent<tv::RectTransform>() : nullptr;
    if (!rt) return;
    const tv::vec2 d = b - a;
    rt->anchorMin = rt->anchorMax = tv::vec2(0.5f);
    rt->anchoredPosition = (a + b) * 0.5f;
    rt->sizeDelta = {glm::length(d) + (capped ? thickness : 0.0f), thickness};
    bar->transform().setLocalEulerAngles({0, 0, glm::degrees(std::atan2(d.y, d.x))});
}

void BayView::refreshView() {
    if (!find()) return;
    const ParkingBayArea* bay = nullptr;
    tv::GameObject* cam = GameState::current().objects.MainCamera;
    if (GameState::current().session.currentScreen == ScreenList::GameScreen && GameState::current().level.fraction >= 1 && cam) {
        float best = 1e30f;
        for (const ParkingBayArea* b : ParkingBayArea::live()) {
            if (!b->carNear(kNear)) continue;
            const tv::vec2 mid = (b->footprint()[0] + b->footprint()[3]) * 0.5f;
            if (glm::dot(mid, mid) < best) best = glm::dot(mid, mid), bay = b;
        }
    }
    if (view_->activeSelf() != (bay != nullptr)) view_->setActive(bay != nullptr);
    if (!bay) return;

    // The picture is turned as the camera looks: its right is the screen's right, its up the way ahead on the
    // screen (the camera's up counts too, so a camera looking straight down still has an ahead).
    const tv::mat4 camWorld = cam->transform().worldMatrix();
    const tv::mat4 toBay = glm::inverse(bay->gameObject()->transform().worldMatrix());
    tv::vec2 right = ground(toBay, tv::vec3(camWorld[0]));
    tv::vec2 ahead = ground(toBay, tv::vec3(camWorld[2])) + ground(toBay, tv::vec3(camWorld[1]));
    if (glm::length(right) < 1e-4f || glm::length(ahead) < 1e-4f) return;
    right = glm::normalize(right);
    ahead = glm::normalize(ahead);

    // Bay and car both in the picture: the bay at a steady size while they fit, the view drawn back when the
    // car reaches further; the middle of the two in the middle.
    const ParkingBayArea::Footprint& f = bay->footprint();
    const tv::vec2 half = bay->size * 0.5f;
    const tv::vec2 c[4] = {{-half.x, -half.y}, {half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}};
    tv::vec2 lo{1e30f}, hi{-1e30f};
    for (const tv::vec2& p : c) lo = glm::min(lo, toPicture(p, right, ahead, 1)), hi = glm::max(hi, toPicture(p, right, ahead, 1));
    for (const tv::vec2& p : f) lo = glm::min(lo, toPicture(p, right, ahead, 1)), hi = glm::max(hi, toPicture(p, right, ahead, 1));
    const auto* rt = view_->getComponent<tv::RectTransform>();
    const tv::Rect area = rt ? rt->canvasRect() : tv::Rect{0, 0, 170, 170};
    const tv::vec2 room = tv::vec2(area.w, area.h) - 2 * kPad;
    const tv::vec2 span = glm::max(hi - lo, tv::vec2(0.1f));
    const float scale = std::min({kBayShare * std::min(area.w, area.h) / std::max(bay->size.x, bay->size.y),
                                  room.x / span.x, room.y / span.y});
    const tv::vec2 middle = (lo + hi) * 0.5f * scale;
    auto pic = [&](tv::vec2 p) { return toPicture(p, right, ahead, scale) - middle; };

    // The bay: its floor, filling as the car stands there long enough to park, and its four lines.
    placeBar(fill_, pic({-half.x, 0}), pic({half.x, 0}), bay->size.y * scale, false);
    const float stood = std::clamp(bay->heldFor() / bay->needed(), 0.0f, 1.0f);
    colour(fill_, bay->carInside ? glm::vec4(glm::vec3(kInside), 0.25f + 0.55f * stood) : kBayFloor);
    placeBar(lines_[0], pic(c[0]), pic(c[2]), kLine, true);
    placeBar(lines_[1], pic(c[1]), pic(c[3]), kLine, true);
    placeBar(lines_[2], pic(c[0]), pic(c[1]), kLine, true);
    placeBar(lines_[3], pic(c[2]), pic(c[3]), kLine, true);
    for (tv::GameObject* l : lines_) colour(l, kPaint);

    // The car: its body, and each edge coloured by where it lies against the lines.
    const tv::vec2 rl = pic(f[0]), rr = pic(f[1]), fl = pic(f[2]), fr = pic(f[3]);
    placeBar(car_, (rl + fl) * 0.5f, (rr + fr) * 0.5f, glm::length((fl + fr) * 0.5f - (rl + rr) * 0.5f), false);
    const ParkingBayArea::Edges e = ParkingBayArea::edges(bay->size, f);
    const ParkingBayArea::Edge which[4] = {e.front, e.rear, e.left, e.right};
    const tv::vec2 ends[4][2] = {{fl, fr}, {rl, rr}, {rl, fl}, {rr, fr}};
    for (size_t i = 0; i < 4; ++i) {
        placeBar(edges_[i], ends[i][0], ends[i][1], which[i] == ParkingBayArea::Edge::Inside ? kEdgeIn : kEdgeOut, true);
        colour(edges_[i], edgeColour(which[i]));
    }
}
