#include "play/ParkingBayArea.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "data/Enums.h"
#include "data/MenuState.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/render/Renderables.h"
#include "play/MainScript.h"
#include "play/VehicleClass.h"

namespace {
// The enabled bays of one world, kept by that world.
struct LiveBays {
    std::vector<ParkingBayArea*> list;
};
}  // namespace

const std::vector<ParkingBayArea*>& ParkingBayArea::live() {
    static const std::vector<ParkingBayArea*> none;  // no world, no bays
    return tv::World::hasCurrent() ? tv::World::current().registry<LiveBays>().list : none;
}

void ParkingBayArea::onEnable() {
    std::vector<ParkingBayArea*>& bays = gameObject()->world().registry<LiveBays>().list;
    if (std::find(bays.begin(), bays.end(), this) == bays.end()) bays.push_back(this);
}

void ParkingBayArea::onDisable() {
    if (!gameObject()) return;
    std::vector<ParkingBayArea*>& bays = gameObject()->world().registry<LiveBays>().list;
    bays.erase(std::remove(bays.begin(), bays.end(), this), bays.end());
}

ParkingBayArea::~ParkingBayArea() { onDisable(); }

void ParkingBayArea::load(const nlohmann::json& j) {
    if (j.contains("size") && j["size"].is_array() && j["size"].size() == 2 && j["size"][0].is_number() &&
        j["size"][1].is_number())
        size = {std::max(0.1f, j["size"][0].get<float>()), std::max(0.1f, j["size"][1].get<float>())};
    if (j.contains("hold") && j["hold"].is_number()) {
        const float h = j["hold"].get<float>();
        hold = std::isfinite(h) ? std::clamp(h, 0.0f, 10.0f) : 0.0f;
    }
    if (j.contains("stage") && j["stage"].is_number_integer()) stage = std::clamp(j["stage"].get<int>(), 1, 9);
}

int ParkingBayArea::lastStage() {
    int last = 1;
    for (const ParkingBayArea* b : live()) last = std::max(last, b->stage);
    return last;
}

ParkingBayArea::Placement ParkingBayArea::place(const tv::mat4& bayWorld, tv::vec2 size,
                                                const std::array<tv::vec3, 4>& corners) {
    return place(size, toFootprint(glm::inverse(bayWorld), corners));
}

ParkingBayArea::Footprint ParkingBayArea::toFootprint(const tv::mat4& toBay, const std::array<tv::vec3, 4>& corners) {
    Footprint f{};
    for (size_t i = 0; i < corners.size(); ++i) {
        const glm::vec4 p = toBay * glm::vec4(corners[i], 1);
        f[i] = {p.x, p.z};
    }
    return f;
}

ParkingBayArea::Placement ParkingBayArea::place(tv::vec2 size, const Footprint& inBay) {
    const tv::vec2 half = size * 0.5f;
    tv::vec2 lo{1e30f}, hi{-1e30f};
    bool inside = true;
    for (const tv::vec2& q : inBay) {
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
        inside = inside && std::abs(q.x) <= half.x && std::abs(q.y) <= half.y;
    }
    // Over: the footprint's box in the bay's frame meets the bay (close enough for a lit paint).
    const bool over = lo.x <= half.x && hi.x >= -half.x && lo.y <= half.y && hi.y >= -half.y;
    return {over, inside};
}

ParkingBayArea::Edges ParkingBayArea::edges(tv::vec2 size, const Footprint& f) {
    const tv::vec2 half = size * 0.5f;
    auto in = [&](tv::vec2 q) { return std::abs(q.x) <= half.x && std::abs(q.y) <= half.y; };
    auto edge = [&](size_t a, size_t b) {
        const int n = int(in(f[a])) + int(in(f[b]));
        return n == 2 ? Edge::Inside : n == 1 ? Edge::Across : Edge::Out;
    };
    // Corners: 0 rear left, 1 rear right, 2 front left, 3 front right.
    return {edge(2, 3), edge(0, 1), edge(0, 2), edge(1, 3)};
}

const char* ParkingBayArea::edgeName(Edge e) {
    switch (e) {
        case Edge::Inside: return "inside";
        case Edge::Across: return "across";
        case Edge::Out: return "out";
    }
    return "out";
}

ParkingBayArea::Placement ParkingBayArea::place(const tv::mat4& bayWorld, tv::vec2 size,
                                                const std::array<tv::vec2, 4>& corners) {
    std::array<tv::vec3, 4> onGround{};
    for (size_t i = 0; i < corners.size(); ++i) onGround[i] = {corners[i].x, 0, corners[i].y};
    return place(bayWorld, size, onGround);
}

void ParkingBayArea::fixedUpdate() {
    if (!foundPaint_) {
        foundPaint_ = true;
        paint_ = gameObject()->getComponent<tv::MeshRenderer>();
        if (paint_) {
            paintEmissive_ = paint_->emissive;
            paintColour_ = paint_->color;
        }
    }
    bool over = false, inside = false;
    measured_ = false;
    VehicleClass* car = MainScript::activeCar();
    MainScript* controller = MainScript::instance();
    const bool playing = controller && controller->isActiveAndEnabled() &&
                         GameState::current().session.currentScreen == ScreenList::GameScreen && !GameState::current().session.vehicleChanging;
    // In a level of several bays only the one due now watches the car; the others are dimmer.
    const bool isDue = !controller || due(controller->bayStage);
    if (paint_) paint_->color = isDue ? paintColour_ : glm::vec4(glm::vec3(paintColour_) * 0.45f, paintColour_.a);
    if (playing && isDue && car && car->carBody) {
        tv::GameObject* body = car->carBody->gameObject();
        if (auto* box = body->getComponent<tv::BoxColliderComponent>()) {
            const tv::mat4 m = body->transform().worldMatrix();
            const tv::vec3 h = box->size * 0.5f;
            const tv::mat4 bayWorld = gameObject()->transform().worldMatrix();
            // A level bay lies flat: its lines are measured on the ground. One on a slope is measured in its
            // own plane, where the car's base lies too.
            const bool tilted = std::abs(bayWorld[1][1]) < 0.9999f;
            // In a footprint's order: rear left, rear right, front left, front right (the car faces its +z,
            // its right is +x).
            std::array<tv::vec3, 4> corners{};
            int i = 0;
            for (float sz : {-1.0f, 1.0f})
                for (float sx : {-1.0f, 1.0f}) {
                    const glm::vec4 p = m * glm::vec4(box->center.x + sx * h.x, 0, box->center.z + sz * h.z, 1);
                    corners[static_cast<size_t>(i++)] = {p.x, tilted ? p.y : 0.0f, p.z};
                }
            if (bayWorld != bayWorld_) {
                bayWorld_ = bayWorld;
                toBay_ = glm::inverse(bayWorld);
            }
            footprint_ = toFootprint(toBay_, corners);
            measured_ = true;
            const Placement pl = place(size, footprint_);
            over = pl.over;
            inside = pl.inside;
        }
    }
    carOver = over;
    carInside = inside;
    const bool braking = inside && controller->braking();
    const float speed = inside ? glm::length(car->carBody->velocity()) : 0.0f;
    heldFor_ = settle(heldFor_, tv::World::current().fixedDeltaTime(), inside, speed, braking, hold);
    // The paint brightens as the time fills, so the player sees the car settle (or the brake's hold count).
    if (paint_) paint_->emissive = over ? paintEmissive_ + glow * (1 + 1.5f * heldFor_ / needed()) : paintEmissive_;
    if (!settled()) return;
    // A checkpoint reached: the next bay is due. The last bay parks the car (levelUp keeps its own rules:
    // not in the first second, not while the car is frozen, once).
    if (stage < lastStage()) {
        heldFor_ = 0;
        controller->bayReached(stage);
    } else {
        controller->levelUp();
    }
}

float ParkingBayArea::settle(float heldFor, float dt, bool inside, float speed, bool braking, float hold) {
    // On a slope: still, held on the brake. On the flat: slow, however the car is held.
    const bool stands = inside && (hold > 0 ? braking && speed < kStill : speed < kSlow);
    return stands ? heldFor + dt : 0.0f;
}
