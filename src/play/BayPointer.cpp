#include "play/BayPointer.h"

#include <cmath>

#include "data/Enums.h"
#include "data/MenuState.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Renderables.h"
#include "platform/ui/Widgets.h"
#include "play/BayView.h"
#include "play/MainScript.h"
#include "play/ParkingBayArea.h"

namespace {
// A bay this far inside the screen's edge still counts as out of view: its lines would be cut off.
constexpr float kEdge = 0.85f;
// The arrow's centre, this far in from the screen's sides and from its top and bottom (reference pixels):
// clear of the corner buttons and of the hint line at the bottom.
constexpr tv::vec2 kInset{120.0f, 160.0f};
}  // namespace

bool BayPointer::inView(tv::vec3 eye, tv::vec2 tanHalf, tv::vec2& toward) {
    if (eye.z > 0.1f) {
        const tv::vec2 s{eye.x / (eye.z * tanHalf.x), eye.y / (eye.z * tanHalf.y)};
        if (std::abs(s.x) <= kEdge && std::abs(s.y) <= kEdge) return true;
        toward = glm::normalize(s);
        return false;
    }
    // Behind the camera: turn the way it lies, to the side it is on (straight behind: down the screen,
    // where the car would back up).
    const tv::vec2 side{eye.x, 0};
    toward = glm::length(side) > 0.05f * glm::length(eye) ? glm::normalize(side) : tv::vec2(0, -1);
    return false;
}

bool BayPointer::allOnScreen(const tv::vec3* eye, size_t n, tv::vec2 tanHalf) {
    for (size_t i = 0; i < n; ++i) {
        const tv::vec3 e = eye[i];
        if (e.z <= 0.1f || std::abs(e.x) > e.z * tanHalf.x || std::abs(e.y) > e.z * tanHalf.y) return false;
    }
    return true;
}

void BayPointer::refreshView() {
    if (!arrow_) arrow_ = gameObject()->findDescendant("BayArrow");
    if (!arrow_) return;
    tv::GameObject* car = GameState::current().level.playerCar;
    tv::GameObject* cam = GameState::current().objects.MainCamera;
    const auto* camera = cam ? cam->getComponent<tv::Camera>() : nullptr;
    bool show = false;
    tv::vec2 toward{0, -1};
    if (GameState::current().session.currentScreen == ScreenList::GameScreen && car && camera) {
        const tv::vec3 c = car->transform().position();
        const ParkingBayArea* nearest = nullptr;
        float best = 1e30f;
        // In a level of several bays, the one due now.
        const MainScript* m = MainScript::instance();
        const int due = m ? m->bayStage : 1;
        for (ParkingBayArea* bay : ParkingBayArea::live()) {
            if (!bay->due(due)) continue;
            const tv::vec3 d = bay->gameObject()->transform().position() - c;
            if (glm::dot(d, d) < best) best = glm::dot(d, d), nearest = bay;
        }
        // Near the bay the picture from above shows the way into it; the arrow would point at the car's own spot
        // (the rear view looks past the bay it stands over).
        if (nearest && !nearest->carNear(BayView::kNear)) {
            const tv::vec2 screen = tv::World::current().screenSize();
            const float aspect = screen.y > 0 ? screen.x / screen.y : 1.78f;
            const float tanV = std::tan(camera->verticalFov(aspect) * 0.5f);
            const tv::mat4 toEye = glm::inverse(cam->transform().worldMatrix());
            const tv::mat4 bayWorld = nearest->gameObject()->transform().worldMatrix();
            const tv::vec3 eye = tv::vec3(toEye * bayWorld[3]);
            const tv::vec2 half = nearest->size * 0.5f;
            tv::vec3 corners[4];
            for (int i = 0; i < 4; ++i)
                corners[i] = tv::vec3(toEye * bayWorld * glm::vec4(i & 1 ? half.x : -half.x, 0, i & 2 ? half.y : -half.y, 1));
            const tv::vec2 tanHalf{tanV * aspect, tanV};
            show = !inView(eye, tanHalf, toward) && !allOnScreen(corners, 4, tanHalf);
        }
    }
    if (arrow_->activeSelf() != show) arrow_->setActive(show);
    if (!show) return;
    auto* rt = arrow_->getComponent<tv::RectTransform>();
    auto* canvasRt = gameObject()->getComponent<tv::RectTransform>();
    if (!rt || !canvasRt) return;
    // On the ellipse inside the screen's edges, pointing out toward the bay (the glyph points left).
    const tv::Rect area = canvasRt->canvasRect();
    const tv::vec2 half{area.w * 0.5f - kInset.x, area.h * 0.5f - kInset.y};
    const float k = 1.0f / std::sqrt((toward.x * toward.x) / (half.x * half.x) + (toward.y * toward.y) / (half.y * half.y));
    rt->anchorMin = rt->anchorMax = tv::vec2(0.5f);
    rt->anchoredPosition = toward * k;
    arrow_->transform().setLocalEulerAngles({0, 0, glm::degrees(std::atan2(toward.y, toward.x)) + 180.0f});
}
