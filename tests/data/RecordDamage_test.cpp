// A damaged stored record is repaired once: its original is kept aside a single time however often the
// game starts, and the repaired record takes its place in the store, so later launches start clean.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "RecordFixture.h"
#include "data/PreferenceGenerator.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

using RecordDamage = tvtest::RecordFixture;

std::vector<fs::path> keptCopies(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("JSON_DATA.rejected-", 0) == 0) out.push_back(e.path());
    return out;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What start-up does with the stored record.
UserDataManager launch() {
    return UserDataManager::fromStoredText(PreferenceGenerator::getStringValue("JSON_DATA", ""));
}

}  // namespace

TEST_F(RecordDamage, ADamagedRecordIsKeptAsideOnceAndStoredRepaired) {
    UserDataManager played;
    played.cointCount = 4321;
    played.setLevelStarCount(1, 3, 2);
    std::string good = played.dump();
    struct Case {
        const char* name;
        std::string text;
    };
    // A large record, so that copies made on every launch would show: padded with a long unknown key.
    const std::string padding = ",\"padding\":\"" + std::string(2 << 20, 'p') + "\"}";
    const std::vector<Case> cases = {
        {"a field of the wrong type", good.substr(0, good.size() - 1) + ",\"currCarID\":\"two\"" + padding},
        {"torn after the coins", good.substr(0, good.find("\"firstTimelaunch\""))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& p : keptCopies(dataDir.path())) fs::remove(p);
        PreferenceGenerator::setStringValue("JSON_DATA", c.text);

        tv::LogCapture log;
        const UserDataManager first = launch();
        const auto kept = keptCopies(dataDir.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(readFile(kept[0]), c.text) << "the damaged original is kept whole";
        EXPECT_TRUE(log.contains(kept[0].string()));
        const std::string stored = PreferenceGenerator::getStringValue("JSON_DATA", "");
        EXPECT_EQ(stored, first.dump()) << "the repaired record is stored in place of the damaged one";
        EXPECT_EQ(first.cointCount, 4321) << "what came before the damage is kept";

        // Two more launches: nothing is repaired or kept again, and the record reads the same.
        for (int again = 0; again < 2; ++again) {
            tv::LogCapture later;
            dataDir.reopen();
            const UserDataManager next = launch();
            EXPECT_EQ(next.dump(), first.dump());
            EXPECT_FALSE(later.contains("record repair")) << later.lines.front();
        }
        EXPECT_EQ(keptCopies(dataDir.path()).size(), 1u);
    }
}

TEST_F(RecordDamage, ATextFromElsewhereIsNeverWrittenOverTheStoredRecord) {
    UserDataManager mine;
    mine.cointCount = 77;
    PreferenceGenerator::setStringValue("JSON_DATA", mine.dump());
    // A damaged text that is not the stored one (a cloud copy, say) is repaired and kept aside, but the
    // record on this machine stays as it was until the game decides to adopt it.
    const UserDataManager other = UserDataManager::fromStoredText(R"({"cointCount":"lots"})");
    EXPECT_EQ(other.cointCount, 0);
    EXPECT_EQ(keptCopies(dataDir.path()).size(), 1u);
    EXPECT_EQ(PreferenceGenerator::getStringValue("JSON_DATA", ""), mine.dump());
}
