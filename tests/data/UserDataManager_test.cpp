// The progress record: its new shape, the numbered accessors, saving, the merge of stored records, the
// stored JSON form and the repairs made when a stored text cannot be read as it is.
#include "data/UserDataManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <nlohmann/json.hpp>

#include "RecordFixture.h"
#include "data/Enums.h"
#include "data/TimeManager.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

using UserDataManagerTest = tvtest::RecordFixture;

// Relies on ordered_json iterating in the order the keys were written. Plain json sorts its keys,
// so reading through it would turn the order checks built on this helper into comparisons of an
// alphabetical list.
std::vector<std::string> keysOf(const ordered_json& o) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : o.items()) {
        (void)v;
        keys.push_back(k);
    }
    return keys;
}

// A record far from the new one, so that every field's survival is visible.
UserDataManager playedRecord() {
    // The new record sizes carOwned from the number of cars in the current game state, so this
    // helper has to run inside a fixture test, after SetUp has set six cars. With no cars counted,
    // the write to carOwned[3] below would fall outside the vector.
    UserDataManager r;
    r.cointCount = 1234;
    r.firstTimelaunch = false;
    // Car ids count from 1 while carOwned and carOwnedList count from 0, so id 4 here is the same
    // car as entry 3 in the two lines that follow.
    r.currCarID = 4;
    r.carOwned[3] = true;
    r.carOwnedList = {0, 3};
    r.steeringPurchased[6] = true;
    r.currWheelID = 6;
    // The sum is 0.30000000000000004 as a double, not 0.3. A writer that drops digits would lose
    // the last one, which is what the bit-for-bit check after reading back looks for.
    r.rateitShownTime = 0.1 + 0.2;
    r.rateitShownCount = 2;
    r.rateitShown = true;
    r.watchVideoRemaining = 1;
    r.currentGraphicsMode = GraphicsMode::Medium;
    r.soundEnabled = Sound::Disabled;
    r.musicEnabled = Music::Disabled;
    r.drivingType = DrivingType::Simulation;
    r.drivingStyle = DrivingStyle::RightSteering;
    r.totalPlayTime = 5025.5;
    r.noOfChallengesUnlocked = 3;
    for (int p = 1; p <= 4; ++p) {
        for (int l = 1; l <= 28; ++l) {
            // The remainder keeps statuses and stars within 0 to 3 while making neighbouring
            // levels differ: pack 1 level 1 gets status 2 and 1 star, pack 1 level 2 gets status 3
            // and 2 stars. The values have to stay in range, because a star count of 4 is repaired
            // on reading and this record must read back without repairs.
            r.setLevelStatus(p, l, (p + l) % 4);
            r.setLevelStarCount(p, l, (p * l) % 4);
            r.setLevelRetryCount(p, l, p + l);
        }
        r.setPackTotalCompleted(p, 10 + p);
    }
    r.setDCLevelStatus(1, ChallengeStatus::Completed);
    r.setDCLevelStarCount(1, 3);
    r.setDCLevelStatus(2, ChallengeStatus::WaitingForTime);
    // The interval is added to the given time, so the stored unlock time is 777.25 + 86400 =
    // 87177.25. Quarters are exact in binary, which lets later checks compare with plain equality.
    r.setDCTime(2, 777.25, Constants::INTERVAL_DAILYCHALL_IN_SECONDS);
    return r;
}

}  // namespace

TEST_F(UserDataManagerTest, NewRecordHasTheStartingShape) {
    const UserDataManager r;
    // The size checks are ASSERTs because the code after them indexes into the vectors; a wrong
    // size ends the test there instead of reading past the end.
    ASSERT_EQ(r.packData.size(), 4u);
    for (size_t p = 0; p < r.packData.size(); ++p) {
        const PackData& pack = r.packData[p];
        EXPECT_EQ(pack.packno, static_cast<int>(p));
        EXPECT_EQ(pack.packStatus, 0);
        EXPECT_EQ(pack.totalCompleted, 0);
        ASSERT_EQ(pack.levelData.size(), 28u);
        for (size_t l = 0; l < pack.levelData.size(); ++l) {
            const LevelData& level = pack.levelData[l];
            EXPECT_EQ(level.levelno, static_cast<int>(l));
            // Only the first level of each pack starts unlocked, and this holds for all four
            // packs, although each packStatus is 0.
            EXPECT_EQ(level.levelstatus, l == 0 ? levelStatus::Unlocked : levelStatus::Locked);
            EXPECT_EQ(level.starcount, 0);
            EXPECT_EQ(level.retrycount, 0);
        }
    }
    ASSERT_EQ(r.challengeData.size(), 10u);
    for (size_t c = 0; c < r.challengeData.size(); ++c) {
        EXPECT_EQ(r.challengeData[c].challengeno, static_cast<int>(c));
        EXPECT_EQ(r.challengeData[c].challengestatus, c == 0 ? ChallengeStatus::Unlocked : ChallengeStatus::Locked);
        EXPECT_EQ(r.challengeData[c].unlockTime, 0.0);
    }
    // The six entries come from the fixture's car count of 6, not from a fixed size in the record.
    // The first car is owned from the start.
    EXPECT_EQ(r.carOwned, (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(r.carOwnedList, std::vector<int>{0});
    EXPECT_EQ(r.currCarID, 1);
    ASSERT_EQ(r.steeringPurchased.size(), 15u);
    EXPECT_TRUE(r.steeringPurchased[0]);
    // Entry 0 was just found to be true, so a count of one proves that the other fourteen wheels
    // are not owned.
    EXPECT_EQ(std::count(r.steeringPurchased.begin(), r.steeringPurchased.end(), true), 1);
    EXPECT_EQ(r.currWheelID, 0);
    EXPECT_EQ(r.watchVideoRemaining, 2);
    EXPECT_EQ(r.currentGraphicsMode, GraphicsMode::High);
    EXPECT_EQ(r.soundEnabled, Sound::Enabled);
    EXPECT_EQ(r.musicEnabled, Music::Enabled);
    EXPECT_EQ(r.drivingType, DrivingType::Casual);
    EXPECT_EQ(r.drivingStyle, DrivingStyle::LeftSteering);
    EXPECT_TRUE(r.firstTimelaunch);
    EXPECT_EQ(r.cointCount, 0);
    EXPECT_EQ(r.totalPlayTime, 0.0);
    EXPECT_EQ(r.noOfChallengesUnlocked, 1);
    EXPECT_FALSE(r.rateitShown);
    EXPECT_EQ(r.rateitShownCount, 0);
}

TEST_F(UserDataManagerTest, RateItShownTimeIsTheClockRoundedToAFloat) {
    // Setting the clock fixes what the constructor will see as 100000000.3 seconds after the
    // reference time. The nearest float is exactly 100000000, so rounding visibly drops the .3.
    // The fixture's TearDown puts real time back for the next test.
    tv::WallClock::setNow(TimeManager::referenceTime + 100000000.3);  // floats near 1e8 are 8 s apart
    const UserDataManager r;
    // A trip through float leaves a double unchanged only if it already held a float's value, so
    // equality here shows the rounding has taken place.
    EXPECT_EQ(static_cast<double>(static_cast<float>(r.rateitShownTime)), r.rateitShownTime);
    EXPECT_NEAR(r.rateitShownTime, 100000000.3, 8.0);
    EXPECT_NE(r.rateitShownTime, 100000000.3);
}

TEST_F(UserDataManagerTest, AccessorsCountFromOne) {
    UserDataManager r;
    EXPECT_EQ(r.getLevelStatus(1, 1), levelStatus::Unlocked);
    EXPECT_EQ(r.getLevelStatus(1, 2), levelStatus::Locked);

    // The numbers passed in are one higher than the index they reach: pack 2 level 13 is
    // packData[1].levelData[12], and challenge 10 is challengeData[9], the last one.
    r.setLevelStatus(2, 13, levelStatus::Completed);
    r.setLevelStarCount(2, 13, 3);
    r.setLevelRetryCount(2, 13, 7);
    r.setPackTotalCompleted(4, 28);
    r.setDCLevelStatus(10, ChallengeStatus::WaitingForTime);
    r.setDCLevelStarCount(10, 2);
    r.setDCTime(3, 1000.5, 86400);
    r.setCoinCount(90);
    // The fields are read directly before the getters are tried. A setter and getter that were
    // both off by one would agree with each other, and only the direct look shows which entry was
    // written.
    EXPECT_EQ(r.packData[1].levelData[12].levelstatus, levelStatus::Completed);
    EXPECT_EQ(r.packData[1].levelData[12].starcount, 3);
    EXPECT_EQ(r.packData[1].levelData[12].retrycount, 7);
    EXPECT_EQ(r.packData[3].totalCompleted, 28);
    EXPECT_EQ(r.challengeData[9].challengestatus, ChallengeStatus::WaitingForTime);
    EXPECT_EQ(r.challengeData[9].starcount, 2);
    // setDCTime stores the sum of its two times, 1000.5 + 86400 = 87400.5, and getDCAddedTime
    // returns that sum rather than the time first passed in.
    EXPECT_EQ(r.challengeData[2].unlockTime, 87400.5);
    EXPECT_EQ(r.cointCount, 90);
    EXPECT_EQ(r.getLevelStatus(2, 13), levelStatus::Completed);
    EXPECT_EQ(r.getLevelStarCount(2, 13), 3);
    EXPECT_EQ(r.getLevelRetryCount(2, 13), 7);
    EXPECT_EQ(r.getPackTotalCompleted(4), 28);
    EXPECT_EQ(r.getDCLevelStatus(10), ChallengeStatus::WaitingForTime);
    EXPECT_EQ(r.getDCLevelStarCount(10), 2);
    EXPECT_EQ(r.getDCAddedTime(3), 87400.5);
    EXPECT_EQ(r.getCoinCount(), 90);
}

// Numbers outside the record are a caller's mistake; they are logged and change nothing.
TEST_F(UserDataManagerTest, NumbersOutsideTheRecordAreLoggedAndIgnored) {
    // A played record is used so that a stray write is likely to alter the dump; on a new record
    // many of the fields are 0 already.
    UserDataManager r = playedRecord();
    const std::string before = r.dump();
    // Getters and setters share one signature so that a single loop can drive them. The setters
    // return 0.0 by hand, so the value check in the loop says something only about the getters,
    // which must answer 0 for a number outside the record. The lambdas hold r by reference, so any
    // change they made would show in the final dump.
    const std::vector<std::pair<const char*, std::function<double()>>> calls = {
        {"level 0", [&] { return r.getLevelStatus(1, 0); }},
        {"level 29", [&] { return r.getLevelStarCount(1, 29); }},
        {"pack 0", [&] { return r.getLevelRetryCount(0, 1); }},
        {"pack 5", [&] { return r.getPackTotalCompleted(5); }},
        {"challenge 0", [&] { return r.getDCLevelStatus(0); }},
        {"challenge 11", [&] { return r.getDCLevelStarCount(11); }},
        {"challenge -1 time", [&] { return r.getDCAddedTime(-1); }},
        {"set level 29", [&] { r.setLevelStatus(1, 29, 3); return 0.0; }},
        {"set pack 5 level 1", [&] { r.setLevelStarCount(5, 1, 3); return 0.0; }},
        {"set retries pack 0", [&] { r.setLevelRetryCount(0, 0, 3); return 0.0; }},
        {"set pack total 9", [&] { r.setPackTotalCompleted(9, 3); return 0.0; }},
        {"set challenge 11", [&] { r.setDCLevelStatus(11, 3); return 0.0; }},
        {"set challenge stars 0", [&] { r.setDCLevelStarCount(0, 3); return 0.0; }},
        {"set challenge time 11", [&] { r.setDCTime(11, 1.0, 86400); return 0.0; }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        // A new capture for each call makes the count of one apply to that call alone. This also
        // covers the case where both pack and level are 0, which must still give one line and not
        // two.
        tv::LogCapture log;
        EXPECT_EQ(call(), 0.0);
        EXPECT_EQ(log.lines.size(), 1u);
    }
    EXPECT_EQ(r.dump(), before);
}

TEST_F(UserDataManagerTest, SaveDataStoresTheRecordAndAddsTheAttemptEachTime) {
    // The save asks this source for the length of the current attempt. A constant 37 makes the
    // sums predictable: 100 + 37 = 137 after the first save, and 137 + 37 = 174 after the second.
    GameState::current().records.levelSecondsSource = [] { return 37; };
    UserDataManager r = playedRecord();
    // playedRecord leaves this flag false, so it is raised here to make visible that saving clears
    // it.
    r.firstTimelaunch = true;
    r.totalPlayTime = 100;
    r.SaveData();
    EXPECT_FALSE(r.firstTimelaunch);
    EXPECT_EQ(r.totalPlayTime, 137);
    r.SaveData();
    EXPECT_EQ(r.totalPlayTime, 174) << "a second save within one attempt adds its seconds again";

    dataDir.reopen();
    const std::string stored = tv::PreferenceStore::instance().getString("JSON_DATA", "");
    // The dump is taken after the second save, with 174 seconds in it. Equality therefore requires
    // SaveData to update the play time and the launch flag before it writes the text, not after.
    EXPECT_EQ(stored, r.dump());
    std::vector<std::string> repairs;
    EXPECT_EQ(UserDataManager::fromJsonText(stored, &repairs).dump(), r.dump());
    EXPECT_TRUE(repairs.empty());
}

TEST_F(UserDataManagerTest, MergeFillsUpChallengesAndCarsFromTheOlderOwnershipForm) {
    // One starting state for the merge. carOwned is the older form, a flag for each car, and
    // carOwnedList the newer one, a list of indices from 0. With flags {true, false, true} and
    // list {0}, index 2 is missing from the list and is appended, giving {0, 2}.
    struct Case {
        const char* name;
        size_t challenges;
        std::vector<bool> carOwned;
        std::vector<int> carOwnedList;
        std::vector<int> expectedList;
    };
    const Case cases[] = {
        {"7 challenges, cars 1 and 3 owned the old way", 7, {true, false, true}, {0}, {0, 2}},
        {"no challenges", 0, {true}, {0}, {0}},
        {"12 challenges are not shortened", 12, {false, true}, {}, {1}},
        {"the list's order is kept", 10, {true, true, true}, {2, 0}, {2, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserDataManager r = playedRecord();
        // The resize only ever shortens: for 7 challenges it cuts the list to 7 and the loop below
        // does nothing, while for 12 it leaves the ten alone and the loop adds numbers 10 and 11.
        r.challengeData.resize(std::min<size_t>(c.challenges, r.challengeData.size()));
        while (r.challengeData.size() < c.challenges) {
            DailyChallengeData extra(static_cast<int>(r.challengeData.size()));
            // Entries added by the merge are Locked, so a Completed status tells these extras
            // apart from anything the merge might have put in their place.
            extra.challengestatus = ChallengeStatus::Completed;
            r.challengeData.push_back(extra);
        }
        r.carOwned = c.carOwned;
        r.carOwnedList = c.carOwnedList;
        const UserDataManager before = r;

        r.performMergeOperation();
        // Ten is a minimum and not a fixed length: 7 challenges become 10, and 12 stay 12.
        ASSERT_EQ(r.challengeData.size(), std::max<size_t>(c.challenges, 10));
        for (size_t i = 0; i < r.challengeData.size(); ++i) {
            if (i < c.challenges) {
                EXPECT_EQ(r.challengeData[i].challengestatus, before.challengeData[i].challengestatus);
                EXPECT_EQ(r.challengeData[i].unlockTime, before.challengeData[i].unlockTime);
            } else {
                EXPECT_EQ(r.challengeData[i].challengeno, static_cast<int>(i));
                // Filled-in challenges are all locked, even number 0 when the list was empty. This
                // differs from a new record, where challenge 0 starts unlocked.
                EXPECT_EQ(r.challengeData[i].challengestatus, ChallengeStatus::Locked);
                EXPECT_EQ(r.challengeData[i].starcount, 0);
                EXPECT_EQ(r.challengeData[i].unlockTime, 0.0);
            }
        }
        EXPECT_EQ(r.carOwnedList, c.expectedList);

        // Nothing else changes, and a second merge changes nothing at all.
        ordered_json a = r.toJson(), b = before.toJson();
        // Only the two lists the merge may touch are taken out of the comparison. carOwned stays
        // in, so the merge must leave the older form as it found it.
        for (const char* k : {"challengeData", "carOwnedList"}) a.erase(k), b.erase(k);
        EXPECT_EQ(a, b);
        // Merging again must not append a car that the first merge already listed, nor add more
        // challenges once there are ten.
        const std::string once = r.dump();
        r.performMergeOperation();
        EXPECT_EQ(r.dump(), once);
    }
}

TEST_F(UserDataManagerTest, StoredFormKeepsDeclarationOrderAndReadsBackEqual) {
    const UserDataManager r = playedRecord();
    const ordered_json j = r.toJson();
    // The key order is part of the stored form. The reader's cut-short cases depend on it too:
    // what survives a cut is whatever was written before it.
    EXPECT_EQ(keysOf(j), (std::vector<std::string>{
                             "packData", "cointCount", "firstTimelaunch", "currCarID", "carOwned", "carOwnedList",
                             "steeringPurchased", "currWheelID", "rateitShownTime", "rateitShownCount", "rateitShown",
                             "watchVideoRemaining", "currentGraphicsMode", "soundEnabled", "musicEnabled",
                             "drivingType", "drivingStyle", "totalPlayTime", "challengeData", "noOfChallengesUnlocked"}));
    for (const auto& pack : j["packData"]) {
        EXPECT_EQ(keysOf(pack), (std::vector<std::string>{"packno", "levelData", "packStatus", "totalCompleted"}));
        for (const auto& level : pack["levelData"])
            EXPECT_EQ(keysOf(level), (std::vector<std::string>{"levelno", "levelstatus", "starcount", "retrycount"}));
    }
    for (const auto& c : j["challengeData"])
        EXPECT_EQ(keysOf(c),
                  (std::vector<std::string>{"challengeno", "challengestatus", "starcount", "unlockTime", "retryCount"}));
    // The reader accepts no number in place of a boolean, as the "bool as int" case below shows,
    // so flags written as 0 or 1 would come back as repairs.
    EXPECT_TRUE(j["carOwned"][0].is_boolean());
    EXPECT_TRUE(j["carOwnedList"][0].is_number_integer());
    EXPECT_TRUE(j["firstTimelaunch"].is_boolean());
    EXPECT_EQ(r.dump(), j.dump()) << "the stored text is the document's text";
    // dump() must produce the same bytes as the JSON library does for the whole document. 1e21 and
    // -0.000012345 are written with exponents, INT_MIN has no positive counterpart in an int, and
    // the emptied list must still appear as an empty array.
    UserDataManager odd = r;  // numbers the writer formats in other ways
    odd.totalPlayTime = 1e21;
    odd.challengeData[4].unlockTime = -0.000012345;
    odd.cointCount = INT_MIN;
    odd.carOwnedList.clear();
    EXPECT_EQ(odd.dump(), odd.toJson().dump());

    // The text reads back to a record with equal values, doubles bit for bit.
    std::vector<std::string> repairs;
    const UserDataManager back = UserDataManager::fromJsonText(r.dump(), &repairs);
    EXPECT_TRUE(repairs.empty());
    EXPECT_EQ(back.dump(), r.dump());
    EXPECT_EQ(back.rateitShownTime, 0.1 + 0.2);
    EXPECT_EQ(back.getDCAddedTime(2), 777.25 + 86400);
    EXPECT_EQ(back.getLevelStatus(3, 17), r.getLevelStatus(3, 17));
    EXPECT_EQ(back.carOwned, r.carOwned);
}

// Stored text is outside input. Each case damages the text of a played record in one way; the reader keeps
// what reads well, gives the damaged part its new-record value and logs one line about it.
TEST_F(UserDataManagerTest, ReaderRepairsDamagedTextAndKeepsTheRest) {
    using Mutate = std::function<void(ordered_json&)>;
    using Expect = std::function<UserDataManager(const UserDataManager& good)>;
    constexpr size_t kSome = SIZE_MAX;  // one repair line or more
    // One way of damaging the text. The text function builds the damaged input from the good one,
    // and expected builds the record that should come out, also from the good one. A null
    // repairText skips the search for a line, and cases that should read without complaint set
    // repairs to 0.
    struct Case {
        const char* name;
        std::function<std::string(const std::string& goodText)> text;
        Expect expected;
        const char* repairText;  // a line of the repairs contains it
        size_t repairs = 1;
    };
    // Parsing into ordered_json and dumping again keeps the other keys in their places, so the
    // damaged text differs from the good one only where the mutation touched it.
    const auto edit = [](Mutate m) {
        return [m](const std::string& good) {
            ordered_json j = ordered_json::parse(good);
            m(j);
            return j.dump();
        };
    };
    const auto literal = [](std::string text) { return [text](const std::string&) { return text; }; };
    // The text up to (not including) the first occurrence of `mark`, plus `extra`.
    const auto cutBefore = [](std::string mark, std::string extra = "") {
        // The mark has to occur in the good text. If it did not, find would give npos and substr
        // would return the text uncut.
        return [mark, extra](const std::string& good) { return good.substr(0, good.find(mark)) + extra; };
    };
    // The played record with `fix` applied.
    const auto changed = [](std::function<void(UserDataManager&)> fix) -> Expect {
        return [fix](const UserDataManager& good) {
            UserDataManager r = good;
            fix(r);
            return r;
        };
    };
    // A new record with `keep` copying over what survived.
    const auto fresh = [](std::function<void(UserDataManager&, const UserDataManager&)> keep = nullptr) -> Expect {
        // With no keep function the expected result is a wholly new record. The check is needed
        // because calling an empty std::function throws.
        return [keep](const UserDataManager& good) {
            UserDataManager r;
            if (keep) keep(r, good);
            return r;
        };
    };
    // Damage costs as little as possible. A number at the break is dropped because it may be
    // incomplete: coins of 1234 cut after two digits would read as a believable 12, so they become
    // 0. In a list, bad entries go one by one: {0, 6, 3, -1, 3, "2"} keeps {0, 3} and gives four
    // repairs, for the 6 past the last car, the -1, the second 3 and the text.
    const Case cases[] = {
        {"not JSON", literal("this is not a record"), fresh(), "not JSON"},
        {"empty text", literal(""), fresh(), "not JSON"},
        {"array at the top", literal("[1,2]"), fresh(), "not a record"},
        {"deeply nested", literal(std::string(100000, '[') + std::string(100000, ']')), fresh(), "not a record"},
        {"cut short after the first fields", cutBefore("\"carOwned\""),
         fresh([](UserDataManager& r, const UserDataManager& g) {
             // The cut comes just before carOwned, so the four fields written ahead of it survive
             // and all later ones take their new-record values.
             r.packData = g.packData;
             r.cointCount = g.cointCount;
             r.firstTimelaunch = g.firstTimelaunch;
             r.currCarID = g.currCarID;
         }),
         "breaks off", kSome},
        {"cut short after a comma", cutBefore("\"firstTimelaunch\""),  // ends ...,"cointCount":1234,
         fresh([](UserDataManager& r, const UserDataManager& g) {
             r.packData = g.packData;
             r.cointCount = g.cointCount;
         }),
         "breaks off", kSome},
        {"a number cut in two is not taken", [](const std::string& g) { return g.substr(0, g.find("\"cointCount\":1234") + 15); },
         fresh([](UserDataManager& r, const UserDataManager& g) { r.packData = g.packData; }), "breaks off", kSome},
        {"cut short inside the third pack", [](const std::string& g) { return g.substr(0, g.find("{\"levelno\":5", g.find("\"packno\":2"))); },
         fresh([](UserDataManager& r, const UserDataManager& g) {
             // The search finds pack number 2 first and then its level number 5, so the cut leaves
             // two whole packs and levels 0 to 4 of the third. Those five levels are kept even
             // though their pack never closes.
             r.packData[0] = g.packData[0];
             r.packData[1] = g.packData[1];
             for (int l = 0; l < 5; ++l) r.packData[2].levelData[l] = g.packData[2].levelData[l];
             r.packData[2].packno = 2;
         }),
         "breaks off", kSome},
        {"garbage after the record", [](const std::string& g) { return g + " trailing"; }, changed([](UserDataManager&) {}),
         "goes wrong at byte"},
        {"coins as text", edit([](ordered_json& j) { j["cointCount"] = "1234"; }),
         changed([](UserDataManager& r) { r.cointCount = 0; }), "/cointCount"},
        {"coins too big", edit([](ordered_json& j) { j["cointCount"] = 18446744073709551615ull; }),
         changed([](UserDataManager& r) { r.cointCount = 0; }), "/cointCount"},
        {"coins missing", edit([](ordered_json& j) { j.erase("cointCount"); }),
         changed([](UserDataManager& r) { r.cointCount = 0; }), "missing"},
        {"bool as int", edit([](ordered_json& j) { j["firstTimelaunch"] = 0; }),
         changed([](UserDataManager& r) { r.firstTimelaunch = true; }), "/firstTimelaunch"},
        {"fraction for an int", edit([](ordered_json& j) { j["currWheelID"] = 2.5; }),
         changed([](UserDataManager& r) { r.currWheelID = 0; }), "/currWheelID"},
        {"car id 0", edit([](ordered_json& j) { j["currCarID"] = 0; }), changed([](UserDataManager& r) { r.currCarID = 1; }),
         "/currCarID"},
        {"car id past the last car", edit([](ordered_json& j) { j["currCarID"] = 7; }),
         changed([](UserDataManager& r) { r.currCarID = 1; }), "/currCarID"},
        {"wheel id 15", edit([](ordered_json& j) { j["currWheelID"] = 15; }),
         changed([](UserDataManager& r) { r.currWheelID = 0; }), "/currWheelID"},
        {"star count 4", edit([](ordered_json& j) { j["packData"][1]["levelData"][4]["starcount"] = 4; }),
         changed([](UserDataManager& r) { r.packData[1].levelData[4].starcount = 0; }), "/packData/1/levelData/4/starcount"},
        {"level status -1 on a first level",
         edit([](ordered_json& j) { j["packData"][2]["levelData"][0]["levelstatus"] = -1; }),
         changed([](UserDataManager& r) { r.packData[2].levelData[0].levelstatus = levelStatus::Unlocked; }),
         "/packData/2/levelData/0/levelstatus"},
        {"challenge status 4", edit([](ordered_json& j) { j["challengeData"][1]["challengestatus"] = 4; }),
         changed([](UserDataManager& r) { r.challengeData[1].challengestatus = ChallengeStatus::Locked; }),
         "/challengeData/1/challengestatus"},
        {"challenge stars as text", edit([](ordered_json& j) { j["challengeData"][0]["starcount"] = "3"; }),
         changed([](UserDataManager& r) { r.challengeData[0].starcount = 0; }), "/challengeData/0/starcount"},
        {"unlock time as text", edit([](ordered_json& j) { j["challengeData"][1]["unlockTime"] = "soon"; }),
         changed([](UserDataManager& r) { r.challengeData[1].unlockTime = 0; }), "/challengeData/1/unlockTime"},
        {"sound setting 2", edit([](ordered_json& j) { j["soundEnabled"] = 2; }),
         changed([](UserDataManager& r) { r.soundEnabled = Sound::Enabled; }), "/soundEnabled"},
        {"a level that is not an object", edit([](ordered_json& j) { j["packData"][0]["levelData"][3] = 5; }),
         changed([](UserDataManager& r) { r.packData[0].levelData[3] = LevelData(3); }), "/packData/0/levelData/3"},
        {"packData not an array", edit([](ordered_json& j) { j["packData"] = {{"a", 1}}; }),
         changed([](UserDataManager& r) { r.packData = UserDataManager().packData; }), "/packData"},
        {"three packs", edit([](ordered_json& j) { j["packData"].erase(3); }),
         changed([](UserDataManager& r) { r.packData[3] = PackData(3); }), "3 entries instead of 4"},
        {"five packs", edit([](ordered_json& j) { j["packData"].push_back(j["packData"][0]); }),
         changed([](UserDataManager&) {}), "5 entries instead of 4"},
        {"thirty levels",
         edit([](ordered_json& j) {
             // The reference matters: a copy of the array would grow while the document stayed as
             // it was. The reader is expected to keep the first 28 levels and drop the two repeats
             // at the end.
             auto& l = j["packData"][1]["levelData"];
             l.push_back(l[0]);
             l.push_back(l[1]);
         }),
         changed([](UserDataManager&) {}), "30 entries instead of 28"},
        {"three steering wheels", edit([](ordered_json& j) { j["steeringPurchased"] = {false, true, true}; }),
         changed([](UserDataManager& r) {
             // A short list keeps what it holds and is filled with false up to 15. Wheel 0 stays
             // false as stored, although a new record would own it.
             r.steeringPurchased.assign(15, false);
             r.steeringPurchased[1] = r.steeringPurchased[2] = true;
         }),
         "/steeringPurchased"},
        {"carOwned longer than the cars",
         edit([](ordered_json& j) { j["carOwned"] = {true, false, false, true, false, false, true, true}; }),
         changed([](UserDataManager&) {}), "/carOwned"},
        {"carOwned shorter than the cars", edit([](ordered_json& j) { j["carOwned"] = {true, true}; }),
         changed([](UserDataManager& r) { r.carOwned = {true, true, false, false, false, false}; }), "/carOwned"},
        {"car list with strangers and repeats", edit([](ordered_json& j) { j["carOwnedList"] = {0, 6, 3, -1, 3, "2"}; }),
         changed([](UserDataManager&) {}), "/carOwnedList/1", 4},
        {"graphics mode 0 is used as stored", edit([](ordered_json& j) { j["currentGraphicsMode"] = 0; }),
         changed([](UserDataManager& r) { r.currentGraphicsMode = 0; }), nullptr, 0},
        {"unknown keys are ignored", edit([](ordered_json& j) { j["futureField"] = {1, 2}; }),
         changed([](UserDataManager&) {}), nullptr, 0},
        {"a short challenge list is left to the merge",
         edit([](ordered_json& j) {
             // The higher index goes first. Erasing 8 first would move the last entry down to 8
             // and leave no entry 9 to erase.
             j["challengeData"].erase(9);
             j["challengeData"].erase(8);
         }),
         changed([](UserDataManager& r) { r.challengeData.resize(8); }), nullptr, 0},
    };

    const UserDataManager good = playedRecord();
    const std::string goodText = good.dump();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = c.text(goodText);
        std::vector<std::string> repairs;
        tv::LogCapture log;
        const UserDataManager read = UserDataManager::fromJsonText(text, &repairs);

        UserDataManager expected = c.expected(good);
        if (read.rateitShownTime != good.rateitShownTime)
            expected.rateitShownTime = read.rateitShownTime;  // a new record's "now"; the clock ran in between
        // The diff is a JSON patch, empty when the two records are equal; otherwise it names the
        // path of each differing field, so a failure shows which field was repaired wrongly.
        const json differences = json::diff(json::parse(expected.dump()), json::parse(read.dump()));
        EXPECT_TRUE(differences.empty()) << "read differs from expected: " << differences.dump();
        // Text that breaks off can lose many fields at once, so those cases ask only for at least
        // one repair. The others fix the exact number, which also catches a repair reported twice.
        if (c.repairs == kSome) {
            EXPECT_GE(repairs.size(), 1u);
        } else {
            EXPECT_EQ(repairs.size(), c.repairs);
        }
        if (c.repairText) {
            const bool found = std::any_of(repairs.begin(), repairs.end(),
                                           [&](const std::string& l) { return l.find(c.repairText) != std::string::npos; });
            EXPECT_TRUE(found) << (repairs.empty() ? "no repair" : repairs.front());
        }
        for (const auto& line : repairs) EXPECT_TRUE(log.contains(line)) << "every repair is logged: " << line;
    }
}

// Unknown keys are noted wherever they stand, also in an object that lacks one of its own keys (so
// that it has no more keys than the record names).
TEST_F(UserDataManagerTest, UnknownKeysAreNotedWhereverTheyStand) {
    ordered_json j = ordered_json::parse(playedRecord().dump());
    j["futureField"] = 1;
    j["packData"][0]["levelData"][2]["futureLevelField"] = 2;
    // Removing one known key and adding an unknown one leaves the level with four keys, as many as
    // a sound one has. Comparing the number of keys would therefore miss the stranger; the names
    // have to be looked at.
    j["packData"][1]["levelData"][0].erase("retrycount");
    j["packData"][1]["levelData"][0]["retries"] = 0;
    tv::LogCapture log;
    std::vector<std::string> repairs;
    UserDataManager::fromJsonText(j.dump(), &repairs);
    EXPECT_TRUE(log.contains("unknown key /futureField"));
    EXPECT_TRUE(log.contains("unknown key /packData/0/levelData/2/futureLevelField"));
    EXPECT_TRUE(log.contains("unknown key /packData/1/levelData/0/retries"));
    // Unknown keys are logged but are not repairs. The only repair here is for the missing
    // retrycount, and the whole list is compared so that an extra entry would fail.
    EXPECT_EQ(repairs, std::vector<std::string>{"record repair: /packData/1/levelData/0/retrycount: missing; kept the new-record value"});
    // The checks above show that each of the three keys is noted; the count shows that none is
    // noted twice and that no known key is mistaken for an unknown one.
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) { return l.find("unknown key") != std::string::npos; }),
              3);
}

TEST_F(UserDataManagerTest, StoredTextThatNeededRepairIsKeptAside) {
    const std::string bad = R"({"cointCount": "lots"})";
    tv::LogCapture log;
    const UserDataManager r = UserDataManager::fromStoredText(bad);
    EXPECT_EQ(r.cointCount, 0);
    std::vector<std::filesystem::path> kept;
    for (const auto& e : std::filesystem::directory_iterator(dataDir.path()))
        if (e.path().filename().string().rfind("JSON_DATA.rejected-", 0) == 0) kept.push_back(e.path());
    // Exactly one copy is expected, and stopping here otherwise protects the uses of kept[0]
    // below.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(log.contains(kept[0].string()));

    // A record that reads cleanly leaves nothing behind.
    UserDataManager::fromStoredText(playedRecord().dump());
    size_t files = 0;
    // Each path other than the copy already found adds one. The total of 0 thus rules out a second
    // kept copy as well as any other file left in the data directory by either read.
    for (const auto& e : std::filesystem::directory_iterator(dataDir.path())) files += e.path() != kept[0];
    EXPECT_EQ(files, 0u);
}
