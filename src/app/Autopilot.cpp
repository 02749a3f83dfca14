#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <nlohmann/json.hpp>

#include "data/Enums.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/ui/Widgets.h"
#include "play/MainScript.h"
#include "play/SteeringWheel.h"
#include "play/VehicleClass.h"
#include "screens/MenuScript.h"

namespace {
// Fingers: the mouse is finger 0; a player's other fingers get the next numbers.
constexpr int kGasFinger = 0;
constexpr int kWheelFinger = 1;
constexpr int kBrakeFinger = 2;
constexpr int kGearFinger = 3;

constexpr float kPi = 3.14159265358979f;
constexpr float kDeceleration = 1.6f;   // m/s², what the autopilot plans to brake with
constexpr float kStopWithin = 0.3f;     // m before a leg's end
constexpr float kStandstill = 0.06f;    // m/s
constexpr int kStuckFrames = 60 * 10;   // no progress for 10 s of game time

tv::vec2 ground(tv::vec3 p) { return {p.x, p.z}; }

// The lengths of a polyline's segments, worked out once per leg: the same figures the walks
// along it would work out each frame.
std::vector<float> segmentLengths(const std::vector<tv::vec2>& pts) {
    std::vector<float> lens;
    for (size_t i = 0; i + 1 < pts.size(); ++i) lens.push_back(glm::length(pts[i + 1] - pts[i]));
    return lens;
}

// Point at arc length s along the polyline, going on straight past its end.
tv::vec2 pointAt(const std::vector<tv::vec2>& pts, const std::vector<float>& lens, float s) {
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const float len = lens[i];
        if (s <= len || i + 2 == pts.size()) {
            const tv::vec2 dir = len > 0 ? (pts[i + 1] - pts[i]) / len : tv::vec2(1, 0);
            return pts[i] + dir * s;
        }
        s -= len;
    }
    return pts.back();
}

// The arc length at each point, added up from the start as a walk along the polyline adds it.
std::vector<float> arcLengths(const std::vector<float>& lens) {
    std::vector<float> starts{0.0f};
    float total = 0;
    for (const float len : lens) starts.push_back(total += len);
    return starts;
}
// The signed wheel angle (degrees of the on-screen wheel, + to the right) that holds a car of
// `wheelbase` on the path's curve at arc length s; `handed` is +1 when the right of a direction d
// is (-d.y, d.x) as the car sees it, else -1.
float wheelForCurve(const std::vector<tv::vec2>& pts, const std::vector<float>& lens, float s, float wheelbase,
                    float handed, bool reverse) {
    const tv::vec2 a = pointAt(pts, lens, s - 0.6f), b = pointAt(pts, lens, s), c = pointAt(pts, lens, s + 0.6f);
    const tv::vec2 d1 = b - a, d2 = c - b;
    const float l1 = glm::length(d1), l2 = glm::length(d2);
    if (l1 < 1e-3f || l2 < 1e-3f) return 0;
    const tv::vec2 u1 = d1 / l1, u2 = d2 / l2;
    const tv::vec2 right = handed * tv::vec2(-u1.y, u1.x);
    const float kappa = glm::dot(u2 - u1, right) / (0.5f * (l1 + l2));
    const float wheel = std::atan(wheelbase * kappa) * 180.0f / kPi * 10.0f;
    return reverse ? -wheel : wheel;
}
}  // namespace

float Autopilot::keysSpeedLimit(const Car& car, const Leg& leg, float s) const {
    // A person on the keys turns the wheel at about 300°/s and more than half a second late: slow down so
    // the wheel can be where each bit of the path ahead needs it by the time the car gets there.
    constexpr float kRate = 300, kLate = 0.6f, kHorizon = 5;
    const float handed = glm::dot(car.right, tv::vec2(-car.heading.y, car.heading.x)) > 0 ? 1.0f : -1.0f;
    float limit = leg.speed;
    for (float d = 0.5f; d <= kHorizon; d += 0.5f) {
        const float w = std::clamp(wheelForCurve(leg.points, lengths(leg), s + d, car.wheelbase, handed, leg.reverse), -car.maxAngle,
                                   car.maxAngle);
        const float travel = std::abs(w - car.wheelAngle);
        // Forty degrees off costs the car a few centimetres: only what is beyond that must be made up.
        if (travel < 60) continue;
        limit = std::min(limit, d / ((travel - 40) / kRate + kLate));
    }
    return std::max(1.0f, limit);
}

bool Autopilot::parse(const nlohmann::json& j, Route& route, std::string& error) {
    route.legs.clear();
    if (!j.is_object() || !j.contains("legs") || !j["legs"].is_array() || j["legs"].empty()) {
        error = "a route needs a non-empty \"legs\" list";
        return false;
    }
    for (const auto& l : j["legs"]) {
        Leg leg;
        const std::string gear = l.value("gear", std::string("forward"));
        if (gear != "forward" && gear != "reverse") {
            error = "a leg's gear is \"forward\" or \"reverse\"";
            return false;
        }
        leg.reverse = gear == "reverse";
        if (l.contains("speed")) {
            if (!l["speed"].is_number() || l["speed"].get<float>() <= 0) {
                error = "a leg's speed is a positive number";
                return false;
            }
            leg.speed = l["speed"].get<float>();
        }
        if (l.contains("hold")) {
            if (!l["hold"].is_boolean()) {
                error = "a leg's hold is true or false";
                return false;
            }
            leg.hold = l["hold"].get<bool>();
        }
        if (l.contains("checkpoint")) {
            if (!l["checkpoint"].is_boolean()) {
                error = "a leg's checkpoint is true or false";
                return false;
            }
            leg.checkpoint = l["checkpoint"].get<bool>();
        }
        if (l.contains("wait")) {
            const auto& w = l["wait"];
            auto number = [&w](const char* k) { return w.contains(k) && w[k].is_number() && std::isfinite(w[k].get<float>()); };
            if (!w.is_object() || !number("period") || !number("from") || !number("to")) {
                error = "a leg's wait is {\"period\": s, \"from\": s, \"to\": s}";
                return false;
            }
            leg.wait = {w["period"].get<float>(), w["from"].get<float>(), w["to"].get<float>()};
            const auto& win = leg.wait;
            if (win.period <= 0 || win.from < 0 || win.to < 0 || win.from >= win.period || win.to > win.period ||
                win.from == win.to) {
                error = "a leg's wait is a window inside its period";
                return false;
            }
        }
        if (!l.contains("points") || !l["points"].is_array() || l["points"].size() < 2) {
            error = "a leg needs at least two points";
            return false;
        }
        for (const auto& p : l["points"]) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                error = "a point is [x, z]";
                return false;
            }
            leg.points.push_back({p[0].get<float>(), p[1].get<float>()});
        }
        route.legs.push_back(std::move(leg));
    }
    for (size_t i = 0; i + 1 < route.legs.size(); ++i)
        if (route.legs[i].hold) {
            error = "only the last leg holds the brake at its end";
            return false;
        }
    if (route.legs.front().wait.period > 0) {
        error = "the first leg waits for nothing";
        return false;
    }
    if (route.legs.back().checkpoint) {
        error = "the last leg ends in the last bay, not a checkpoint";
        return false;
    }
    return true;
}

Autopilot::Autopilot(Route route, Controls controls, Style style)
    : route_(std::move(route)), controls_(controls), style_(style) {
    for (const Leg& leg : route_.legs) {
        lengths_.push_back(segmentLengths(leg.points));
        arcStarts_.push_back(arcLengths(lengths_.back()));
    }
}

const std::vector<float>& Autopilot::lengths(const Leg& leg) const {
    return lengths_[static_cast<size_t>(&leg - route_.legs.data())];
}

const std::vector<float>& Autopilot::arcStarts(const Leg& leg) const {
    return arcStarts_[static_cast<size_t>(&leg - route_.legs.data())];
}

tv::Rect Autopilot::rectOf(tv::World& world, Control control, const char* path) {
    // The controls stay where they are while the scene graph does: look each one up again only when
    // something was created, destroyed or moved.
    ControlLookup& l = controlLookups_[static_cast<size_t>(control)];
    if (l.world != &world || l.version != world.graphVersion()) {
        tv::GameObject* o = world.findPath(path);
        l.rect = o ? o->getComponent<tv::RectTransform>() : nullptr;
        l.world = &world;
        l.version = world.graphVersion();
    }
    return l.rect ? l.rect->screenRect() : tv::Rect{};
}

bool Autopilot::readCar(Car& car) const {
    VehicleClass* v = MainScript::activeCar();
    if (!v || !v->frontLeftWheelObj || !v->frontRightWheelObj || !v->backLeftWheelObj || !v->backRightWheelObj ||
        !v->carBody || !v->StrWheel)
        return false;
    const tv::vec2 fl = ground(v->frontLeftWheelObj->transform().position());
    const tv::vec2 fr = ground(v->frontRightWheelObj->transform().position());
    const tv::vec2 bl = ground(v->backLeftWheelObj->transform().position());
    const tv::vec2 br = ground(v->backRightWheelObj->transform().position());
    const tv::vec2 front = (fl + fr) * 0.5f;
    car.rear = (bl + br) * 0.5f;
    car.wheelbase = std::max(0.5f, glm::length(front - car.rear));
    car.heading = (front - car.rear) / car.wheelbase;
    car.right = tv::vec2(-car.heading.y, car.heading.x);
    if (glm::dot(car.right, fr - fl) < 0) car.right = -car.right;
    car.speed = glm::dot(ground(v->carBody->velocity()), car.heading);
    car.wheelAngle = v->StrWheel->GetAngle();
    car.maxAngle = v->StrWheel->maxAngle;
    car.wheelHeld = v->StrWheel->isPressed();
    car.reverseGear = MainScript::reversing();
    car.frozen = v->carBody->isKinematic();
    return true;
}

// Pure pursuit of the leg's polyline by the rear axle: the circle through the
// rear axle, tangent to the car's line of travel, through a point one look-ahead
// further along the path. Returns the wheel angle for it; `remaining` is the
// distance left to the leg's end.
float Autopilot::wheelTarget(const Car& car, const Leg& leg, float& remaining) {
    const auto& pts = leg.points;
    const auto& lens = lengths(leg);
    // Progress: the nearest point on the path, searched forward from the last one.
    const auto& starts = arcStarts(leg);
    float bestDist = 1e30f, bestS = 0;
    size_t bestSeg = segment_;
    for (size_t i = segment_; i <= segment_ + 6 && i + 1 < pts.size(); ++i) {
        const tv::vec2 a = pts[i], b = pts[i + 1];
        const float len = lens[i];
        const float t = len > 0 ? std::clamp(glm::dot(car.rear - a, b - a) / (len * len), 0.0f, 1.0f) : 0.0f;
        const float d = glm::length(car.rear - (a + (b - a) * t));
        if (d < bestDist - 1e-4f) {
            bestDist = d;
            bestS = starts[i] + t * len;
            bestSeg = i;
        }
    }
    const float s0 = starts.back();  // the leg's length
    // Past the last point: measure on along the last segment's line.
    if (bestSeg + 2 == pts.size()) {
        const tv::vec2 a = pts[pts.size() - 2], b = pts.back();
        const float len = lens.back();
        if (len > 0) {
            const float t = glm::dot(car.rear - a, b - a) / (len * len);
            if (t > 1) bestS = s0 - len + t * len;
        }
    }
    segment_ = bestSeg;
    remaining = s0 - bestS;
    progress_ = bestS;
    offPath_ = bestDist;

    const float v = std::abs(car.speed);
    float lookahead =
        style_.lookahead *
        (leg.reverse ? std::clamp(1.4f + 0.35f * v, 1.6f, 2.6f) : std::clamp(1.5f + 0.4f * v, 1.8f, 3.2f));
    // Keys turn the wheel in presses, a good fraction of a second behind a finger: look as much
    // further ahead as the car covers in that time, and more when it is quick.
    if (controls_ == Controls::Keys) lookahead += 0.3f * v + 0.3f * std::max(0.0f, v - 2.0f);
    const tv::vec2 d = pointAt(pts, lens, bestS + lookahead) - car.rear;
    const float dist = std::max(0.3f, glm::length(d));
    const float along = glm::dot(d, car.heading), side = glm::dot(d, car.right);
    // Reversing, the rear axle leads: the angle is measured from the car's back,
    // and turning the wheels to the right takes the rear to the right too.
    const float alpha = std::atan2(side, leg.reverse ? -along : along);
    const float steer = std::atan(2 * car.wheelbase * std::sin(alpha) / dist);
    return std::clamp(steer * 180.0f / kPi * 10.0f, -car.maxAngle, car.maxAngle);
}

void Autopilot::steer(tv::World& world, const Car& car, float target) {
    tv::Input& in = world.input();
    const float err = target - car.wheelAngle;
    if (controls_ == Controls::Keys) {
        // The keys leave the wheel where they turned it: press toward the target, let go just
        // before it (the wheel moves on for a step or two after the key goes up).
        constexpr float kStart = 24, kLead = 10;
        // Near the lock, go to the lock: a tight turn wants all of it, and the stop there is exact.
        if (std::abs(target) > 0.8f * car.maxAngle) {
            const float lock = target > 0 ? car.maxAngle : -car.maxAngle;
            wantSteer_ = std::abs(lock - car.wheelAngle) > 0.5f ? (lock > car.wheelAngle ? 1 : -1) : 0;
            return;
        }
        if (wantSteer_ != 0 && err * static_cast<float>(wantSteer_) > kLead) return;
        wantSteer_ = err > kStart ? 1 : err < -kStart ? -1 : 0;
        return;
    }
    // Where the wheel is on the screen is asked only when a finger goes down, moves or lifts: mostly the
    // finger holds still. Without a wheel on the screen nothing is done.
    const tv::Rect r = wheelDown_ && car.wheelHeld && std::abs(std::clamp(err, -25.0f, 25.0f)) < 0.5f
                           ? tv::Rect{}
                           : rectOf(world, Control::Wheel, "GameCanvas/SteeringWheel");
    if (r.w <= 0) return;
    const tv::vec2 c = r.center();
    const float radius = 0.35f * std::min(r.w, r.h);
    auto at = [&](float deg) {
        const float a = deg * kPi / 180.0f;
        return tv::vec2(c.x + radius * std::sin(a), c.y + radius * std::cos(a));
    };
    // A finger that landed on something over the wheel (the swipe hint) is lifted and put down again.
    if (wheelDown_ && !car.wheelHeld) {
        in.pushPointerUp(kWheelFinger);
        wheelDown_ = false;
        return;
    }
    if (!wheelDown_) {
        fingerAngle_ = 90;
        in.pushPointerDown(kWheelFinger, at(fingerAngle_));
        wheelDown_ = true;
        return;
    }
    // The wheel turns with the finger's angle about its centre; move the finger
    // round by what is missing, a little at a time, never resting straight above
    // or below the centre where the turn's sense is not defined.
    const float stepDeg = std::clamp(err, -25.0f, 25.0f);
    float next = fingerAngle_ + stepDeg;
    const float m = std::fmod(std::fmod(next, 180.0f) + 180.0f, 180.0f);
    if (m < 2 || m > 178) next += stepDeg > 0 ? 4 : -4;
    fingerAngle_ = std::fmod(next + 720.0f, 360.0f);
    in.pushPointerMove(kWheelFinger, at(fingerAngle_));
}

void Autopilot::pedals(tv::World& world, bool gas, bool brake) {
    tv::Input& in = world.input();
    if (controls_ == Controls::Keys) {
        wantGas_ = gas;
        wantBrake_ = brake;
        gasDown_ = pacer_.isDown("Up");
        brakeDown_ = pacer_.isDown("Down");
        return;
    }
    auto press = [&](bool want, bool& down, int finger, Control control, const char* path) {
        if (want == down) return;
        down = want;
        if (controls_ == Controls::Keys) return;
        if (want) in.pushPointerDown(finger, rectOf(world, control, path).center());
        else in.pushPointerUp(finger);
    };
    press(gas, gasDown_, kGasFinger, Control::Gas, "GameCanvas/GasPedal");
    press(brake, brakeDown_, kBrakeFinger, Control::Brake, "GameCanvas/BrakePedal");
}

void Autopilot::pressGear(tv::World& world) {
    tv::Input& in = world.input();
    if (controls_ == Controls::Keys) {
        wantGear_ = true;
        return;
    }
    in.pushPointerDown(kGearFinger, rectOf(world, Control::Gear, "GameCanvas/GearBox").center());
    gearFingerFrames_ = 1;
}

bool Autopilot::key(tv::World& world, const std::string& name, bool down) {
    if (pacer_.isDown(name) == down) return true;
    if (!pacer_.set(name, down, frame_)) return false;
    if (keySink) keySink(name, down);
    else if (down) world.input().pushKeyDown(name);
    else world.input().pushKeyUp(name);
    rhythm_.change(name, down, frame_);
    return true;
}

void Autopilot::flushKeys(tv::World& world) {
    // Safety first: the brake on and the gas off; then the gear, the wheel, and last the gas on.
    if (wantBrake_) key(world, "Down", true);
    if (!wantGas_ || wantBrake_) key(world, "Up", false);
    if (wantGear_ && key(world, "Space", true)) wantGear_ = false;
    if (!wantGear_) key(world, "Space", false);
    const std::string want = wantSteer_ > 0 ? "Right" : wantSteer_ < 0 ? "Left" : "";
    for (const char* k : {"Left", "Right"})
        if (want != k) key(world, k, false);
    // A steering press starts only when its release, and one more change for the pedals, fit in the
    // second too.
    if (!want.empty() && !pacer_.isDown(want) && pacer_.changesLeft(frame_) >= 3) key(world, want, true);
    // The gas leaves a press and release for the wheel.
    // The gas leaves room for the wheel, unless the car has all but stopped.
    if (wantGas_ && !wantBrake_ && pacer_.changesLeft(frame_) >= (crawling_ ? 2 : 4)) key(world, "Up", true);
    if (!wantBrake_) key(world, "Down", false);
    gasDown_ = pacer_.isDown("Up");
    brakeDown_ = pacer_.isDown("Down");
}

bool Autopilot::mayStart(size_t next) const {
    int checkpoints = 0;
    for (size_t i = 0; i < next && i < route_.legs.size(); ++i) checkpoints += route_.legs[i].checkpoint ? 1 : 0;
    if (checkpoints > 0) {
        const MainScript* m = MainScript::instance();
        if (!m || m->bayStage <= checkpoints) return false;
    }
    if (next >= route_.legs.size()) return true;
    const Leg::Window& w = route_.legs[next].wait;
    if (w.period <= 0) return true;
    const double t = std::fmod(MainScript::levelClock(), static_cast<double>(w.period));
    return w.from < w.to ? t >= w.from && t < w.to : t >= w.from || t < w.to;
}

Autopilot::State Autopilot::step(tv::World& world) {
    ++frame_;
    const State s = decide(world);
    if (controls_ == Controls::Keys && s == State::Driving) flushKeys(world);
    return s;
}

Autopilot::State Autopilot::decide(tv::World& world) {
    if (GameState::current().session.currentScreen != ScreenList::GameScreen) return State::Done;
    if (controls_ == Controls::Fingers && gearFingerFrames_ > 0 && --gearFingerFrames_ == 0)
        world.input().pushPointerUp(kGearFinger);
    Car car;
    if (!readCar(car) || leg_ >= route_.legs.size()) return State::Stuck;
    const Leg& leg = route_.legs[leg_];
    float remaining = 0;
    const float target = wheelTarget(car, leg, remaining);

    if (glm::length(car.rear - lastProgressAt_) > 0.25f) {
        lastProgressAt_ = car.rear;
        framesWithoutProgress_ = 0;
    } else if (!car.frozen && ++framesWithoutProgress_ > kStuckFrames) {
        return State::Stuck;
    }

    switch (phase_) {
        case Phase::Drive: {
            if (car.frozen) {
                steer(world, car, target);
                pedals(world, false, false);
                return State::Driving;
            }
            if (car.reverseGear != leg.reverse) {
                phase_ = Phase::Stop;
                return State::Driving;
            }
            steer(world, car, target);
            // Forward speed in the leg's direction, planned to come to rest at its end.
            const float v = leg.reverse ? -car.speed : car.speed;
            float want = leg.speed * style_.speed;
            // With keys, ease off the gas while the wheel is far from where it should be, as a person would.
            if (controls_ == Controls::Keys) want = std::min(want, keysSpeedLimit(car, leg, progress_));
            // Keys come up later than a finger lifts: plan a gentler stop that starts sooner.
            const float decel = controls_ == Controls::Keys ? 1.0f : kDeceleration;
            const float stopWithin = controls_ == Controls::Keys ? 0.45f : kStopWithin;
            want = std::min(want, std::max(0.5f, std::sqrt(2 * decel * std::max(0.0f, remaining - stopWithin))));
            if (remaining < stopWithin) {
                phase_ = Phase::Stop;
                phaseFrames_ = 0;
                pedals(world, false, true);
                return State::Driving;
            }
            // Keys change less often: a wider band, so the gas key is pressed and let go about once a
            // second, and held a little past the speed (letting go brakes the car, and each press costs);
            // at a crawl the band narrows, or the car would stop between presses.
            const bool keys = controls_ == Controls::Keys;
            const float pressBelow = keys ? std::max(want - 0.5f, std::min(want, 1.0f) - 0.1f) : want - 0.25f;
            const float holdUpTo = keys ? want + 0.3f : want;
            crawling_ = std::abs(v) < 0.5f;
            const bool gas = v < pressBelow || (gasDown_ && v < holdUpTo);
            const bool brake = v > want + 0.6f || v < -0.3f;
            pedals(world, gas && !brake, brake);
            return State::Driving;
        }
        case Phase::Stop: {
            ++phaseFrames_;
            const bool still = std::abs(car.speed) < kStandstill;
            // While standing, turn the wheel for the start of the next leg.
            float steerTo = target;
            size_t next = leg_;
            if (car.reverseGear == leg.reverse) next = leg_ + 1;
            if (still && next < route_.legs.size() && next != leg_) {
                const size_t keep = segment_;
                segment_ = 0;
                float rem;
                steerTo = wheelTarget(car, route_.legs[next], rem);
                segment_ = keep;
            }
            steer(world, car, still ? steerTo : car.wheelAngle);
            pedals(world, false, true);
            // The end of the route, in the bay: keep holding the brake until the level counts the car parked.
            if (next >= route_.legs.size()) return State::Driving;
            const float close = controls_ == Controls::Keys ? 30.0f : 15.0f;
            if (!still || std::abs(steerTo - car.wheelAngle) > close) return State::Driving;
            // Standing on purpose (a checkpoint bay not yet counted, a barrier still down) is no sign of
            // being stuck.
            if (next != leg_ && !mayStart(next)) {
                framesWithoutProgress_ = 0;
                return State::Driving;
            }
            if (next != leg_) {
                leg_ = next;
                segment_ = 0;
            }
            if (car.reverseGear != route_.legs[leg_].reverse) {
                pressGear(world);
                phase_ = Phase::Shift;
                phaseFrames_ = 0;
                return State::Driving;
            }
            phase_ = Phase::Drive;
            pedals(world, false, false);
            return State::Driving;
        }
        case Phase::Shift: {
            pedals(world, false, true);
            if (++phaseFrames_ < 6 || wantGear_) return State::Driving;
            phase_ = car.reverseGear == route_.legs[leg_].reverse ? Phase::Drive : Phase::Stop;
            return State::Driving;
        }
    }
    return State::Driving;
}

void Autopilot::releaseAll(tv::World& world) {
    tv::Input& in = world.input();
    if (controls_ == Controls::Keys) {
        // The level is over: whatever is still held goes up (no pacing needed past the end).
        for (const char* k : {"Up", "Down", "Left", "Right", "Space"})
            if (pacer_.isDown(k)) {
                if (keySink) keySink(k, false);
                else in.pushKeyUp(k);
            }
        pacer_ = KeyPacer(pacer_.limits());
        wantGas_ = wantBrake_ = wantGear_ = false;
        wantSteer_ = 0;
        return;
    }
    pedals(world, false, false);
    if (wheelDown_) in.pushPointerUp(kWheelFinger);
    wheelDown_ = false;
    if (gearFingerFrames_ > 0) {
        in.pushPointerUp(kGearFinger);
        gearFingerFrames_ = 0;
    }
}

std::string Autopilot::describe(tv::World&) const {
    Car car;
    std::ostringstream o;
    if (!readCar(car)) return "no car";
    o << "leg " << leg_ << " segment " << segment_ << " rear (" << car.rear.x << ", " << car.rear.y << ") heading ("
      << car.heading.x << ", " << car.heading.y << ") speed " << car.speed << " wheel " << car.wheelAngle
      << (car.reverseGear ? " reverse" : " forward");
    if (controls_ == Controls::Keys)
        o << " keys " << (pacer_.isDown("Up") ? "U" : "") << (pacer_.isDown("Down") ? "D" : "")
          << (pacer_.isDown("Left") ? "L" : "") << (pacer_.isDown("Right") ? "R" : "") << " changes "
          << rhythm_.changes() << " steer " << wantSteer_;
    o << " off " << offPath_;
    return o.str();
}
