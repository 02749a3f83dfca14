/*
 * Leaves a trail of puffs behind the active car, drawn from a fixed ring of reusable objects. Each
 * update reads the car's forward speed, starts at most one puff at a rear wheel when interval()
 * has passed, then ages the puffs and sets their size, colour and height from lookAt(). A puff
 * stays where it was born, whatever the car does next.
 */
#include "play/DustTrail.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Os.h"
#include "platform/World.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/render/Renderables.h"
#include "play/MainScript.h"
#include "play/VehicleClass.h"

namespace {
constexpr float kOpacity = 0.42f;
const glm::vec4 kSand{0.93f, 0.84f, 0.66f, 1.0f};
}  // namespace

// Reversing counts like driving forward, and 0 means no puffs. At 5 m/s the gap is 0.10 s; from
// about 9.2 m/s it stays at 0.05 s.
float DustTrail::interval(float speed) {
    const float s = std::abs(speed);
    if (s < kMinSpeed) return 0;
    return std::clamp(0.16f - 0.012f * s, 0.05f, 0.16f);
}

// Halfway through its life t is 0.5 and grown 0.75: the puff is about 1.03 m wide, 0.36 m up and
// at a quarter of its starting opacity.
DustTrail::Look DustTrail::lookAt(float age) {
    const float t = std::clamp(age / kLife, 0.0f, 1.0f);
    // It billows out fast and then slowly, and thins as it spreads.
    const float grown = 1 - (1 - t) * (1 - t);
    return {0.35f + 0.9f * grown, kOpacity * (1 - t) * (1 - t), 0.1f + 0.35f * grown};
}

void DustTrail::onDisable() {
    for (Puff& p : puffs_)
        if (p.object) p.object->setActive(false);
}

void DustTrail::update() {
    tv::World& w = tv::World::current();
    const float dt = w.deltaTime();
    const bool shown = tv::os().qualityLevel() >= 2;
    VehicleClass* car = MainScript::activeCar();
    const tv::GameObject* body = car && car->carBody ? car->carBody->gameObject() : nullptr;
    float speed = 0;
    if (car && car->carBody && body && body->activeInHierarchy())
        speed = glm::dot(car->carBody->velocity(), body->transform().forward());
    // New puffs behind the rear wheels, taking turns, from the oldest puff's place.
    const float every = shown ? interval(speed) : 0;
    sinceLast_ += dt;
    // A gap above 0 needs a speed, and so a car, which is why `car` is not tested again below.
    if (every > 0 && sinceLast_ >= every) {
        sinceLast_ = 0;
        tv::GameObject* wheel = left_ ? car->backLeftWheelObj : car->backRightWheelObj;
        left_ = !left_;
        if (wheel) {
            Puff& p = puffs_[static_cast<size_t>(next_)];
            // At the shortest gap the 16 slots come round after about 0.8 s, just before kLife,
            // when the puff being replaced has almost faded out.
            next_ = (next_ + 1) % kPuffs;
            if (!p.object) {
                p.object = w.createObject("Puff", gameObject());
                auto* m = p.object->addComponent<tv::MeshRenderer>();
                m->mesh = "sphere";
                m->shininess = 0;
                m->castShadows = false;
            }
            const tv::vec3 at = wheel->transform().position();
            p.x = at.x, p.z = at.z, p.age = 0;
            p.object->setActive(true);
            // The newest puff goes by "Puff", the others by "Fading".
            if (newest_ && newest_ != p.object) newest_->setName("Fading");
            p.object->setName("Puff");
            newest_ = p.object;
        }
    }
    for (Puff& p : puffs_) {
        if (!p.object) continue;
        p.age += dt;
        // Ages keep running while puffs are not shown, so lowering the quality hides those in the
        // air at once.
        if (!shown || p.age >= kLife) {
            if (p.object->activeSelf()) p.object->setActive(false);
            continue;
        }
        const Look look = lookAt(p.age);
        p.object->transform().setPosition({p.x, look.rise, p.z});
        if (auto* m = p.object->getComponent<tv::MeshRenderer>()) {
            m->size = tv::vec3(look.size, look.size * 0.6f, look.size);
            m->color = glm::vec4(kSand.r, kSand.g, kSand.b, look.alpha);
        }
    }
}
