/*
 * Places the main camera and the reversing guide dots from the active car's state, once per frame.
 * An update first checks that a level is being played, then handles the overhead mode, then the
 * switch into or out of the rear view, and last the dots, which it lays out only while that view
 * is wanted. The remembered rear view flag makes the switch happen once per change. The dots are
 * built on first need, then moved and shown or hidden.
 */
#include "play/ParkingCameras.h"

#include <algorithm>
#include <cmath>

#include "data/Constants.h"
#include "data/DesktopPrefs.h"
#include "data/Enums.h"
#include "data/MenuState.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Renderables.h"
#include "play/MainScript.h"
#include "play/ParkingBayArea.h"
#include "play/SteeringWheel.h"
#include "play/VehicleClass.h"

namespace {
// Half the gap between the two guide lines, the same for every car: they start 1.9 m apart.
constexpr float kHalfWidth = 0.95f;
const tv::vec3 kRearViewPosition{0, 2.5f, -1.7f};
const tv::vec3 kRearViewAngles{42, 180, 0};
const tv::vec3 kFreeLookPosition{0, Constants::yCameraDist, -4.7f};
constexpr float kFreeLookPitch = 37;

tv::vec2 ground(tv::vec3 p) { return {p.x, p.z}; }

// A guide point for a steering angle whose tangent is t (the same for every dot of a frame).
tv::vec2 guidePointAt(float side, float s, float t, float wheelbase) {
    // Near straight ahead the turning radius runs off to infinity, so the line is drawn straight
    // and the division by t is avoided.
    if (std::abs(t) < 1e-3f) return {side, -s};
    // The rear axle turns about a point on its line, R to the right (left for a negative R).
    const float R = wheelbase / t;
    const float r = R - side;  // this line's radius about that point
    const float phi = s / R;
    // The distance s is measured along the path of the axle's middle, so both lines share phi.
    // With wheelbase 2.7, t = 0.5, side 0.95 and s = 2.7: R = 5.4, r = 4.45, phi = 0.5, and the
    // point is about (1.50, -2.13), swung right and behind the axle.
    return {R - r * std::cos(phi), -r * std::sin(phi)};
}
}  // namespace

tv::vec2 ParkingCameras::guidePoint(float side, float s, float steerDeg, float wheelbase) {
    return guidePointAt(side, s, std::tan(glm::radians(steerDeg)), wheelbase);
}

float ParkingCameras::overheadHeight(float span, float aspect, float fovDeg) {
    const float halfV = glm::radians(fovDeg) * 0.5f;
    const float halfH = std::atan(std::tan(halfV) * std::max(aspect, 0.1f));
    // The span must fit in the narrower of the two directions, with a margin.
    const float half = 0.5f * span * 1.25f;
    // A span of 16 at 60 degrees on a wide screen gives half = 10 and a height of about 17.3; a
    // span of 6 would give 6.5 and is raised to 8.
    return std::max(8.0f, half / std::tan(std::min(halfV, halfH)));
}

void ParkingCameras::showGuides(bool on) {
    for (tv::GameObject* d : dots_) d->setActive(on);
}

void ParkingCameras::update() {
    tv::GameObject* cam = GameState::current().objects.MainCamera;
    VehicleClass* car = MainScript::activeCar();
    const bool playing = GameState::current().session.currentScreen == ScreenList::GameScreen && GameState::current().level.fraction >= 1 && cam &&
                         car && car->carBody && GameState::current().level.playerCar && !GameState::current().session.vehicleChanging;
    if (!playing) {
        showGuides(false);
        // Clearing the flag makes the next playing frame in reverse place the rear view afresh.
        rearView_ = false;
        return;
    }
    tv::GameObject* body = GameState::current().level.playerCar;
    const tv::mat4 carWorld = body->transform().worldMatrix();

    // Far Top: straight down over the car and its bay.
    if (GameState::current().session.currentCameraMode == CameraModes::Top) {
        const tv::vec3 c = body->transform().position();
        tv::vec3 mid = c;
        float span = 6;
        float best = 1e30f;
        for (ParkingBayArea* bay : ParkingBayArea::live()) {
            const tv::vec3 b = bay->gameObject()->transform().position();
            const float d = glm::length(ground(b) - ground(c));
            if (d < best) {
                best = d;
                mid = (c + b) * 0.5f;
                // The extra 6 leaves 3 m beyond the middle of the car and of the bay. With no bay
                // in the level, the car alone is framed with a span of 6.
                span = d + 6;
            }
        }
        const tv::vec2 screen = tv::World::current().screenSize();
        auto* camera = cam->getComponent<tv::Camera>();
        const float h = overheadHeight(span, screen.y > 0 ? screen.x / screen.y : 1.78f, camera ? camera->fieldOfView : 60);
        cam->transform().setPosition({mid.x, c.y + h, mid.z});
        cam->transform().setLocalEulerAngles({90, 0, 0});
    }

    // The rear view while reversing.
    const bool wantRear = DesktopPrefs::current().rearViewInReverse && MainScript::reversing() &&
                          GameState::current().session.currentCameraMode == CameraModes::Default;
    // The camera is written only when the wish changes, not on every frame of reversing.
    if (wantRear != rearView_) {
        rearView_ = wantRear;
        // Back to free look only when that is still the mode (the camera button places the others).
        if (wantRear || GameState::current().session.currentCameraMode == CameraModes::Default) {
            cam->transform().setLocalPosition(wantRear ? kRearViewPosition : kFreeLookPosition);
            cam->transform().setLocalEulerAngles(wantRear ? kRearViewAngles : tv::vec3(kFreeLookPitch, 0, 0));
        }
    }
    if (!wantRear) {
        showGuides(false);
        return;
    }
    // The guide lines, from the rear axle back, bent by the front wheels' angle.
    if (dots_.empty()) {
        // dots_ is filled once and keeps bare pointers, so these objects must stay alive as long
        // as it is used. The first kDots belong to the left line, the rest to the right.
        tv::World& w = tv::World::current();
        for (int i = 0; i < 2 * kDots; ++i) {
            tv::GameObject* d = w.createObject("GuideDot");
            d->setPersistent(true);
            auto* r = d->addComponent<tv::MeshRenderer>();
            r->mesh = "box";
            r->size = {0.1f, 0.02f, 0.18f};
            r->castShadows = false;
            const int k = i % kDots;
            // With the spacing used below, red covers 1.0 to 1.9 m behind the rear axle, amber 2.2
            // to 3.1 m and green 3.4 to 4.3 m.
            const glm::vec4 colour = k < 4 ? glm::vec4(0.95f, 0.2f, 0.15f, 1)
                                           : k < 8 ? glm::vec4(1, 0.75f, 0.15f, 1) : glm::vec4(0.3f, 0.9f, 0.35f, 1);
            r->color = colour;
            r->emissive = colour * 0.6f;
            dots_.push_back(d);
        }
    }
    const tv::vec3 bl = car->backLeftWheelObj ? car->backLeftWheelObj->transform().position() : body->transform().position();
    const tv::vec3 br = car->backRightWheelObj ? car->backRightWheelObj->transform().position() : bl;
    const tv::vec3 fl = car->frontLeftWheelObj ? car->frontLeftWheelObj->transform().position() : bl;
    const tv::vec3 fr = car->frontRightWheelObj ? car->frontRightWheelObj->transform().position() : br;
    const tv::vec2 rear = (ground(bl) + ground(br)) * 0.5f;
    const tv::vec2 front = (ground(fl) + ground(fr)) * 0.5f;
    // Missing wheels can put front and rear on the same point; the floor keeps the division below
    // off zero.
    const float wheelbase = std::max(0.5f, glm::length(front - rear));
    const tv::vec2 fwd = (front - rear) / wheelbase;
    tv::vec2 right = ground(glm::vec3(carWorld * glm::vec4(1, 0, 0, 0)));
    if (glm::length(right) > 1e-4f) right = glm::normalize(right);
    // The front wheels are taken to turn a tenth of the steering wheel's angle: 250 degrees there
    // is 25 here.
    const float steer = car->StrWheel ? car->StrWheel->GetAngle() / 10 : 0;
    const float steerTan = std::tan(glm::radians(steer));
    const float y = body->transform().position().y + 0.03f;
    for (int i = 0; i < 2 * kDots; ++i) {
        const float side = i < kDots ? -kHalfWidth : kHalfWidth;
        const float s = 1.0f + kDotSpacing * static_cast<float>(i % kDots);
        const tv::vec2 p = guidePointAt(side, s, steerTan, wheelbase);
        // p.y is negative behind the axle, so adding fwd times it moves the dot backwards.
        const tv::vec2 g = rear + right * p.x + fwd * p.y;
        dots_[static_cast<size_t>(i)]->transform().setPosition({g.x, y, g.y});
    }
    showGuides(true);
}
