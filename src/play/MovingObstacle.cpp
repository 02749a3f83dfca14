/*
 * Puts its object at the pose its track gives for the level clock's present time, on start and
 * again on each physics step. Nothing is carried over from step to step: clock, phase and track
 * alone decide the pose. The lookup leans on the order of key times that load enforces.
 */
#include "play/MovingObstacle.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "play/MainScript.h"

namespace {
// A track of more keys than this is a broken file, not a course.
constexpr size_t kMaxKeys = 4096;
}  // namespace

void MovingObstacle::load(const nlohmann::json& j) {
    if (j.contains("phase") && j["phase"].is_number()) {
        const float p = j["phase"].get<float>();
        phase = std::isfinite(p) ? p : 0.0f;
    }
    track.clear();
    if (!j.contains("track") || !j["track"].is_array()) return;
    float last = -1;
    for (const auto& k : j["track"]) {
        bool ok = k.is_array() && k.size() == 7 && track.size() < kMaxKeys;
        for (size_t i = 0; ok && i < 7; ++i) ok = k[i].is_number() && std::isfinite(k[i].get<float>());
        // Times rise from 0: a key out of order would run the track backwards.
        if (ok) ok = track.empty() ? k[0].get<float>() == 0 : k[0].get<float>() > last;
        // One bad key discards the whole track, keys already read included; with an empty track,
        // place leaves the object where it is.
        if (!ok) {
            tv::logWarning("a moving obstacle's track is [t, x, y, z, rx, ry, rz] keys, t from 0 and rising: "
                           "it stands still");
            track.clear();
            return;
        }
        Key key;
        key.t = last = k[0].get<float>();
        key.position = {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()};
        key.angles = {k[4].get<float>(), k[5].get<float>(), k[6].get<float>()};
        track.push_back(key);
    }
}

float MovingObstacle::period(const std::vector<Key>& track) { return track.size() < 2 ? 0.0f : track.back().t; }

MovingObstacle::Pose MovingObstacle::poseAt(const std::vector<Key>& track, double t) {
    if (track.empty()) return {};
    const double p = period(track);
    if (p <= 0) return {track.front().position, track.front().angles};
    // The remainder keeps the sign of t, so a negative time is lifted by one period: with a period
    // of 4, t = -1 gives u = 3.
    double u = std::fmod(t, p);
    if (u < 0) u += p;
    // The key at or before u; the track is short and its times rise.
    const auto next = std::upper_bound(track.begin(), track.end(), u, [](double v, const Key& k) { return v < k.t; });
    if (next == track.end()) return {track.back().position, track.back().angles};
    const Key& b = *next;
    // The first key's time is 0 and u is not negative, so there is a key before next; strictly
    // rising times keep b.t - a.t above zero.
    const Key& a = *(next - 1);
    const float f = static_cast<float>((u - a.t) / (b.t - a.t));
    return {a.position + (b.position - a.position) * f, a.angles + (b.angles - a.angles) * f};
}

void MovingObstacle::place(double t) {
    if (track.empty()) return;
    const Pose pose = poseAt(track, t + phase);
    tv::Transform& tr = gameObject()->transform();
    tr.setLocalPosition(pose.position);
    tr.setLocalEulerAngles(pose.angles);
}

void MovingObstacle::start() { place(MainScript::levelClock()); }

void MovingObstacle::fixedUpdate() { place(MainScript::levelClock()); }
