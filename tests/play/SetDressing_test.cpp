// The places round the courses: every piece of the desert's, the harbour's and the mountain pass's dressing stands
// clear of the route the level is proven on, of what the level has standing and of the other pieces,
// on the ground; each place gets its own pieces, the same every time.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Game.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/render/Renderables.h"
#include "play/SetDressing.h"

namespace {

using dressing::Piece;
using dressing::Rect;

float distanceTo(const Rect& r, float x, float z) {
    const float dx = std::max({r.x0 - x, 0.0f, x - r.x1}), dz = std::max({r.z0 - z, 0.0f, z - r.z1});
    return std::sqrt(dx * dx + dz * dz);
}

struct PlacesRoundTheCourse : ::testing::Test {
    static void SetUpTestSuite() { Game::registerComponents(); }
    void TearDown() override { tv::PhysicsSystem::shutdown(); }
};

TEST_F(PlacesRoundTheCourse, EveryPieceStandsClearOfTheRouteTheSolidsAndTheOtherPiecesOnTheGround) {
    // A car's body reaches about 1.2 m from the rear axle's line sideways and 2.6 m ahead of it.
    constexpr float kRouteClearance = 4.0f;
    for (int pack : {2, 3, 4})
        for (int level = 1; level <= 28; ++level) {
            const std::string name = "P" + std::to_string(pack) + "_" + std::to_string(level);
            SCOPED_TRACE(name);
            tv::World w;
            w.loadSceneNow(name);
            const dressing::Site before = dressing::survey(w, name);
            ASSERT_EQ(before.place, pack == 2 ? "desert" : pack == 3 ? "harbour" : "mountains");
            const dressing::Plan laid = dressing::plan(before);
            const std::vector<Piece> pieces = dressing::dress(w, name);
            ASSERT_EQ(pieces.size(), laid.pieces.size());
            // The house a motel takes the place of is gone from the scene.
            const Rect* gone = laid.replaced >= 0 ? &before.houses[static_cast<size_t>(laid.replaced)].footprint : nullptr;
            if (gone) {
                EXPECT_EQ(dressing::survey(w, name).houses.size(), before.houses.size() - 1);
            }
            std::map<std::string, int> count;
            for (const Piece& p : pieces) ++count[p.name];
            if (pack == 2) {
                EXPECT_EQ(count["Motel"], 1);
                EXPECT_GE(laid.replaced, 0) << "the motel in a house's place";
                EXPECT_EQ(count["MotelSign"], 1);
                EXPECT_GE(count["Cactus"] + count["CactusSmall"], 8);
            } else if (pack == 3) {
                EXPECT_GE(count["FlagPoleLine"] + count["FlagPoleHarbour"], 3);
            } else {
                EXPECT_GE(count["GuardRail"], 6);
                EXPECT_GE(count["RockFaceA"] + count["RockFaceB"], 4);
            }
            std::ifstream routeFile(std::string(TOVREL_SOURCE_DIR) + "/tools/levels/routes/" + name + ".json");
            const auto route = nlohmann::json::parse(routeFile, nullptr, false);
            ASSERT_TRUE(route.is_object());
            std::vector<Rect> seen;
            for (const Piece& p : pieces) {
                const Rect r = dressing::footprint(p);
                EXPECT_GT(r.x1 - r.x0, 0.2f) << p.name;  // its template and collider were read
                EXPECT_TRUE(r.x0 >= -60 && r.x1 <= 60 && r.z0 >= -60 && r.z1 <= 60) << p.name;
                EXPECT_FALSE(r.overlaps(before.course)) << p.name << " on the course";
                for (const auto& leg : route["legs"])
                    for (const auto& pt : leg["points"])
                        ASSERT_GT(distanceTo(r, pt[0].get<float>(), pt[1].get<float>()), kRouteClearance)
                            << p.name << " at " << p.x << ", " << p.z << " by the route";
                for (const Rect& t : before.taken)
                    if (!(gone && t.x0 == gone->x0 && t.z0 == gone->z0)) {
                        ASSERT_FALSE(r.overlaps(t)) << p.name << " at " << p.x << ", " << p.z << " in a solid";
                    }
                for (const Rect& o : seen) ASSERT_FALSE(r.overlaps(o)) << p.name << " in another piece";
                seen.push_back(r);
            }
            // The same level is dressed the same way again.
            tv::World again;
            again.loadSceneNow(name);
            const std::vector<Piece> second = dressing::dress(again, name);
            ASSERT_EQ(second.size(), pieces.size());
            for (size_t i = 0; i < pieces.size(); ++i)
                EXPECT_TRUE(second[i].name == pieces[i].name && second[i].x == pieces[i].x &&
                            second[i].z == pieces[i].z);
            tv::PhysicsSystem::shutdown();
        }
}

TEST_F(PlacesRoundTheCourse, TheDesertsVergesAreSandAndItsPiecesAreInTheScene) {
    tv::World w;
    w.loadSceneNow("P2_1");
    const auto pieces = dressing::dress(w, "P2_1");
    tv::GameObject* root = w.find("Dressing");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->children().size(), pieces.size());
    int lawns = 0;
    for (const auto& o : w.objects())
        if (o->name() == "Lawn") {
            const auto* m = o->getComponent<tv::MeshRenderer>();
            ASSERT_NE(m, nullptr);
            ASSERT_NE(m->texture, nullptr);
            ++lawns;
        }
    EXPECT_EQ(lawns, 4);
}

TEST(SetDressing, TakesAHousesPlaceOrGoesRoundWhatStandsAndLeavesOutWhatDoesNotFit) {
    // A 40 m course in the middle of the ground.
    const dressing::Site open{"desert", {-20, -20, 20, 20}, {}, {}, 7};
    const auto first = dressing::plan(open).pieces;
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first[0].name, "Motel");
    EXPECT_EQ(dressing::plan(open).replaced, -1);
    // A house where the motel went first: the motel goes elsewhere, clear of it.
    dressing::Site crowded = open;
    crowded.taken.push_back(dressing::footprint(first[0]).grown(-1));
    const auto moved = dressing::plan(crowded).pieces;
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved[0].name, "Motel");
    EXPECT_FALSE(dressing::footprint(moved[0]).overlaps(crowded.taken[0]));
    // A town house (7 by 9 m) facing the course from 10 m north of it: the motel stands in its place,
    // facing the course the same way, unless a neighbour stands too close for the motel's length.
    const dressing::Rect house{-3.5f, 25.5f, 3.5f, 34.5f};
    dressing::Site town = open;
    town.taken = {house};
    town.houses = {{0, 30, 180, house}};
    const auto inPlace = dressing::plan(town);
    EXPECT_EQ(inPlace.replaced, 0);
    ASSERT_FALSE(inPlace.pieces.empty());
    EXPECT_EQ(inPlace.pieces[0].name, "Motel");
    EXPECT_NEAR(inPlace.pieces[0].x, 0, 1e-3);
    EXPECT_EQ(inPlace.pieces[0].heading, 180);
    EXPECT_FALSE(dressing::footprint(inPlace.pieces[0]).overlaps(open.course));
    town.taken.push_back({5.0f, 25.5f, 12.0f, 34.5f});
    EXPECT_EQ(dressing::plan(town).replaced, -1);
    // A course over nearly all the ground leaves no room: nothing is placed on it.
    EXPECT_TRUE(dressing::plan({"mountains", {-57, -57, 57, 57}, {}, {}, 7}).pieces.empty());
    EXPECT_TRUE(dressing::plan({"desert", {-57, -57, 57, 57}, {}, {}, 7}).pieces.empty());
    // A place without dressing of its own.
    EXPECT_TRUE(dressing::plan({"city", {-20, -20, 20, 20}, {}, {}, 7}).pieces.empty());
}

}  // namespace
