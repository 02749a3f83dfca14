#pragma once
// A test with a fresh data directory, six cars counted and real time on the clock; everything the game
// data keeps at class level is put back afterwards.
#include <gtest/gtest.h>

#include "TempDataDir.h"
#include "data/Constants.h"
#include "data/UserDataManager.h"
#include "platform/WallClock.h"

namespace tvtest {

class RecordFixture : public ::testing::Test {
protected:
    static constexpr int kCars = 6;
    void SetUp() override {
        GameState::reset();
        GameState::current().constants.noOfCars = kCars;
        tv::WallClock::reset();
        GameState::current().records.levelSecondsSource = [] { return 0; };
    }
    void TearDown() override {
        GameState::reset();
        tv::WallClock::reset();
        GameState::current().records.levelSecondsSource = [] { return 0; };
    }
    TempDataDir dataDir;
};

}  // namespace tvtest
