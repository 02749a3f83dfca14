// The wall clock's offset and ISO parsing, and the game clock counted from 2017-01-01 00:00:00 UTC.
#include "data/TimeManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/WallClock.h"

using tv::WallClock;

TEST(WallClock, ParsesUtcTimesAndRejectsEverythingElse) {
    struct Case {
        const char* text;
        std::optional<double> unix;
    };
    // The accepted values are whole seconds or a quarter, exact in a double, so they can be
    // compared for equality. 2 January 2017 is 1483228800 + 86400 = 1483315200, and the second
    // before 1970 is -1. A rejected text must give an empty optional, which equals no number, not
    // even 0.
    const Case cases[] = {
        {"1970-01-01T00:00:00Z", 0.0},
        {"2017-01-01T00:00:00Z", 1483228800.0},
        {"2017-01-02T00:00:00Z", 1483315200.0},
        {"2020-02-29T23:59:59Z", 1583020799.0},
        {"2017-01-01T00:00:00.25Z", 1483228800.25},
        {"1969-12-31T23:59:59Z", -1.0},
        {"2017-01-01T00:00:00", std::nullopt},        // no zone
        {"2017-01-01T00:00:00+01:00", std::nullopt},  // only UTC
        {"2017-02-29T00:00:00Z", std::nullopt},       // not a leap year
        {"2017-13-01T00:00:00Z", std::nullopt},
        {"2017-01-01T24:00:00Z", std::nullopt},
        {"2017-01-01 00:00:00Z", std::nullopt},
        {"2017-01-01T00:00:00.Z", std::nullopt},
        {"2017-1-01T00:00:00Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WallClock::parseIso8601Utc(c.text), c.unix);
    }
}

TEST(WallClock, OffsetMovesTheClockOnly) {
    WallClock::reset();
    WallClock::addOffset(3600);
    WallClock::addOffset(-600);
    EXPECT_DOUBLE_EQ(WallClock::offset(), 3000);
    // The two clocks are read one after the other, so the difference can miss 3000 by the time
    // between the reads.
    EXPECT_NEAR(WallClock::nowUnixSeconds() - WallClock::realUnixSeconds(), 3000, 0.5);
    WallClock::reset();
    EXPECT_DOUBLE_EQ(WallClock::offset(), 0);
}

TEST(TimeManager, CountsSecondsSinceTheStartOf2017) {
    WallClock::setNow(*WallClock::parseIso8601Utc("2017-01-02T00:00:00Z"));
    EXPECT_NEAR(TimeManager::getCurrentTimeInSeconds(), 86400.0, 0.5);
    // The offset is added to the time just set, so one day back from 2 January lands on the
    // count's zero.
    WallClock::addOffset(-86400);
    EXPECT_NEAR(TimeManager::getCurrentTimeInSeconds(), 0.0, 0.5);
    WallClock::setNow(*WallClock::parseIso8601Utc("2016-12-31T23:59:00Z"));
    EXPECT_NEAR(TimeManager::getCurrentTimeInSeconds(), -60.0, 0.5) << "a clock set before 2017 reads negative";
    // The offset is static and would carry over into later tests in the same process.
    WallClock::reset();
}
