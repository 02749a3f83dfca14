// Who holds the game's state and how code reaches it: each world reaches the state handed to it.
#include "data/GameState.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/World.h"

TEST(GameState, AWorldReachesTheStateHandedToItAndANewOneStartsAsAtLaunch) {
    GameState first;
    auto world = std::make_unique<tv::World>();
    GameState::handTo(*world, first);
    EXPECT_EQ(&GameState::current(), &first);
    EXPECT_EQ(GameState::current().constants.noOfCars, 0) << "no car counted before start-up";
    EXPECT_EQ(GameState::current().constants.INTERVAL_NOTIFICATION_IN_MINUTES, 1440);
    GameState::current().constants.noOfCars = 5;
    GameState::current().constants.INTERVAL_NOTIFICATION_IN_MINUTES *= 2;

    // A restart: a new world with a new state. Nothing of the first run is seen, and the first state is
    // left as it was.
    GameState second;
    world = std::make_unique<tv::World>();
    GameState::handTo(*world, second);
    EXPECT_EQ(&GameState::of(*world), &second);
    EXPECT_EQ(GameState::current().constants.noOfCars, 0);
    EXPECT_EQ(GameState::current().constants.INTERVAL_NOTIFICATION_IN_MINUTES, 1440);
    EXPECT_EQ(first.constants.noOfCars, 5);
}

TEST(GameState, AskingForAStateNobodyHandedOverIsRefused) {
    {
        tv::World bare;
        EXPECT_THROW(GameState::of(bare), std::logic_error);
        EXPECT_THROW(GameState::current(), std::logic_error);
    }
    EXPECT_THROW(GameState::current(), std::logic_error) << "no world runs";
}
