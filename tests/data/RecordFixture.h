#pragma once
// A test with a fresh data directory, a game state of its own with six cars counted, and real time on the
// clock (put back afterwards).
#include <gtest/gtest.h>

#include "GameStateScope.h"
#include "TempDataDir.h"
#include "data/Constants.h"
#include "data/UserDataManager.h"
#include "platform/WallClock.h"

namespace tvtest {

class RecordFixture : public ::testing::Test {
protected:
    static constexpr int kCars = 6;
    void SetUp() override {
        game.state.constants.noOfCars = kCars;
        tv::WallClock::reset();
    }
    void TearDown() override { tv::WallClock::reset(); }
    StateWorld game;  // a game state of the test's own: the record's code reads the number of cars there
    TempDataDir dataDir;
};

}  // namespace tvtest
