#pragma once
// The place round a level's course, added as the level's scene is built, by the place its horizon shows
// (the sun's `backdrop`): under the desert's mesas sand on the verges, cacti and a motel with its sign;
// on the mountain pass guard rails along the valley's sides and rock faces rising on the others; on the
// harbour's quay flags flying (and in the desert the car's wheels raise a little dust, play/DustTrail.h). The
// pieces are the templates under Objects/Dressing. Every one stands outside the course (the ground the
// level draws round everything it uses, its route included, with a margin) and clear of what the level
// has standing, within the 120 m ground; where nothing fits, nothing goes. The same level is dressed
// the same way every time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tv {
class World;
}

namespace dressing {

// An upright box's footprint on the ground, in world x and z.
struct Rect {
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    Rect grown(float by) const { return {x0 - by, z0 - by, x1 + by, z1 + by}; }
    bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && z0 < o.z1 && o.z0 < z1; }
};

// A piece placed: its template's name under Objects/Dressing, where it stands and the way its front
// (+z) turns, in degrees about y as the scenes turn their props.
struct Piece {
    std::string name;
    float x = 0, z = 0, heading = 0;
};

// A house of the level's scenery on the verge, which a motel may stand in place of.
struct House {
    float x = 0, z = 0, heading = 0;
    Rect footprint;
};

// What a level gives the dressing to go round.
struct Site {
    std::string place;          // the sun's backdrop: "desert", "mountains", "harbour" (others get nothing)
    Rect course;                // the ground the course is drawn on
    std::vector<Rect> taken;    // the footprints of the level's solids, the houses' among them
    std::vector<House> houses;  // the houses among them, in the order the world holds them
    uint32_t seed = 0;          // from the scene's name
};

// The pieces to place, and the house (an index into the site's) the motel takes the place of, if any.
struct Plan {
    std::vector<Piece> pieces;
    int replaced = -1;
};

// The footprint of a piece where it stands: its template's collider turned with it.
Rect footprint(const Piece& p);
// Where the dressing of the site's place goes.
Plan plan(const Site& site);
// The site of the scene in the world.
Site survey(const tv::World& w, std::string_view scene);
// Dresses the scene just built; returns what it placed.
std::vector<Piece> dress(tv::World& w, std::string_view scene);

}  // namespace dressing
