#pragma once
// ParkingBayArea: the painted bay of a level, as the player sees it. It sits on
// the bay object beside its paint; `size` is the rectangle inside the lines
// (x across, z along, in the bay's own frame). Every physics step it looks at
// the active car's body: while any of it is over the bay the paint lights up,
// and once all of it is inside the lines the car is parked, just as if it had
// touched the spot at the bay's head.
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
    // The bays of the level now loaded.
    static const std::vector<ParkingBayArea*>& live();

    tv::vec2 size{2.8f, 5.6f};
    glm::vec4 glow{0.25f, 0.55f, 0.3f, 1};  // added to the paint while the car is over it
    bool carOver = false;
    bool carInside = false;

    // Where a footprint (four ground corners, x and z, in world space) lies against a bay of
    // `size` placed by `bayWorld`.
    struct Placement {
        bool over, inside;
    };
    static Placement place(const tv::mat4& bayWorld, tv::vec2 size, const std::array<tv::vec2, 4>& corners);

private:
    tv::MeshRenderer* paint_ = nullptr;
    glm::vec4 paintEmissive_{0};
    bool foundPaint_ = false;
};
