// The preference wrapper: defaults for absent keys and the bool encoding as the ints 1 and 0.
#include "data/PreferenceGenerator.h"

#include <gtest/gtest.h>

#include <optional>

#include "TempDataDir.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

// Writes are checked in the store itself, past the wrapper. Reads then go through a table that
// includes ints no bool write could produce.
TEST(PreferenceGenerator, BoolsAreStoredAsOneOrZeroAndAnythingElseIsInvalid) {
    tvtest::TempDataDir dir;
    auto& store = tv::PreferenceStore::instance();
    PreferenceGenerator::setBoolvalue("t", true);
    PreferenceGenerator::setBoolvalue("f", false);
    EXPECT_EQ(store.storedInt("t"), 1);
    EXPECT_EQ(store.storedInt("f"), 0);

    struct Case {
        const char* name;
        std::optional<int> stored;  // nothing: absent
        // The default is for absent keys only: a stored 2 reads as false even when the default is
        // true, and logs a line.
        bool def;
        bool expected;
        bool invalid;
    };
    const Case cases[] = {
        {"absent, default true", std::nullopt, true, true, false},
        {"absent, default false", std::nullopt, false, false, false},
        {"stored 1", 1, false, true, false},
        {"stored 0", 0, true, false, false},
        {"stored 2", 2, true, false, true},
        {"stored -1", -1, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The absent cases write nothing, so a value left by the case before would be read
        // instead.
        store.deleteKey("b");
        // Written as an int because setBoolvalue can store only 1 or 0.
        if (c.stored) PreferenceGenerator::setIntvalue("b", *c.stored);
        tv::LogCapture log;
        EXPECT_EQ(PreferenceGenerator::getBoolvalue("b", c.def), c.expected);
        EXPECT_EQ(log.contains("Invalid value"), c.invalid);
    }
}

TEST(PreferenceGenerator, GettersReturnTheDefaultForAbsentKeysAndClearRemovesEverything) {
    tvtest::TempDataDir dir;
    EXPECT_EQ(PreferenceGenerator::getIntvalue("n", 17), 17);
    EXPECT_FLOAT_EQ(PreferenceGenerator::getFloatValue("x", 2.5f), 2.5f);
    EXPECT_EQ(PreferenceGenerator::getStringValue("s", "none"), "none");
    // Asking for a value with a default must not create the key.
    EXPECT_FALSE(PreferenceGenerator::hasKey("n"));

    PreferenceGenerator::setIntvalue("n", 4);
    PreferenceGenerator::setFloatValue("x", 0.75f);
    PreferenceGenerator::setStringValue("s", "JSON text");
    // After reopening, the values must come from the data directory, and they differ from the
    // defaults passed below.
    dir.reopen();
    EXPECT_EQ(PreferenceGenerator::getIntvalue("n", 17), 4);
    EXPECT_FLOAT_EQ(PreferenceGenerator::getFloatValue("x", 2.5f), 0.75f);
    EXPECT_EQ(PreferenceGenerator::getStringValue("s", "none"), "JSON text");

    PreferenceGenerator::deleteKey("n");
    EXPECT_FALSE(PreferenceGenerator::hasKey("n"));
    // "x" and "s" are still stored at this point, so the clearing has something to remove.
    PreferenceGenerator::clearPreference();
    // Shows that the clearing itself was stored.
    dir.reopen();
    EXPECT_TRUE(tv::PreferenceStore::instance().keys().empty());
}
