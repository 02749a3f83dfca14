// The record a played session leaves in the store, byte for byte: against a copy kept with the tests (any
// change to how the record is written shows here first), and after a restart against two fresh processes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "../data/TempDataDir.h"
#include "platform/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A player's first two levels, each parked with the on-screen controls, then back to the home menu.
const char* kPlay =
    "clock set 2017-01-02T00:00:00Z\n"
    "level 1 1\n"
    "drive tools/levels/routes/P1_1.json fingers 120\n"
    "expect screen LevelUpScreen\n"
    "wait 6\n"
    "tap LevelUpCanvas/LevelUpMenu/NextLevelButton\n"
    "frames 2\n"
    "drive tools/levels/routes/P1_2.json fingers 120\n"
    "expect screen LevelUpScreen\n"
    "wait 6\n"
    "tap LevelUpCanvas/LevelUpMenu/MenuButton\n"
    "wait 1\n"
    "expect screen HomeScreen\n";

const fs::path kSource = fs::path(TOVREL_ASSET_DIR).parent_path();

// Runs the game as a fresh process on the data directory; returns its exit code (output on failure in `log`).
int play(const fs::path& dir, const std::string& script, std::string& log) {
    const fs::path file = dir / "script.story";
    std::ofstream(file) << script;
    const std::string cmd = "cd " + kSource.string() + " && " + TOVREL_BINARY + " --headless --data-dir " +
                            dir.string() + " --script " + file.string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) log += buf.data();
    fs::remove(file);
    return p ? WEXITSTATUS(pclose(p)) : -1;
}

// The text stored under "JSON_DATA" in the data directory, exactly as written but for one number: the
// time of the first launch, which the record takes from the real clock underneath the script's clock (it
// moves on while the test runs). It reads as T.
std::optional<std::string> storedRecord(const fs::path& dir) {
    auto& store = tv::PreferenceStore::instance();
    store.open(dir);
    auto text = store.storedString("JSON_DATA");
    store.close();
    if (text) {
        const std::string key = "\"rateitShownTime\":";
        const size_t at = text->find(key);
        if (at == std::string::npos) return text;
        const size_t from = at + key.size(), to = text->find_first_of(",}", from);
        text->replace(from, to - from, "T");
    }
    return text;
}

TEST(PlayedRecord, IsWrittenByteForByteAsTheKeptCopy) {
    tvtest::TempDataDir dir;
    tv::PreferenceStore::instance().close();
    std::string log;
    ASSERT_EQ(play(dir.path(), kPlay, log), 0) << log;
    const auto text = storedRecord(dir.path());
    ASSERT_TRUE(text) << "nothing stored";
    std::ifstream kept(kSource / "tests/app/records/two_levels_played.json", std::ios::binary);
    ASSERT_TRUE(kept) << "the kept copy is missing";
    const std::string want((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(*text, want);
}

TEST(PlayedRecord, ARestartLeavesWhatTwoFreshProcessesLeave) {
    tvtest::TempDataDir restarted, fresh;
    tv::PreferenceStore::instance().close();
    std::string log;
    ASSERT_EQ(play(restarted.path(), std::string(kPlay) + "restart\n" + kPlay, log), 0) << log;
    ASSERT_EQ(play(fresh.path(), kPlay, log), 0) << log;
    ASSERT_EQ(play(fresh.path(), kPlay, log), 0) << log;
    const auto a = storedRecord(restarted.path()), b = storedRecord(fresh.path());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    // The second play really met the first one's progress: level 2 of pack 1 was played twice.
    EXPECT_NE(a->find("\"totalCompleted\":2"), std::string::npos) << *a;
}

}  // namespace
