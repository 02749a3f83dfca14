#pragma once
// ParkingBayArea: the painted bay of a level, as the player sees it. It sits on
// the bay object beside its paint; `size` is the rectangle inside the lines
// (x across, z along, in the bay's own frame). Every physics step it looks at
// the active car's body: while any of it is over the bay the paint lights up.
// A car is parked once it has stood wholly inside the lines, slower than
// `kSlow`, for `kSettle` seconds: a car driven through the bay has not parked.
// The paint brightens as that half second fills, so the player sees the car
// settle. The spot at the bay's head counts only under the same rule.
//
// A bay on a slope sets `hold`: there the car counts as parked only once it has
// stood still wholly inside the lines with the brake (or the handbrake) held for that many
// seconds, as a driver holds a car on a hill before leaving it; a car that
// rolls back out of the bay (the brake let go) is not parked on its way
// through. Such a bay is tilted with its slope; the lines are then measured in
// its own tilted plane.
//
// A level may have several bays, parked in order: each bay's `stage` (1, 2, 3)
// says when it counts. Only the bay of the stage now due (MainScript::bayStage)
// watches the car; stopping in a bay before the last (a checkpoint) moves the level
// on to the next, and only the last bay parks the car. Bays not yet due, and the
// ones already reached, are painted dimmer.
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace tv {
class MeshRenderer;
}

class ParkingBayArea : public tv::Component {
    TV_COMPONENT(ParkingBayArea)
public:
    void load(const nlohmann::json& j) override;
    void fixedUpdate() override;
    void onEnable() override;
    void onDisable() override;
    // A world that ends as a killed game does (a restart) calls no hooks: the bay leaves the list here.
    ~ParkingBayArea() override;
    // The bays of the level now loaded.
    static const std::vector<ParkingBayArea*>& live();

    tv::vec2 size{2.8f, 5.6f};
    float hold = 0;  // s the car must stand braked inside the lines on a slope; 0: a flat bay
    int stage = 1;   // the order in which this bay is to be parked in (a level of one bay: 1)
    // The last stage among the level's bays: the bay that parks the car.
    static int lastStage();
    // Whether this bay counts now, at the level's `due` stage.
    bool due(int dueStage) const { return stage == dueStage; }
    // Slower than this (m/s) the car stands still for `hold`.
    static constexpr float kStill = 0.1f;
    // In a flat bay: slower than this (m/s), for this long (s), wholly inside the lines, and the car is parked.
    static constexpr float kSlow = 0.3f;
    static constexpr float kSettle = 0.5f;
    glm::vec4 glow{0.25f, 0.55f, 0.3f, 1};  // added to the paint while the car is over it
    bool carOver = false;
    bool carInside = false;

    // Where a footprint (four ground corners, x and z, in world space) lies against a bay of
    // `size` placed by `bayWorld`.
    struct Placement {
        bool over, inside;
    };
    static Placement place(const tv::mat4& bayWorld, tv::vec2 size, const std::array<tv::vec2, 4>& corners);
    // The same for a footprint in space (the car's four corners at its base), against a bay that may be tilted.
    static Placement place(const tv::mat4& bayWorld, tv::vec2 size, const std::array<tv::vec3, 4>& corners);

    // A car's footprint in a bay's own frame (x across the bay, y along it): the ground corners at its rear
    // left, rear right, front left and front right.
    using Footprint = std::array<tv::vec2, 4>;
    static Placement place(tv::vec2 size, const Footprint& inBay);
    // Where one edge of the car lies against the lines: both its ends inside, one end out (the edge crosses
    // a line), or both out.
    enum class Edge { Inside, Across, Out };
    struct Edges {
        Edge front, rear, left, right;
    };
    static Edges edges(tv::vec2 size, const Footprint& inBay);
    static const char* edgeName(Edge e);  // "inside", "across", "out"
    // The car as the last physics step saw it against this bay; `measured` is false when there was none
    // (another screen in front, no car).
    const Footprint& footprint() const { return footprint_; }
    bool measured() const { return measured_; }
    // The car has come within `margin` metres of the lines.
    bool carNear(float margin) const { return measured_ && place(size + tv::vec2(2 * margin), footprint_).over; }
    // How long the car has stood inside the lines as parking asks (s), and how long it must.
    float heldFor() const { return heldFor_; }
    float needed() const { return hold > 0 ? hold : kSettle; }
    // The car has stood in the bay long enough: it is parked.
    bool settled() const { return heldFor_ + 1e-4f >= needed(); }
    // One step of that count: the time stood so far, after a step of `dt` seconds in which the car was (not)
    // wholly inside the lines at `speed` m/s, with the brake held or not, in a bay that asks `hold` (0: flat).
    static float settle(float heldFor, float dt, bool inside, float speed, bool braking, float hold);

private:
    // Corners in the world (in the order of a footprint), into the bay's frame.
    static Footprint toFootprint(const tv::mat4& toBay, const std::array<tv::vec3, 4>& corners);
    // A bay stands still: the way into its frame is worked out again only when it moves.
    tv::mat4 bayWorld_{0};
    tv::mat4 toBay_{0};
    tv::MeshRenderer* paint_ = nullptr;
    glm::vec4 paintEmissive_{0};
    glm::vec4 paintColour_{1};
    bool foundPaint_ = false;
    float heldFor_ = 0;
    Footprint footprint_{};
    bool measured_ = false;
};
