// The one-time migration of the older one-key-per-value preferences into the progress record.
#include "data/Migration.h"

#include <gtest/gtest.h>

#include "RecordFixture.h"
#include "data/Enums.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace {

// Tests put old keys into the store, run the conversion on a record and compare both afterwards.
// The base fixture supplies the empty data directory and a count of six cars, which the conversion
// goes by.
class MigrationTest : public tvtest::RecordFixture {
protected:
    tv::PreferenceStore& store = tv::PreferenceStore::instance();

    // A record whose every level has a value that the migration would visibly replace.
    static UserDataManager markedRecord() {
        // An absent old key is written as 0, so status 3, two stars and a total of 9 show exactly
        // which entries the conversion touched.
        UserDataManager r;
        for (int p = 1; p <= 4; ++p) {
            for (int l = 1; l <= 28; ++l) {
                r.setLevelStatus(p, l, levelStatus::Completed);
                r.setLevelStarCount(p, l, 2);
            }
            r.setPackTotalCompleted(p, 9);
        }
        return r;
    }
};

}  // namespace

// The coin key decides whether there is anything to migrate. Without it the other old keys are
// neither read nor deleted.
TEST_F(MigrationTest, WithoutTheLegacyCoinKeyNothingHappens) {
    store.setInt("caridval", 3);
    store.setInt("Pack_1_levelbtn_1", 3);
    store.setInt("WheelID", 2);
    UserDataManager r = markedRecord();
    // Comparing the whole dump catches a change in any stored field, not just in those named here.
    const std::string before = r.dump();
    convertPrefToJSONCLASS(r);
    EXPECT_EQ(r.dump(), before);
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"Pack_1_levelbtn_1", "WheelID", "caridval"}));
}

TEST_F(MigrationTest, OnlyTheCoinKeyResetsTheReadLevelsAndLeavesOnlyTheRecord) {
    store.setInt("hykcssaasazzxxxfdewerewr", 250);
    UserDataManager r = markedRecord();
    tv::LogCapture log;
    convertPrefToJSONCLASS(r);

    EXPECT_EQ(r.cointCount, 250);
    EXPECT_FALSE(r.firstTimelaunch);
    for (int p = 1; p <= 4; ++p) {
        for (int l = 1; l <= 28; ++l) {
            SCOPED_TRACE("pack " + std::to_string(p) + " level " + std::to_string(l));
            // Only packs 1 to 3 and levels 1 to 27 are read. Pack 4 and each pack's level 28 keep
            // their marked values.
            const bool read = p <= 3 && l <= 27;
            EXPECT_EQ(r.getLevelStatus(p, l), read ? 0 : levelStatus::Completed);
            EXPECT_EQ(r.getLevelStarCount(p, l), read ? 0 : 2);
        }
        EXPECT_EQ(r.getPackTotalCompleted(p), p <= 3 ? 0 : 9);
    }
    EXPECT_EQ(r.currCarID, 1);
    // Owned cars are listed from 0 while currCarID counts from 1, so this entry and the 1 above
    // mean the same car.
    EXPECT_EQ(r.carOwnedList, std::vector<int>{0});
    EXPECT_EQ(std::count(r.steeringPurchased.begin(), r.steeringPurchased.end(), true), 0) << "not even wheel 0";
    EXPECT_EQ(r.currWheelID, 0);
    EXPECT_EQ(r.watchVideoRemaining, 2);
    // One log line per counted car, for 0 to 5.
    for (int car = 0; car < kCars; ++car) EXPECT_TRUE(log.contains("val = " + std::to_string(car)));

    // Reopening the directory first shows that the result was stored and not just held in memory.
    dataDir.reopen();
    EXPECT_EQ(store.keys(), std::vector<std::string>{"JSON_DATA"});
    EXPECT_EQ(store.getString("JSON_DATA", ""), r.dump());

    // The coin key is gone, so the next start-up migrates nothing.
    UserDataManager again = r;
    // If the coin key had survived, this second run would migrate once more.
    convertPrefToJSONCLASS(again);
    EXPECT_EQ(again.dump(), r.dump());
}

// Values in range are mixed with keys just past each limit, so the test shows both what is taken
// and where reading stops.
TEST_F(MigrationTest, LegacyValuesLandInTheirFields) {
    const std::vector<std::pair<std::string, int>> legacy = {
        {"hykcssaasazzxxxfdewerewr", 40},
        {"caridval", 3},
        {"Pack_2_levelbtn_13", levelStatus::Completed},
        {"Pack_2_levelbtn_13_starCount_", 2},
        {"Pack_2_total", 5},
        {"Pack_3_levelbtn_27_starCount_", 1},
        {"Pack_4_levelbtn_1", levelStatus::Completed},  // the fourth pack is not read
        {"Pack_1_levelbtn_28", levelStatus::Completed},  // nor the 28th level
        {"gfjhiotrjhiotrgjoeisdsaaaaasdsx_1", 1},
        {"gfjhiotrjhiotrgjoeisdsaaaaasdsx_2", 0},
        {"gfjhiotrjhiotrgjoeisdsaaaaasdsx_3", 1},
        {"gfjhiotrjhiotrgjoeisdsaaaaasdsx_7", 1},  // no car 7 in this game
        {"SteeringWheel_4", 1},
        {"SteeringWheel_11", 1},
        {"SteeringWheel_12", 1},  // only wheels 0 to 11 are read
        {"WheelID", 4},
        {"watchVidCntVal_2", 1},
        {"watchVidCntVal", 0},
    };
    for (const auto& [k, v] : legacy) store.setInt(k, v);
    UserDataManager r;
    convertPrefToJSONCLASS(r);

    EXPECT_EQ(r.cointCount, 40);
    EXPECT_EQ(r.currCarID, 3);
    EXPECT_EQ(r.getLevelStatus(2, 13), levelStatus::Completed);
    EXPECT_EQ(r.getLevelStarCount(2, 13), 2);
    EXPECT_EQ(r.getPackTotalCompleted(2), 5);
    EXPECT_EQ(r.getLevelStarCount(3, 27), 1);
    // Still the value of a new record, since the key for pack 4 was skipped.
    EXPECT_EQ(r.getLevelStatus(4, 1), levelStatus::Unlocked);
    EXPECT_EQ(r.getLevelStatus(1, 28), levelStatus::Locked);
    EXPECT_EQ(r.getLevelStatus(1, 1), levelStatus::Locked) << "an absent key writes 0";
    // The car keys count from 1 and the list from 0, so the key ending in _3 becomes entry 2.
    EXPECT_EQ(r.carOwnedList, (std::vector<int>{0, 2})) << "car 1 was owned already, car 2's key is 0";
    // Fifteen entries though only wheels 0 to 11 are read; wheel 12 stays false in spite of its
    // key.
    std::vector<bool> wheels(15, false);
    wheels[4] = wheels[11] = true;
    EXPECT_EQ(r.steeringPurchased, wheels);
    EXPECT_EQ(r.currWheelID, 4);
    // Comes from watchVidCntVal_2, which is 1; the key without the suffix holds 0 and is not used.
    EXPECT_EQ(r.watchVideoRemaining, 1);
    // The old keys that were not read, such as those for car 7 and wheel 12, are removed as well.
    EXPECT_EQ(store.keys(), std::vector<std::string>{"JSON_DATA"});
}

// The old keys are outside input too: values that would index past the record are not taken.
TEST_F(MigrationTest, OutOfRangeLegacyValuesAreNotTaken) {
    // The coin key must be there, or the conversion would not start and the checks would prove
    // nothing.
    store.setInt("hykcssaasazzxxxfdewerewr", 1);
    store.setInt("caridval", 99);
    store.setInt("WheelID", 40);
    store.setInt("Pack_1_levelbtn_2", 7);
    store.setInt("Pack_1_levelbtn_2_starCount_", -3);
    UserDataManager r;
    // Differs from a new record's car 1, so the check can tell a kept value from one that was
    // reset.
    r.currCarID = 2;
    tv::LogCapture log;
    convertPrefToJSONCLASS(r);
    EXPECT_EQ(r.currCarID, 2);
    EXPECT_EQ(r.currWheelID, 0);
    // Level statuses run from 0 to 3, so 7 is refused and the level ends as 0, as do the stars
    // given as -3.
    EXPECT_EQ(r.getLevelStatus(1, 2), 0);
    EXPECT_EQ(r.getLevelStarCount(1, 2), 0);
    // A refused car or wheel is logged with its key and value.
    EXPECT_TRUE(log.contains("caridval = 99"));
    EXPECT_TRUE(log.contains("WheelID = 40"));
}
