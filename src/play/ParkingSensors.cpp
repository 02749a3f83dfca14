/*
 * Turns the clear distance ahead of and behind the car into two fill bars and a warning beep, and
 * plays the reversing beep and engine sound beside them. Each update loads what it needs the first
 * time, empties the bars and stops if the car is not being driven, and otherwise takes both
 * distances from nearest. A distance of -1 means nothing was found, and the bar and beep rules
 * both accept it. Each sound has its own next time to play.
 */
#include "play/ParkingSensors.h"

#include <cstring>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "data/Enums.h"
#include "data/MenuState.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/ui/Widgets.h"
#include "play/MainScript.h"
#include "play/VehicleClass.h"

namespace {
constexpr const char* kObstacle = "ColliderObjects";
constexpr double kGrainSeconds = 0.1;
}  // namespace

float ParkingSensors::beepInterval(float d) {
    if (d < 0 || d > kRange) return -1;
    if (d <= kSteady) return 0.08f;
    // The gap grows evenly from 0.12 s just beyond kSteady to 0.67 s at kRange; the -1 above means
    // silence.
    return 0.12f + 0.55f * (d - kSteady) / (kRange - kSteady);
}

// The result indexes grains_, so it must stay within the five clips update loads. The sign is
// dropped: -60 rpm in reverse gives 2, as 60 does forwards.
int ParkingSensors::engineGrain(float rpm) {
    const float a = std::abs(rpm);
    if (a < 10) return 0;    // idling
    if (a < 40) return 1;    // a crawl, under 1.5 m/s
    if (a < 75) return 2;
    if (a < 120) return 3;
    return 4;                // over 4.5 m/s
}

float ParkingSensors::barFill(float d) {
    if (d < 0 || d > kRange) return 0;
    return 1 - d / kRange;
}

std::pair<float, float> ParkingSensors::nearest() const {
    VehicleClass* car = MainScript::activeCar();
    tv::PhysicsSystem* ps = tv::PhysicsSystem::active();
    if (!car || !car->carBody || !ps) return {-1, -1};
    tv::GameObject* body = car->carBody->gameObject();
    auto* box = body->getComponent<tv::BoxColliderComponent>();
    if (!box) return {-1, -1};
    const tv::mat4 m = body->transform().worldMatrix();
    const uint64_t steps = ps->physics().stepCount(), graph = body->world().graphVersion();
    // The last answer stands while the physics step, object graph, body matrix and box are all
    // unchanged, so frames between two steps cast no rays. Anything new that the rays come to
    // depend on must join this key.
    if (found_.physics == &ps->physics() && found_.steps == steps && found_.graph == graph &&
        std::memcmp(&found_.body, &m, sizeof m) == 0 && found_.center == box->center && found_.size == box->size)
        return found_.distances;
    // Stored as "nothing found" before casting, so the early return below also leaves a valid
    // answer for the next call.
    found_ = {&ps->physics(), steps, graph, m, box->center, box->size, {-1, -1}};
    tv::RaycastOptions opts;
    opts.ignore = car->carBody->body();
    // Three rays across each bumper, the front's first, all cast together (they look at the same few
    // colliders).
    std::array<tv::PhysicsWorld::Ray, 6> rays;
    const std::array<float, 3> across = {-0.42f, 0.0f, 0.42f};
    for (size_t end = 0; end < 2; ++end) {
        const bool rear = end == 1;
        const float z = rear ? box->center.z - box->size.z * 0.5f : box->center.z + box->size.z * 0.5f;
        const float dir = rear ? -1.0f : 1.0f;
        const glm::vec3 along = glm::normalize(glm::vec3(m * glm::vec4(0, 0, dir, 0)));
        for (size_t i = 0; i < across.size(); ++i) {
            // Rays start 2 cm outside the box. With a centre of 0 and a length of 4.4, the rear
            // ones start at z = -2.22.
            const glm::vec3 from = glm::vec3(m * glm::vec4(across[i] * box->size.x, 0.45f, z + dir * 0.02f, 1));
            rays[end * 3 + i] = {from, from + along * kRange};
        }
    }
    // Mostly nothing is near: then no ray needs casting.
    if (!ps->physics().anyTaggedNear(rays, kObstacle)) return found_.distances;
    std::array<std::optional<tv::RaycastHit>, 6> hits;
    ps->physics().raycastEach(rays, hits, opts);
    float best[2] = {-1, -1};
    for (size_t i = 0; i < hits.size(); ++i) {
        const auto& hit = hits[i];
        if (!hit || !hit->collider || hit->collider->tag() != kObstacle) continue;
        // Rays 0 to 2 are the front and 3 to 5 the rear, so i / 3 picks the end. Hits at 1.2 and
        // 0.8 on one end leave 0.8.
        float& b = best[i / 3];
        if (b < 0 || hit->distance < b) b = hit->distance;
    }
    found_.distances = {best[0], best[1]};
    return found_.distances;
}

void ParkingSensors::update() {
    if (!loaded_) {
        loaded_ = true;
        for (int k = 0; k < 5; ++k)
            grains_[static_cast<size_t>(k)] = tv::Resources::loadAudio("Audio/EngineGrain_" + std::to_string(k));
        beep_ = tv::Resources::loadAudio("Audio/SensorBeep");
        reverseBeep_ = tv::Resources::loadAudio("Audio/ReverseBeep");
        if (tv::GameObject* f = gameObject()->findDescendant("FrontSensor"))
            if (tv::GameObject* fill = f->findDescendant("Fill")) front_ = fill->getComponent<tv::Image>();
        if (tv::GameObject* r = gameObject()->findDescendant("RearSensor"))
            if (tv::GameObject* fill = r->findDescendant("Fill")) rear_ = fill->getComponent<tv::Image>();
    }
    VehicleClass* car = MainScript::activeCar();
    const bool driving = GameState::current().session.currentScreen == ScreenList::GameScreen && GameState::current().level.fraction >= 1 && car &&
                         car->carBody && !car->carBody->isKinematic() && !GameState::current().session.vehicleChanging;
    if (!driving) {
        if (front_) front_->fillAmount = 0;
        if (rear_) rear_->fillAmount = 0;
        return;
    }
    const double now = tv::World::current().time();
    const auto [dFront, dRear] = nearest();
    if (front_) front_->fillAmount = barFill(dFront);
    if (rear_) rear_->fillAmount = barFill(dRear);

    const bool reverse = MainScript::reversing();
    const float wheelRpm = car->backLeftWheel ? car->backLeftWheel->rpm() : 0;
    // A standing car keeps its bars and engine sound, but neither beep plays.
    const bool moving = std::abs(wheelRpm) > 5;
    // The sensor of the end the car is heading for.
    const float interval = beepInterval(reverse ? dRear : dFront);
    if (interval > 0 && moving && now >= nextBeep_) {
        MenuState::playOneShot(beep_, 0.7f);
        // Counted from now, not from the time that was due, so a slow frame is not followed by a
        // burst of late beeps.
        nextBeep_ = now + interval;
    }
    if (reverse && moving && now >= nextReverseBeep_) {
        MenuState::playOneShot(reverseBeep_, 0.35f);
        nextReverseBeep_ = now + 0.9;
    }
    if (now >= nextGrain_) {
        MenuState::playOneShot(grains_[static_cast<size_t>(engineGrain(wheelRpm))], 0.25f);
        nextGrain_ = now + kGrainSeconds;
    }
}
