// Rigid bodies on their own: freezing, velocity changes, centre of mass, ray casts.
#include <gtest/gtest.h>

#include <algorithm>

#include <bit>
#include <cmath>
#include <random>
#include <vector>

#include "TestCar.h"

namespace tv::test {
namespace {

// The level controller's pause: remember the velocity, freeze; on resume
// release and give the velocity back as a velocity change.
TEST(RigidBody, PauseAndResumeKeepTheVelocity) {
    PhysicsWorld world;
    addGround(world);
    TestCar car(world);
    car.drive(300);
    car.run(3.0f);
    // Has to be read before freezing, because setKinematic(true) sets the velocity to zero.
    const glm::vec3 saved = car.body->velocity();
    // A car that hardly moved would make the comparisons after the resume meaningless.
    ASSERT_GT(saved.x, 2.0f);

    car.body->setKinematic(true);
    EXPECT_TRUE(car.body->isKinematic());
    EXPECT_EQ(car.body->velocity(), glm::vec3(0.0f));
    const glm::vec3 frozenAt = car.body->position();
    car.run(2.0f);  // torque still on the wheels
    EXPECT_EQ(car.body->position(), frozenAt);
    // Both ways of giving a velocity are tried on the frozen body, and neither may be kept for
    // later: the release below still finds it at zero.
    car.body->addVelocityChange({5, 0, 0});
    car.body->setVelocity({5, 0, 0});
    EXPECT_EQ(car.body->velocity(), glm::vec3(0.0f)) << "a frozen body ignores velocity";
    // The wheels stand still too, though the drive torque was never taken off.
    for (auto* w : car.wheels) EXPECT_EQ(w->rpm(), 0.0f);

    car.body->setKinematic(false);
    EXPECT_EQ(car.body->velocity(), glm::vec3(0.0f)) << "released at rest";
    car.body->addVelocityChange(saved);
    // Exact equality holds because the change is added to a velocity of zero and does not depend
    // on the mass.
    EXPECT_EQ(car.body->velocity(), saved);
    // One step must carry the car on by about saved.x * kDt, so the restored velocity really moves
    // the body and is not just reported back.
    car.world.step(kDt);
    EXPECT_NEAR(car.body->position().x - frozenAt.x, saved.x * kDt, 0.01f);
    EXPECT_NEAR(car.body->velocity().x, saved.x, 0.05f) << "moves on as before the pause";
}

TEST(RigidBody, ReleasedWithoutAVelocityItStaysPut) {
    PhysicsWorld world;
    addGround(world);
    TestCar car(world);
    car.brakeAll(100);
    car.drive(0);
    car.run(1.0f);
    car.body->setKinematic(true);
    // Teleporting works while the body is frozen; the half second after it shows that the car is
    // held there until the release.
    car.body->teleport({3, 0, 2}, startRotation());
    car.run(0.5f);
    car.body->setKinematic(false);
    car.run(2.0f);
    // The start pose is close to the suspension's rest: no kick on release.
    EXPECT_LT(glm::length(car.body->position() - glm::vec3(3, 0, 2)), 0.01f);
    // Brakes are on and there is no drive, so any speed left would come from the release itself.
    EXPECT_LT(car.speed(), 1e-3f);
}

TEST(RigidBody, TeleportStopsTheBody) {
    PhysicsWorld world;
    addGround(world);
    TestCar car(world);
    car.drive(300);
    car.run(2.0f);
    const glm::quat q = glm::angleAxis(glm::radians(-30.0f), glm::vec3(0, 1, 0));
    // The car is moving under drive here, so the zero velocities below come from the teleport and
    // not from a car at rest.
    car.body->teleport({-5, 0.1f, 7}, q);
    EXPECT_EQ(car.body->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(car.body->angularVelocity(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::length(car.body->position() - glm::vec3(-5, 0.1f, 7)), 0.0f, 1e-5f);
    // q and -q are the same rotation, so the dot product may be 1 or -1; the absolute value
    // accepts both.
    EXPECT_NEAR(std::abs(glm::dot(car.body->rotation(), q)), 1.0f, 1e-6f);
}

TEST(RigidBody, CentreOfMassMovesWithoutMovingTheBody) {
    PhysicsWorld world;
    RigidBodyDef def;
    def.mass = 10;
    def.position = {1, 2, 3};
    // The body is moved and tilted so that mixing up world and body coordinates for the centre of
    // mass would give a visible error.
    def.rotation = glm::angleAxis(glm::radians(40.0f), glm::normalize(glm::vec3(1, 1, 0)));
    // Two equal boxes at z = 0 and z = 2: with no centre of mass given, it falls halfway between
    // them, at (0, 0.5, 1) in the body's own frame.
    def.shapes = {ShapeDef::box({1, 1, 1}, {0, 0.5f, 0}), ShapeDef::box({1, 1, 1}, {0, 0.5f, 2})};
    RigidBody* body = world.createBody(def);
    EXPECT_NEAR(glm::length(body->centerOfMass() - glm::vec3(0, 0.5f, 1)), 0.0f, 1e-5f) << "centre of the shapes";
    const glm::vec3 p = body->position();
    const glm::quat q = body->rotation();
    // position() is the body's origin and not its centre of mass, so moving the centre must leave
    // it, and the rotation, as they were.
    body->setCenterOfMass({0, -1, 0});
    EXPECT_NEAR(glm::length(body->position() - p), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(body->rotation(), q)), 1.0f, 1e-6f);
    EXPECT_EQ(body->centerOfMass(), glm::vec3(0, -1, 0));
}

// A body balanced on a ridge falls towards the side its centre of mass is on.
TEST(RigidBody, CentreOfMassDecidesWhichWayItTips) {
    for (float side : {-1.0f, 1.0f}) {
        PhysicsWorld world;
        StaticDef ridge;
        ridge.position = {0, -0.05f, 0};
        // Sizes are half extents: the ridge's top is at y = 0 and it is only 10 cm wide.
        world.addStaticBox(ridge, {0.05f, 0.05f, 2});
        RigidBodyDef def;
        def.mass = 50;
        // Half the plank's height is 0.1, so it starts lying exactly on the ridge.
        def.position = {0, 0.1f, 0};
        def.shapes = {ShapeDef::box({1, 0.1f, 1})};
        // 0.3 m to the side is well outside the ridge's 0.05 m half width, so the plank can't stay
        // balanced.
        def.centerOfMass = glm::vec3(0.3f * side, 0, 0);
        RigidBody* plank = world.createBody(def);
        for (int i = 0; i < 50; ++i) world.step(kDt);
        const glm::vec3 right = plank->rotation() * glm::vec3(1, 0, 0);
        // When the centre is on the +x side that end drops and right.y is negative; on the other
        // side right.y is positive, and multiplying by side makes one check serve both.
        EXPECT_LT(side * right.y, -0.1f) << "side " << side;
    }
}

TEST(RigidBody, FreeBodiesFallAndLandOnStaticGeometry) {
    PhysicsWorld world;
    addGround(world);
    RigidBodyDef def;
    def.mass = 5;
    def.position = {0, 3, 0};
    // The base is at y = 0 of the body's own frame, so a cone standing on its base has its origin
    // at ground level.
    def.shapes = {ShapeDef::convexHull({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f},
                                        {0, 0.8f, 0}})};
    def.tag = "Cone";
    RigidBody* cone = world.createBody(def);
    world.step(kDt);
    // After a single step from rest, still far above the ground, only gravity has acted.
    EXPECT_NEAR(cone->velocity().y, -PhysicsWorld::kGravity * kDt, 1e-4f);
    for (int i = 0; i < 150; ++i) world.step(kDt);
    EXPECT_NEAR(cone->position().y, 0.0f, 0.03f) << "rests on its base";
    EXPECT_LT(glm::length(cone->velocity()), 0.01f);
}

// ---- ray casts ---------------------------------------------------------------

struct RayCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    // A ray is a finite segment: what lies beyond its end is not hit.
    glm::vec3 from, to;
    bool hits;
    // In metres from the start of the ray, not a fraction of its length; it and the normal count
    // only when the ray hits.
    float distance;
    glm::vec3 normal;
};

// One test runs for each RayCase in the list further down; the fixture itself holds nothing, and
// each test builds its own world.
class RaycastTest : public ::testing::TestWithParam<RayCase> {};

// A 4 x 1 x 4 box on the ground (rotated 90°, which changes nothing) and a
// ramp rising 1 m over 2 m along +x from x = 10.
TEST_P(RaycastTest, HitsTheFirstSurfaceExactly) {
    const RayCase c = GetParam();
    PhysicsWorld world;
    addGround(world);
    StaticDef block;
    block.tag = "Block";
    block.id = 5;
    block.position = {0, 0.5f, 0};
    block.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Half extents: the block covers -2 to 2 in x and z and rises from the ground to y = 1.
    world.addStaticBox(block, {2, 0.5f, 2});
    StaticDef ramp;
    ramp.tag = "Ramp";
    ramp.position = {10, 0, 0};
    const std::vector<glm::vec3> wedge = {{0, 0, -1}, {2, 0, -1}, {2, 1, -1}, {0, 0, 1}, {2, 0, 1}, {2, 1, 1}};
    world.addStaticConvex(ramp, wedge);
    StaticDef bay;
    bay.tag = "ParkingSpot";
    // The trigger's top is at 0.6, so the ray going down from y = 2 would report 1.4 if it hit the
    // bay; 2.0 shows it went through to the ground.
    bay.trigger = true;
    bay.position = {-10, 0.3f, 0};
    world.addStaticBox(bay, {1, 0.3f, 1});

    const auto hit = world.raycast(c.from, c.to);
    // Stops the test on a mismatch, so the hit is read below only where there is one.
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!hit) return;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-4f);
    // The expected point is worked out from the expected distance, which ties the two results
    // together.
    EXPECT_NEAR(glm::length(hit->point - (c.from + glm::normalize(c.to - c.from) * c.distance)), 0.0f, 1e-4f);
}

// The ramp rises 1 for every 2 along x, so its normal is (-1, 2, 0) divided by its length, the
// square root of 5.
const float kRampNormal = 1.0f / std::sqrt(5.0f);
// For RampSlope the fall from y = 2 to the surface at 0.5 is 1.5. The 1 cm of rounding is measured
// along the normal, so straight up it is 0.01 * sqrt(5) / 2, about 0.0112, and the ray stops that
// much earlier. StartsInside expects that a box does not report a ray that begins within it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RaycastTest,
    ::testing::Values(RayCase{"BlockTop", {1.3f, 3, 0.7f}, {1.3f, -3, 0.7f}, true, 2.0f, {0, 1, 0}},
                      RayCase{"BlockSide", {-5, 0.2f, 1}, {5, 0.2f, 1}, true, 3.0f, {-1, 0, 0}},
                      RayCase{"BlockFarSide", {5, 0.2f, 1}, {-5, 0.2f, 1}, true, 3.0f, {1, 0, 0}},
                      RayCase{"BlockFront", {1, 0.2f, -6}, {1, 0.2f, 6}, true, 4.0f, {0, 0, -1}},
                      RayCase{"BlockBack", {1, 0.2f, 6}, {1, 0.2f, -6}, true, 4.0f, {0, 0, 1}},
                      RayCase{"AlongBlockFace", {2.5f, 0.2f, -6}, {2.5f, 0.2f, 6}, false, 0, {}},
                      RayCase{"GroundBesideBlock", {3, 2, 0}, {3, -1, 0}, true, 2.0f, {0, 1, 0}},
                      RayCase{"TooShort", {3, 2, 0}, {3, 0.5f, 0}, false, 0, {}},
                      RayCase{"StartsInside", {0, 0.5f, 0}, {0, 2, 0}, false, 0, {}},
                      // The ramp's surface is 0.5 high at x = 11, plus the hull's 1 cm rounding.
                      RayCase{"RampSlope", {11, 2, 0}, {11, -1, 0}, true, 1.5f - 0.01f * std::sqrt(5.0f) / 2.0f,
                              {-kRampNormal, 2 * kRampNormal, 0}},
                      RayCase{"TriggersAreSeeThrough", {-10, 2, 0}, {-10, -1, 0}, true, 2.0f, {0, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Raycast, ReportsTheColliderAndCanSkipABodyOrSeeTriggers) {
    PhysicsWorld world;
    Collider* ground = addGround(world);
    StaticDef bay;
    bay.tag = "ParkingSpot";
    bay.id = 4;
    bay.trigger = true;
    bay.position = {0, 0.3f, 0};
    Collider* spot = world.addStaticBox(bay, {1, 0.3f, 1});
    // The car stands over the bay, so one ray straight down meets the car, the bay and the ground
    // in turn, and the options decide which is reported.
    TestCar car(world, {0, 0, 0});

    const auto body = world.raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(body);
    EXPECT_EQ(body->collider, &car.body->collider());
    EXPECT_EQ(body->collider->body(), car.body);
    EXPECT_EQ(body->collider->tag(), "Player");

    const auto past = world.raycast({0, 5, 0}, {0, -1, 0}, {.ignore = car.body});
    ASSERT_TRUE(past);
    EXPECT_EQ(past->collider, ground);
    // Static geometry belongs to no body, so body() must be checked for null before it is used.
    EXPECT_EQ(past->collider->body(), nullptr);

    // With the car skipped and triggers seen, the bay's top at y = 0.6 comes before the ground.
    const auto trigger = world.raycast({0, 5, 0}, {0, -1, 0}, {.hitTriggers = true, .ignore = car.body});
    ASSERT_TRUE(trigger);
    EXPECT_EQ(trigger->collider, spot);
    EXPECT_EQ(trigger->collider->id(), 4);
    EXPECT_TRUE(trigger->collider->isTrigger());
}

// Rays cast together answer exactly what each cast alone answers: the same collider and the same
// bits of distance, point and normal, with or without a body to skip or triggers to see, also for rays
// that start inside a box, graze its faces or run along its edges.
TEST(Raycast, RaysCastTogetherAnswerAsEachAlone) {
    PhysicsWorld world;
    addGround(world);
    StaticDef def;
    def.tag = "ColliderObjects";
    for (int i = 0; i < 12; ++i) {
        // Four columns by three rows: i % 4 gives the column and the whole-number i / 4 the row,
        // so x runs from -2 to 2.5 and z from -1.5 to 1.5.
        def.position = {static_cast<float>(i % 4) * 1.5f - 2, 0.5f, static_cast<float>(i / 4) * 1.5f - 1.5f};
        def.rotation = glm::angleAxis(glm::radians(static_cast<float>(i) * 17.0f), glm::vec3(0, 1, 0));
        world.addStaticBox(def, {0.3f, 0.5f, 0.2f + 0.05f * static_cast<float>(i)});
    }
    def.position = {4, 0, 0};
    // def is reused, so the last box's turn has to be undone; glm's constructor takes w first,
    // which makes this the identity.
    def.rotation = glm::quat(1, 0, 0, 0);
    const std::vector<glm::vec3> wedge = {{0, 0, -1}, {2, 0, -1}, {2, 1, -1}, {0, 0, 1}, {2, 0, 1}, {2, 1, 1}};
    world.addStaticConvex(def, wedge);
    StaticDef bay;
    bay.tag = "ParkingSpot";
    bay.trigger = true;
    bay.position = {0, 0.3f, 3};
    world.addStaticBox(bay, {1, 0.3f, 1});
    TestCar car(world, {0, 0, 3});
    world.step(kDt);

    // The fixed seed gives the same rays on each run, so a failing ray number can be looked up
    // again.
    std::mt19937 rng(20170101);
    std::uniform_real_distribution<float> x(-4, 7), y(-0.2f, 2), z(-4, 5), len(0.2f, 3);
    std::vector<PhysicsWorld::Ray> rays;
    for (int i = 0; i < 400; ++i) {
        const glm::vec3 from{x(rng), y(rng), z(rng)};
        glm::vec3 dir{x(rng), y(rng) - 1, z(rng)};
        if (i % 5 == 0) dir = {dir.x, 0, 0};  // along the axes, as sensors on a straight car look
        // Comes after the axis rule and wins where both apply: rays 0 and 35, for example, point
        // straight down.
        if (i % 7 == 0) dir = {0, -1, 0};
        rays.push_back({from, from + glm::normalize(dir) * len(rng)});
    }
    // Box 0 is not turned and sits at x = -2 with a half width of 0.3, so this ray runs exactly in
    // its face at -2.3.
    rays.push_back({{-2.3f, 0.5f, -1.5f}, {-2.3f, 0.5f, 2}});  // along a box's face
    rays.push_back({{-5, 1.0f, -1.5f}, {5, 1.0f, -1.5f}});     // along the tops
    rays.push_back({{-2, 0.5f, -1.5f}, {-2, 3, -1.5f}});       // from inside

    const std::vector<RaycastOptions> options = {{}, {.ignore = car.body}, {.hitTriggers = true, .ignore = car.body}};
    // Comparing bits is stricter than ==, which would take 0 and -0 for equal.
    const auto bits = [](glm::vec3 v) {
        return std::array<uint32_t, 3>{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                                       std::bit_cast<uint32_t>(v.z)};
    };
    int hitCount = 0;
    for (const RaycastOptions& o : options) {
        // In groups of three, as a car's sensors cast them, and all at once.
        for (const size_t group : {size_t(3), rays.size()}) {
            for (size_t start = 0; start < rays.size(); start += group) {
                // 403 rays make 134 groups of three and one of a single ray, so the last group is
                // cut short to stay within the list.
                const size_t n = std::min(group, rays.size() - start);
                // One result for each ray of the group, empty to begin with.
                std::vector<std::optional<RaycastHit>> together(n);
                world.raycastEach(std::span(rays).subspan(start, n), together, o);
                for (size_t i = 0; i < n; ++i) {
                    const PhysicsWorld::Ray& r = rays[start + i];
                    SCOPED_TRACE(testing::Message() << "ray " << start + i << " skipping the car " << (o.ignore != nullptr)
                                                    << " triggers " << o.hitTriggers);
                    const auto alone = world.raycast(r.from, r.to, o);
                    // Must stop the test on a mismatch: the checks below read together[i] whenever
                    // the single cast hit.
                    ASSERT_EQ(alone.has_value(), together[i].has_value());
                    if (!alone) continue;
                    // Each ray is compared six times, under three options in two groupings, so up
                    // to 2418 hits can be counted.
                    ++hitCount;
                    EXPECT_EQ(alone->collider, together[i]->collider);
                    EXPECT_EQ(std::bit_cast<uint32_t>(alone->distance), std::bit_cast<uint32_t>(together[i]->distance));
                    EXPECT_EQ(bits(alone->point), bits(together[i]->point));
                    EXPECT_EQ(bits(alone->normal), bits(together[i]->normal));
                }
            }
        }
    }
    EXPECT_GT(hitCount, 400) << "most rays should hit something, or the comparison proves little";
}

// Where nothing of a tag lies near a group of rays, none of them hits anything of it; where one of
// them hits such a thing, it is near. Groups of three short rays all over a yard with obstacles and
// a wall of another tag, near, between and far from them.
TEST(Raycast, RaysWithNothingOfATagNearHitNothingOfIt) {
    PhysicsWorld world;
    addGround(world);
    StaticDef def;
    def.tag = "ColliderObjects";
    for (int i = 0; i < 4; ++i) {
        // The boxes stand at x = -6, -2, 2 and 6, with z alternating between 0 and 5, which leaves
        // gaps for rays to pass between them.
        def.position = {static_cast<float>(i) * 4 - 6, 0.5f, static_cast<float>(i % 2) * 5};
        def.rotation = glm::angleAxis(glm::radians(static_cast<float>(i) * 30.0f), glm::vec3(0, 1, 0));
        world.addStaticBox(def, {0.9f, 0.5f, 2.1f});
    }
    StaticDef wall;
    wall.tag = "Wall";
    wall.position = {0, 1, -6};
    world.addStaticBox(wall, {8, 1, 0.2f});
    TestCar car(world, {0, 0, 10});
    world.step(kDt);

    std::mt19937 rng(20270103);
    std::uniform_real_distribution<float> x(-12, 12), y(0.1f, 1.2f), z(-10, 14), turn(0, 6.2831853f);
    int near = 0, far = 0;
    for (int g = 0; g < 300; ++g) {
        const glm::vec3 from{x(rng), y(rng), z(rng)};
        const float a = turn(rng);
        // Both are horizontal unit vectors at right angles: across is along turned by a quarter.
        const glm::vec3 along{std::sin(a), 0, std::cos(a)}, across{along.z, 0, -along.x};
        std::array<PhysicsWorld::Ray, 3> rays;
        for (int i = 0; i < 3; ++i) {
            // The three rays start 0.4 m apart, at -0.4, 0 and 0.4 across the heading, and run 2 m
            // side by side.
            const glm::vec3 start = from + across * (static_cast<float>(i - 1) * 0.4f);
            rays[static_cast<size_t>(i)] = {start, start + along * 2.0f};
        }
        std::array<std::optional<RaycastHit>, 3> hits;
        world.raycastEach(rays, hits, {.ignore = car.body});
        // Only a hit on the obstacles' tag counts; rays that end on the ground or the wall don't.
        const bool hitsOne = std::any_of(hits.begin(), hits.end(), [](const auto& h) {
            return h && h->collider && h->collider->tag() == "ColliderObjects";
        });
        const bool isNear = world.anyTaggedNear(rays, "ColliderObjects");
        SCOPED_TRACE(testing::Message() << "group " << g);
        // Checked in one direction only: a hit demands near, but near without a hit is allowed,
        // since the rays may pass close by an obstacle. So a caller may skip the casts on false,
        // but must still cast on true.
        if (hitsOne) {
            EXPECT_TRUE(isNear);
        }
        (isNear ? near : far) += 1;
    }
    EXPECT_GT(near, 20) << "some groups should pass near the obstacles, or the test proves little";
    // An answer of near for every group would satisfy the check in the loop; this makes sure that
    // far is given often as well.
    EXPECT_GT(far, 100);
    EXPECT_FALSE(world.anyTaggedNear(std::array<PhysicsWorld::Ray, 1>{{{{0, 1, -5}, {0, 1, -7}}}}, "ColliderObjects"))
        << "a ray into the wall alone";
    // The same ray, which crosses the wall's face at z = -5.8, is near for the wall's own tag: the
    // answer depends on the tag and not just on there being something there.
    EXPECT_TRUE(world.anyTaggedNear(std::array<PhysicsWorld::Ray, 1>{{{{0, 1, -5}, {0, 1, -7}}}}, "Wall"));
}

}  // namespace
}  // namespace tv::test
