// The preference store: typed values that survive a restart, private write-through files, batches, and
// unreadable files kept aside instead of lost.
#include "platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <variant>

#include "../data/TempDataDir.h"
#include "platform/Log.h"

namespace fs = std::filesystem;
using tv::PreferenceStore;
using tv::PrefType;

namespace {

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Goes around the store, so a test closes the store before damaging prefs.json and opens it
// afterwards to have the bytes read.
void writeRaw(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

unsigned modeOf(const fs::path& p) {
    // Zeroed first, so a failed stat gives mode 0, which cannot pass for 0600.
    struct stat st{};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}

std::vector<fs::path> asideFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    // The iteration order is unspecified, so callers must not rely on which copy comes first.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) out.push_back(e.path());
    return out;
}

using Stored = std::variant<int, float, std::string>;

// The type held by the variant decides which setter, getter and PrefType a case uses.
struct ValueCase {
    const char* key;
    Stored value;
};

}  // namespace

TEST(PreferenceStore, ValuesSurviveReopenExactlyWithTheirTypes) {
    tvtest::TempDataDir dir;
    auto& store = PreferenceStore::instance();
    // Ten written bytes plus the literal's closing zero make 11, so the value has a zero inside
    // and one at its end. Without the length it would stop after the first letter.
    const std::string binary("a\0b\xff\xfe\"\\\n\x01z", 11);
    const std::vector<ValueCase> cases = {
        {"int.max", INT_MAX},
        {"int.min", INT_MIN},
        {"int.zero", 0},
        {"float.tenth", 0.1f},
        {"float.tiny", std::numeric_limits<float>::denorm_min()},
        {"float.big", -3.4028235e38f},
        {"float.inf", std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"string.empty", std::string()},
        {"string.utf8", std::string("Ünïcödé ✓ \xF0\x9F\x9A\x97 {\"json\": [1]}")},
        {"string.binary", binary},
        {"key with \"quotes\" and ✓", 7},
    };
    for (const auto& c : cases) {
        // Exactly one of the three lookups below finds its type, so each case is written once; if
        // none did, this would stay false and fail the check.
        bool written = false;
        if (auto* i = std::get_if<int>(&c.value)) written = store.setInt(c.key, *i);
        if (auto* f = std::get_if<float>(&c.value)) written = store.setFloat(c.key, *f);
        if (auto* s = std::get_if<std::string>(&c.value)) written = store.setString(c.key, *s);
        EXPECT_TRUE(written) << c.key;
    }
    dir.reopen();
    // A copy set aside here would mean the store could not read back its own output.
    EXPECT_TRUE(asideFiles(dir.path()).empty());
    EXPECT_EQ(store.keys().size(), cases.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        if (auto* i = std::get_if<int>(&c.value)) {
            EXPECT_EQ(store.typeOf(c.key), PrefType::Int);
            // The defaults passed to the getters (-1, -1.0 and "default") are not among the stored
            // values, so a lost entry cannot pass for a kept one.
            EXPECT_EQ(store.getInt(c.key, -1), *i);
        }
        if (auto* f = std::get_if<float>(&c.value)) {
            EXPECT_EQ(store.typeOf(c.key), PrefType::Float);
            const float got = store.getFloat(c.key, -1.0f);
            // NaN is unequal even to itself, so it needs its own check.
            if (std::isnan(*f)) {
                EXPECT_TRUE(std::isnan(got));
            } else {
                EXPECT_EQ(got, *f);  // exact, not approximately
            }
        }
        if (auto* s = std::get_if<std::string>(&c.value)) {
            EXPECT_EQ(store.typeOf(c.key), PrefType::String);
            EXPECT_EQ(store.getString(c.key, "default"), *s);
        }
    }
    EXPECT_EQ(modeOf(store.filePath()), 0600u);
}

TEST(PreferenceStore, OneTypePerKeyDefaultsAndDeletesArePersisted) {
    tvtest::TempDataDir dir;
    auto& store = PreferenceStore::instance();
    EXPECT_EQ(store.getInt("absent", 42), 42);
    EXPECT_EQ(store.getString("absent", "dflt"), "dflt");
    EXPECT_EQ(store.typeOf("absent"), PrefType::None);

    store.setString("k", "text");
    EXPECT_EQ(store.getInt("k", 5), 5) << "another type reads as the default";
    // getInt gives the caller's default for a key of another type, while storedInt gives nothing,
    // which lets a caller tell a mismatch from a stored 5.
    EXPECT_FALSE(store.storedInt("k").has_value());
    store.setInt("k", 3);  // replaces the string
    EXPECT_EQ(store.typeOf("k"), PrefType::Int);
    EXPECT_EQ(store.getString("k", "none"), "none");
    store.setFloat("gone", 1.5f);
    store.setInt("kept", 9);
    // Deleted before the reopen, so the check below shows that the removal reached the file and
    // left its neighbour "kept" alone.
    store.deleteKey("gone");
    dir.reopen();
    EXPECT_EQ(store.getInt("k", 0), 3);
    EXPECT_FALSE(store.hasKey("gone"));
    EXPECT_TRUE(store.hasKey("kept"));

    store.deleteAll();
    dir.reopen();
    EXPECT_TRUE(store.keys().empty());
}

TEST(PreferenceStore, BatchWritesOnceAtTheOutermostEnd) {
    tvtest::TempDataDir dir;
    auto& store = PreferenceStore::instance();
    store.setInt("before", 1);
    // Taken outside any batch, when setInt has already written the file.
    const std::string onDisk = readFile(store.filePath());
    {
        PreferenceStore::Batch outer;
        store.setInt("a", 1);
        store.beginBatch();
        store.setString("b", "two");
        // Ends only the inner level. The outer batch is still open, so this succeeds without
        // writing, as the file comparison below confirms.
        EXPECT_TRUE(store.endBatch());
        store.deleteKey("before");
        EXPECT_EQ(readFile(store.filePath()), onDisk) << "nothing reaches the disk inside a batch";
    }
    dir.reopen();
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "b"}));
}

// Write-behind, as the running game uses it: the disk ends up with exactly the file that writing through
// gives for the same changes (the newest state, whatever the writer skipped), a failed write is reported
// by flush() and the next change, and close() waits for the writer.
TEST(PreferenceStore, WriteBehindEndsWithTheSameFileAndReportsFailures) {
    auto& store = PreferenceStore::instance();
    const auto play = [&store] {
        // The record grows from an empty string to 199 * 37 = 7363 bytes, so successive files
        // differ in length as well as content. "count" is deleted at 0, 50, 100 and 150 and comes
        // back on the following pass.
        for (int i = 0; i < 200; ++i) {
            store.setInt("count", i);
            store.setString("record", std::string(static_cast<size_t>(i) * 37, static_cast<char>('a' + i % 26)));
            if (i % 50 == 0) store.deleteKey("count");
        }
        PreferenceStore::Batch batch(store);
        store.setFloat("last", 0.25f);
        store.setInt("count", -1);
    };
    std::string throughText;
    {
        tvtest::TempDataDir dir;
        play();
        // Must be read before the scope ends and its temporary directory goes.
        throughText = readFile(store.filePath());
    }
    {
        tvtest::TempDataDir dir;
        store.setWriteBehind(true);
        play();
        // Without this wait the writer could still be behind, and the comparison would see an
        // older file.
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(readFile(store.filePath()), throughText);
        EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.tmp"));

        store.setInt("count", 7);
        store.close();  // waits for the writer
        EXPECT_NE(readFile(dir.path() / "prefs.json").find("\"count\":{\"type\":\"int\",\"value\":7}"),
                  std::string::npos);

        // Write-behind is not switched on again: the checks below need it to outlast close and
        // open, since writing through would make the first setInt fail at once.
        store.open(dir.path());
        tv::LogCapture log;
        fs::remove_all(dir.path());  // the disk goes away under the running game
        EXPECT_TRUE(store.setInt("count", 8)) << "the change itself is made";
        EXPECT_FALSE(store.flush());
        // Checked after flush, because the failure is logged only when the writer gets to the
        // change.
        EXPECT_TRUE(log.contains("cannot write")) << "the writer's failure is logged";
        EXPECT_FALSE(store.setInt("count", 9)) << "the next change reports the failed write";
        EXPECT_EQ(store.getInt("count"), 9);
        // The store is one shared instance, so the mode is put back for the tests that follow.
        store.setWriteBehind(false);
        EXPECT_FALSE(store.writeBehind());
    }
}

// A file that cannot be understood is renamed aside, named in an error line, and the store starts empty.
TEST(PreferenceStore, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The first five fail as a whole file or break off inside their only entry; the last three
    // read as JSON but hold a single bad entry, so nothing is left either way. 4294967296 is 2^32,
    // which would turn into 0 if cut to 32 bits.
    const std::vector<Case> cases = {
        {"garbage", "\x01\x02 not json at all"},
        {"empty file", ""},
        {"truncated", R"({"version":1,"entries":{"JSON_DATA":{"type":"string","value":"{\"packD)"},
        {"array at top", "[1,2,3]"},
        {"unknown version", R"({"version":99,"entries":{}})"},
        {"int of the wrong type", R"({"version":1,"entries":{"x":{"type":"int","value":"7"}}})"},
        {"int out of range", R"({"version":1,"entries":{"x":{"type":"int","value":4294967296}}})"},
        {"unknown type", R"({"version":1,"entries":{"x":{"type":"blob","value":1}}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tvtest::TempDataDir dir;
        auto& store = PreferenceStore::instance();
        store.close();
        writeRaw(dir.path() / "prefs.json", c.bytes);

        tv::LogCapture log;
        // Opening succeeds even though nothing could be read: damage is not a failure to open.
        ASSERT_TRUE(store.open(dir.path()));
        EXPECT_TRUE(store.keys().empty());
        const auto aside = asideFiles(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), c.bytes) << "the original bytes are kept";
        EXPECT_TRUE(log.contains(aside[0].string())) << "the log names the kept file";
        EXPECT_FALSE(fs::exists(dir.path() / "prefs.json"));

        // The game goes on as on a first launch, and the kept file stays.
        store.setInt("new", 1);
        dir.reopen();
        EXPECT_EQ(store.getInt("new", 0), 1);
        // Still one copy, so the file written after the damage was read without complaint.
        EXPECT_EQ(asideFiles(dir.path()).size(), 1u);
    }
}

TEST(PreferenceStore, TwoUnreadableFilesGetTwoNames) {
    tvtest::TempDataDir dir;
    auto& store = PreferenceStore::instance();
    // The texts differ because identical damage is kept only once. Both rounds can fall within the
    // same second, so a name made from the time alone would not be enough.
    for (const char* bytes : {"first bad", "second bad"}) {
        store.close();
        writeRaw(dir.path() / "prefs.json", bytes);
        store.open(dir.path());
    }
    const auto aside = asideFiles(dir.path());
    ASSERT_EQ(aside.size(), 2u);
    // Compared with each other, not with the expected texts, as their order is not known.
    EXPECT_NE(readFile(aside[0]), readFile(aside[1]));
}

TEST(PreferenceStore, KeepAsideWritesAPrivateCopy) {
    tvtest::TempDataDir dir;
    // The first argument is only the start of the file name; the full path comes back in the
    // result.
    const auto kept = PreferenceStore::instance().keepAside("JSON_DATA.rejected", "{broken");
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->parent_path(), dir.path());
    EXPECT_EQ(readFile(*kept), "{broken");
    EXPECT_EQ(modeOf(*kept), 0600u);
}

TEST(WriteFileAtomically, ReplacesWholeWithAPrivateFileAndLeavesNoTemporary) {
    tvtest::TempDataDir dir;
    const fs::path target = dir.path() / "file.bin";
    writeRaw(target, "old content");
    ::chmod(target.c_str(), 0644);
    // The length of 11 carries the zero byte after "new" into the file. The old file was opened to
    // 0644 just before, so the 0600 below shows that its mode is not inherited.
    ASSERT_TRUE(tv::writeFileAtomically(target, std::string("new\0content", 11)));
    EXPECT_EQ(readFile(target), std::string("new\0content", 11));
    EXPECT_EQ(modeOf(target), 0600u);
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));

    tv::LogCapture log;
    // A missing parent directory is not created: the write fails and leaves a log line.
    EXPECT_FALSE(tv::writeFileAtomically(dir.path() / "no-such-dir" / "x", "y"));
    EXPECT_FALSE(log.lines.empty());
}
