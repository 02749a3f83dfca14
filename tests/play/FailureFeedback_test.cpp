// The crash highlight: the object that was hit glows until the level is retried or left, and the glow
// is put back only on objects that still exist, whatever freed them in between.
#include "play/FailureFeedback.h"

#include <gtest/gtest.h>

#include "data/GameState.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Renderables.h"

namespace {

TEST(FailureFeedback, TheGlowGoesBackOnlyOnObjectsThatStillExist) {
    GameState state;  // the game over screen's place: none here
    auto world = std::make_unique<tv::World>();
    GameState::handTo(*world, state);
    tv::GameObject* kept = world->createObject("Cone");
    auto* keptLook = kept->addComponent<tv::MeshRenderer>();
    const glm::vec4 before = keptLook->emissive;
    FailureFeedback::crashed(kept, 0);
    EXPECT_NE(keptLook->emissive, before);
    FailureFeedback::clear();
    EXPECT_EQ(keptLook->emissive, before);

    // A parked car draws its body and its wheels with several renderers on one object: each gets its own
    // look back, none is left glowing.
    tv::GameObject* parked = world->createObject("ParkedCar");
    auto* body = parked->addComponent<tv::MeshRenderer>();
    auto* wheels = parked->addComponent<tv::MeshRenderer>();
    body->emissive = {0.1f, 0, 0, 1};
    wheels->emissive = {0, 0.2f, 0, 1};
    FailureFeedback::crashed(parked, 0);
    EXPECT_NE(wheels->emissive, glm::vec4(0, 0.2f, 0, 1));
    FailureFeedback::clear();
    EXPECT_EQ(body->emissive, glm::vec4(0.1f, 0, 0, 1));
    EXPECT_EQ(wheels->emissive, glm::vec4(0, 0.2f, 0, 1));

    // A scene load frees the object that was hit before the highlight is cleared (the automation's
    // `level` straight from a crash did this; the next clear wrote into freed memory).
    tv::GameObject* hit = world->createObject("ParkedCar");
    hit->addComponent<tv::MeshRenderer>();
    world->createObject("Body", hit)->addComponent<tv::MeshRenderer>();
    FailureFeedback::crashed(hit, 0);
    world->destroy(hit);
    world->frame(1.0 / 60);
    tv::GameObject* next = world->createObject("ParkedCar");
    auto* nextLook = next->addComponent<tv::MeshRenderer>();
    const glm::vec4 fresh = nextLook->emissive;
    FailureFeedback::clear();
    EXPECT_EQ(nextLook->emissive, fresh) << "a new object is not the one that was hit";

    // A restart makes a new world, whose objects count their ids afresh: the first object of the next
    // world has the id of the first of this one.
    world.reset();
    world = std::make_unique<tv::World>();
    GameState::handTo(*world, state);
    tv::GameObject* again = world->createObject("Kerb");
    again->addComponent<tv::MeshRenderer>();
    FailureFeedback::crashed(again, 0);
    world.reset();
    world = std::make_unique<tv::World>();
    GameState::handTo(*world, state);
    tv::GameObject* same = world->createObject("Kerb");
    auto* sameLook = same->addComponent<tv::MeshRenderer>();
    ASSERT_EQ(same->id(), 1u);
    const glm::vec4 plain = sameLook->emissive;
    FailureFeedback::clear();
    EXPECT_EQ(sameLook->emissive, plain);
}

}  // namespace
