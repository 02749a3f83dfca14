#include "play/BodyLean.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/components/PhysicsComponents.h"

tv::vec2 BodyLean::follow(tv::vec2 lean, float along, float across, float dt) {
    // Braking (along < 0) dips the nose: a positive turn about x brings +z down.
    const tv::vec2 wanted{std::clamp(-along * kPitchPerAcceleration, -kMostDegrees, kMostDegrees),
                      std::clamp(across * kRollPerAcceleration, -kMostDegrees, kMostDegrees)};
    const float k = 1.0f - std::exp(-std::max(dt, 0.0f) / kSettleSeconds);
    return lean + (wanted - lean) * k;
}

void BodyLean::refreshView() {
    tv::GameObject* car = gameObject()->parent();
    auto* body = car ? car->getComponent<tv::RigidbodyComponent>() : nullptr;
    if (!body) return;
    const tv::World& world = tv::World::current();
    const tv::vec3 v = body->velocity();
    if (!seen_) {
        seen_ = true;
        lastVelocity_ = v;
        lastTime_ = world.time() - world.deltaTime();
    }
    // Drawn every frame, this is the frame's time; else all the time since the car was last followed.
    const float dt = static_cast<float>(world.time() - lastTime_);
    if (dt <= 0) return;
    lastTime_ = world.time();
    const tv::vec3 a = (v - lastVelocity_) / dt;
    lastVelocity_ = v;
    const tv::mat4 carWorld = car->transform().worldMatrix();
    const tv::vec3 forward = glm::normalize(tv::vec3(carWorld[2])), side = glm::normalize(tv::vec3(carWorld[0]));
    lean_ = follow(lean_, glm::dot(a, forward), glm::dot(a, side), dt);
    // The up axis leans away from the turn's pull: a positive turn about z tips it toward -x.
    gameObject()->transform().setLocalEulerAngles(tv::vec3(lean_.x, 0, lean_.y));
}
