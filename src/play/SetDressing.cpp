#include "play/SetDressing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <utility>
#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/render/Renderables.h"
#include "play/DustTrail.h"

namespace dressing {
namespace {

constexpr float kGroundEdge = 58.0f;   // m from the middle: the pieces stay on the 120 m ground
constexpr float kPi = 3.14159265358979f;
constexpr float kWind = -60.0f;        // the way the harbour's flags fly out, the same for every level

// A small generator of its own, so that a level is dressed the same on every machine.
struct Random {
    uint32_t s;
    explicit Random(uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float uniform() { return static_cast<float>(next() >> 8) / static_cast<float>(1u << 24); }
};

// A template's collider on the ground, in its own frame: centre and half extents.
struct Local {
    float cx = 0, cz = 0, hx = 0.5f, hz = 0.5f;
};

Local localFootprint(const std::string& name) {
    static std::map<std::string, Local> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    Local out;
    if (const nlohmann::json* t = tv::Resources::loadJson("Objects/Dressing/" + name))
        for (const auto& c : t->value("components", nlohmann::json::array()))
            if (c.value("type", "") == "StaticCollider") {
                const auto size = c.value("size", std::vector<float>{1, 1, 1});
                const auto centre = c.value("center", std::vector<float>{0, 0, 0});
                if (size.size() == 3 && centre.size() == 3) out = {centre[0], centre[2], size[0] / 2, size[2] / 2};
                break;
            }
    return cache[name] = out;
}

// The world rectangle round a box of half extents (hx, hz) about (cx, cz) in a frame at (x, z) turned
// `heading` degrees about y, as the scenes turn their props: local x goes to (cos, -sin), z to (sin, cos).
Rect turned(float x, float z, float heading, float cx, float cz, float hx, float hz) {
    const float c = std::cos(heading * kPi / 180), s = std::sin(heading * kPi / 180);
    const float wx = x + cx * c + cz * s, wz = z - cx * s + cz * c;
    const float ex = std::abs(hx * c) + std::abs(hz * s), ez = std::abs(hx * s) + std::abs(hz * c);
    return {wx - ex, wz - ez, wx + ex, wz + ez};
}

bool onGround(const Rect& r) {
    return r.x0 >= -kGroundEdge && r.z0 >= -kGroundEdge && r.x1 <= kGroundEdge && r.z1 <= kGroundEdge;
}

// The pieces placed so far and what they must keep clear of.
struct Layout {
    const Site& site;
    std::vector<Piece> pieces;
    std::vector<Rect> used;
    int replaced = -1;  // the house given up for the motel: its footprint no longer counts

    // Places the piece when it is on the ground, `courseGap` metres off the course and `gap` metres
    // clear of every solid of the level and every piece before it.
    bool tryPlace(Piece p, float courseGap, float gap) {
        const Rect r = footprint(p);
        if (!onGround(r) || r.overlaps(site.course.grown(courseGap))) return false;
        const Rect around = r.grown(gap);
        const Rect* freed = replaced >= 0 ? &site.houses[static_cast<size_t>(replaced)].footprint : nullptr;
        for (const Rect& t : site.taken)
            if (around.overlaps(t) && !(freed && t.x0 == freed->x0 && t.z0 == freed->z0 && t.x1 == freed->x1 && t.z1 == freed->z1))
                return false;
        for (const Rect& u : used)
            if (around.overlaps(u)) return false;
        used.push_back(r);
        pieces.push_back(std::move(p));
        return true;
    }
};

// One side of the course: where it starts and the way along it, the way out from it, and the heading a
// piece standing out there takes to face the course.
struct Side {
    float ax, az, ux, uz, ox, oz, length, facing;
};

std::array<Side, 4> sidesOf(const Rect& c) {
    // East first: the way the car sets off, what the first view shows.
    return {{{c.x1, c.z0, 0, 1, 1, 0, c.z1 - c.z0, -90},
             {c.x0, c.z1, 1, 0, 0, 1, c.x1 - c.x0, 180},
             {c.x0, c.z0, 1, 0, 0, -1, c.x1 - c.x0, 0},
             {c.x0, c.z0, 0, 1, -1, 0, c.z1 - c.z0, 90}}};
}

// The desert: a motel facing the course from the first side it fits on, its sign toward the course
// at its end, and cacti scattered over the sand.
// The motel's sign at one end of it, out in front where there is room, else beside it.
void signFor(Layout& out, const Piece& motelAt, const Local& motel) {
    const float c = std::cos(motelAt.heading * kPi / 180), sn = std::sin(motelAt.heading * kPi / 180);
    for (const auto& [sx, sz] : std::initializer_list<std::pair<float, float>>{
             {motel.hx + 1.5f, motel.hz + 4.5f}, {-motel.hx - 1.5f, motel.hz + 4.5f},
             {motel.hx - 2.0f, motel.hz + 3.4f}, {-motel.hx + 2.0f, motel.hz + 3.4f},
             {motel.hx + 2.5f, motel.hz}, {-motel.hx - 2.5f, motel.hz},
             {motel.hx + 2.5f, 0.0f}, {-motel.hx - 2.5f, 0.0f}})
        if (out.tryPlace({"MotelSign", motelAt.x + sx * c + sz * sn, motelAt.z - sx * sn + sz * c, motelAt.heading},
                         3.0f, 0.6f))
            return;
}

// The motel in place of the house best seen as the level starts (nearest a point ahead of the car).
bool motelForAHouse(Layout& out, const Local& motel) {
    std::vector<size_t> order(out.site.houses.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto seen = [&](size_t i) { return std::hypot(out.site.houses[i].x - 12.0f, out.site.houses[i].z); };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return seen(a) < seen(b); });
    for (size_t i : order) {
        const House& h = out.site.houses[i];
        out.replaced = static_cast<int>(i);
        // Its front where the house's was, its roof reaching out over the walkway in front.
        const float back = 4.5f - motel.hz, c = std::cos(h.heading * kPi / 180), sn = std::sin(h.heading * kPi / 180);
        const Piece p{"Motel", h.x - back * sn, h.z - back * c, h.heading};
        if (out.tryPlace(p, 4.0f, 1.5f)) {
            signFor(out, p, motel);
            return true;
        }
    }
    out.replaced = -1;
    return false;
}

void planDesert(Layout& out, Random& rng) {
    const Local motel = localFootprint("Motel");
    bool placed = motelForAHouse(out, motel);
    for (const Side& s : sidesOf(out.site.course)) {
        if (placed) break;
        for (float d : {12.0f, 17.0f, 23.0f, 30.0f}) {
            for (float along : {0.0f, -9.0f, 9.0f, -18.0f, 18.0f}) {
                const float t = s.length / 2 + along;
                const float depth = d + motel.hz + 2.5f;  // the roof reaches 2.2 m out in front
                Piece p{"Motel", s.ax + s.ux * t + s.ox * depth, s.az + s.uz * t + s.oz * depth, s.facing};
                // Kept clear of the course by its roof and walkway, too.
                if (!out.tryPlace(p, d, 3.0f)) continue;
                signFor(out, p, motel);
                placed = true;
                break;
            }
            if (placed) break;
        }
        if (placed) break;
    }
    // Cacti: more near the course, fewer far out, each side by its length.
    const auto sides = sidesOf(out.site.course);
    float perimeter = 0;
    for (const Side& s : sides) perimeter += s.length + 40;
    int planted = 0;
    for (int attempt = 0; attempt < 90 && planted < 22; ++attempt) {
        float pick = rng.uniform() * perimeter;
        const Side* side = &sides.back();
        for (const Side& s : sides) {
            if (pick < s.length + 40) {
                side = &s;
                break;
            }
            pick -= s.length + 40;
        }
        const float t = pick - 20;  // past the corners too
        const float u = rng.uniform();
        const float d = 3.0f + 20.0f * u * u;
        const bool tall = rng.uniform() < 0.55f;
        const float heading = std::floor(rng.uniform() * 12) * 30;
        Piece p{tall ? "Cactus" : "CactusSmall", side->ax + side->ux * t + side->ox * d,
                side->az + side->uz * t + side->oz * d, heading};
        if (out.tryPlace(p, 2.5f, 1.2f)) ++planted;
    }
}

// Pieces in a row along a side, `out` metres off the course (plus up to `jitter`), one every `step`
// metres from a little before the side's start to a little past its end.
void row(Layout& out, Random& rng, const Side& s, const std::vector<std::string>& names, float outFrom,
         float jitter, float step, float overrun, float gap) {
    for (float t = -overrun + step / 2; t <= s.length + overrun - step / 2 + 1e-3f; t += step) {
        const std::string& name = names[rng.next() % names.size()];
        const float d = outFrom + jitter * rng.uniform();
        out.tryPlace({name, s.ax + s.ux * t + s.ox * d, s.az + s.uz * t + s.oz * d, s.facing}, outFrom - 0.5f, gap);
    }
}

// The mountain pass: a guard rail close along the two sides toward the valley, rock faces rising a
// little further out on the two others, the way the car sets off among them.
void planMountains(Layout& out, Random& rng) {
    const auto sides = sidesOf(out.site.course);
    for (const Side& s : {sides[0], sides[1]})
        row(out, rng, s, {"RockFaceA", "RockFaceB"}, 7.5f, 1.5f, 7.6f, 10.0f, 0.5f);
    for (const Side& s : {sides[2], sides[3]}) row(out, rng, s, {"GuardRail"}, 2.5f, 0.0f, 4.0f, 2.5f, 0.3f);
}

// The harbour: flags flying on the quay along the sides of the course the first view takes in, the
// shipping line's and the harbour's by turns, all out on one wind.
void planHarbour(Layout& out) {
    const auto sides = sidesOf(out.site.course);
    int n = 0;
    for (const Side& s : {sides[1], sides[2], sides[0]})
        for (float t = 6; t < s.length - 2; t += 11) {
            const char* name = n % 2 ? "FlagPoleHarbour" : "FlagPoleLine";
            if (out.tryPlace({name, s.ax + s.ux * t + s.ox * 3.0f, s.az + s.uz * t + s.oz * 3.0f, kWind}, 2.0f, 0.6f))
                ++n;
        }
}

uint32_t seedOf(std::string_view scene) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : scene) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

}  // namespace

Rect footprint(const Piece& p) {
    const Local l = localFootprint(p.name);
    return turned(p.x, p.z, p.heading, l.cx, l.cz, l.hx, l.hz);
}

Plan plan(const Site& site) {
    Layout out{site, {}, {}};
    Random rng(site.seed);
    if (site.place == "desert") planDesert(out, rng);
    else if (site.place == "mountains") planMountains(out, rng);
    else if (site.place == "harbour") planHarbour(out);
    return {std::move(out.pieces), out.replaced};
}

namespace {
bool isHouse(const tv::GameObject& o) { return !o.parent() && o.name().rfind("House", 0) == 0; }
}  // namespace

Site survey(const tv::World& w, std::string_view scene) {
    Site site;
    site.seed = seedOf(scene);
    bool haveCourse = false;
    for (const auto& o : w.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        if (site.place.empty())
            if (const auto* sun = o->getComponent<tv::Light>(); sun && sun->enabled()) site.place = sun->backdrop;
        const tv::mat4 m = o->transform().worldMatrix();
        if (o->tag() == "Ground") {
            // The course is the ground's drawn plane; its collider is the whole ground.
            if (const auto* plane = o->getComponent<tv::MeshRenderer>(); plane && plane->mesh == "plane") {
                const tv::vec3 c(m * glm::vec4(plane->offset, 1));
                site.course = {c.x - plane->size.x / 2, c.z - plane->size.z / 2, c.x + plane->size.x / 2,
                               c.z + plane->size.z / 2};
                haveCourse = true;
            }
            continue;
        }
        for (const auto& c : o->components()) {
            const auto* col = tv::componentCast<tv::StaticColliderComponent>(c.get());
            if (!col || !col->enabled() || col->trigger) continue;
            Rect r{1e9f, 1e9f, -1e9f, -1e9f};
            for (float sx : {-0.5f, 0.5f})
                for (float sz : {-0.5f, 0.5f}) {
                    const tv::vec3 p(m * glm::vec4(col->center + tv::vec3(sx * col->size.x, 0, sz * col->size.z), 1));
                    r = {std::min(r.x0, p.x), std::min(r.z0, p.z), std::max(r.x1, p.x), std::max(r.z1, p.z)};
                }
            site.taken.push_back(r);
            if (isHouse(*o)) site.houses.push_back({m[3].x, m[3].z, o->transform().eulerAngles().y, r});
        }
    }
    if (!haveCourse) site.place.clear();  // no course to go round: nothing to dress
    return site;
}

std::vector<Piece> dress(tv::World& w, std::string_view scene) {
    const Site site = survey(w, scene);
    Plan laid = plan(site);
    std::vector<Piece>& pieces = laid.pieces;
    if (laid.replaced >= 0) {
        // The house the motel stands in place of goes (the houses in the order the survey met them).
        int n = 0;
        for (const auto& o : w.objects())
            if (!o->destroyed() && o->activeInHierarchy() && isHouse(*o) &&
                o->getComponent<tv::StaticColliderComponent>() && n++ == laid.replaced) {
                w.destroy(o.get());
                break;
            }
    }
    if (site.place == "desert") {
        // Sand on the verges round the course.
        const tv::Sprite* sand = tv::Resources::loadSprite("Images/Textures/sand");
        for (const auto& o : w.objects())
            if (!o->destroyed() && o->name() == "Lawn")
                if (auto* m = o->getComponent<tv::MeshRenderer>(); m && m->mesh == "plane" && sand) {
                    m->texture = sand;
                    m->color = {1, 0.97f, 0.92f, 1};
                    m->uvScale = std::max(1.0f, std::max(m->size.x, m->size.z) / 5);
                }
    }
    if (site.place == "desert") {
        // Dust off the wheels on the desert's roads.
        w.createObject("Dust")->addComponent<DustTrail>();
    }
    if (pieces.empty()) return pieces;
    tv::GameObject* root = w.createObject("Dressing");
    for (const Piece& p : pieces)
        w.instantiateJson({{"template", "Objects/Dressing/" + p.name},
                           {"position", {p.x, 0, p.z}},
                           {"rotation", {0, p.heading, 0}}},
                          root);
    return pieces;
}

}  // namespace dressing
