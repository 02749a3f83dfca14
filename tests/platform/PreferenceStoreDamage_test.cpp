// A damaged preference file costs only what is damaged: every entry that reads is kept, the bad ones
// are named in the log, the original is kept aside once, and the rewritten file reads clean. Copies kept
// aside stay within their caps, and no file of the store is ever written through a planted link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "../data/TempDataDir.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace fs = std::filesystem;
using tv::PreferenceStore;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeRaw(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<fs::path> filesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// A store as the game writes it: the record and a few other entries, with a damaged entry spliced in.
const std::string kRecord = R"({\"packData\":[],\"cointCount\":250,\"name\":\"caf\u00e9 \\\"quoted\\\"\"})";
std::string storeText(const std::string& damagedEntry) {
    return std::string(R"({"version":1,"entries":{"JSON_DATA":{"type":"string","value":")") + kRecord +
           R"("},"coins":{"type":"int","value":-7},)" + damagedEntry +
           R"(,"ratio":{"type":"float","value":0.25},"tail":{"type":"string","value":"end"}}})";
}

}  // namespace

TEST(PreferenceStoreDamage, OneBadEntryCostsOnlyThatEntry) {
    const std::string recordValue = R"({"packData":[],"cointCount":250,"name":"café \"quoted\""})";
    struct Case {
        const char* name;
        std::string text;
        const char* badKey;   // the entry set aside (absent afterwards)
        const char* logSays;  // the log line names the problem
    };
    std::string deep(200001, '[');
    deep.append(200001, ']');
    const std::vector<Case> cases = {
        {"an unrelated key of the wrong type", storeText(R"("volume":{"type":"int","value":"7"})"), "volume",
         "int value is not an integer"},
        {"an int beyond 32 bits", storeText(R"("volume":{"type":"int","value":4294967296})"), "volume", "out of range"},
        {"an int as a fraction", storeText(R"("volume":{"type":"int","value":7.5})"), "volume", "not an integer"},
        {"a float of 1e999", storeText(R"("volume":{"type":"float","value":1e999})"), "volume", "out of range"},
        {"a float beyond single precision", storeText(R"("volume":{"type":"float","value":1e300})"), "volume",
         "out of range"},
        {"a float that is a word", storeText(R"("volume":{"type":"float","value":true})"), "volume", "not a number"},
        {"an unknown type", storeText(R"("volume":{"type":"blob","value":1})"), "volume", "unknown type"},
        {"no type", storeText(R"("volume":{"value":1})"), "volume", "no type"},
        {"an entry that is not an object", storeText(R"("volume":12)"), "volume", "not an entry object"},
        {"a broken escape", storeText(R"("volume":{"type":"string","value":"a\qb"})"), "volume", "broken escape"},
        {"a lone surrogate", storeText(R"("volume":{"type":"string","value":"\ud800x"})"), "volume", "broken escape"},
        {"bad base64", storeText(R"("volume":{"type":"string","base64":"!!!!"})"), "volume", "bad base64"},
        {"a key that is not UTF-8", storeText("\"vol\xff\":{\"type\":\"int\",\"value\":1}"), "vol\xff",
         "the key is not text"},
        {"a value nested 200000 deep", storeText(R"("volume":{"type":"string","value":)" + deep + "}"), "volume",
         "string value missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tvtest::TempDataDir dir;
        auto& store = PreferenceStore::instance();
        store.close();
        writeRaw(dir.path() / "prefs.json", c.text);

        tv::LogCapture log;
        ASSERT_TRUE(store.open(dir.path()));
        EXPECT_EQ(store.getString("JSON_DATA", "<lost>"), recordValue) << "the record is kept exactly";
        EXPECT_EQ(store.storedInt("coins"), -7);
        EXPECT_EQ(store.storedFloat("ratio"), 0.25f);
        EXPECT_EQ(store.storedString("tail"), "end");
        EXPECT_FALSE(store.hasKey(c.badKey));
        EXPECT_EQ(store.keys().size(), 4u);
        EXPECT_TRUE(log.contains(c.logSays)) << "the log says what was wrong";
        const auto aside = filesStartingWith(dir.path(), "prefs.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), c.text) << "the original is kept whole";
        EXPECT_TRUE(log.contains(aside[0].string())) << "the log names the kept copy";

        // The file was rewritten with what read: the next launch reads it clean and keeps nothing more.
        tv::LogCapture again;
        dir.reopen();
        EXPECT_EQ(store.getString("JSON_DATA", "<lost>"), recordValue);
        EXPECT_EQ(store.keys().size(), 4u);
        EXPECT_EQ(filesStartingWith(dir.path(), "prefs.json.corrupt-").size(), 1u);
        EXPECT_TRUE(again.lines.empty()) << again.lines.front();
    }
}

TEST(PreferenceStoreDamage, ATornFileKeepsTheEntriesBeforeTheTear) {
    const std::string whole = storeText(R"("volume":{"type":"int","value":3})");
    const size_t recordEnd = whole.find(R"(,"coins")");
    const size_t coinsEnd = whole.find(R"(,"volume")");
    struct Case {
        size_t cut;
        size_t keys;  // entries that must survive
    };
    // Cut inside the record's text, right after the record, inside "coins", right after "coins".
    for (const Case c : {Case{recordEnd - 10, 0}, Case{recordEnd + 1, 1}, Case{coinsEnd - 3, 1}, Case{coinsEnd, 2}}) {
        SCOPED_TRACE(c.cut);
        tvtest::TempDataDir dir;
        auto& store = PreferenceStore::instance();
        store.close();
        const std::string torn = whole.substr(0, c.cut);
        writeRaw(dir.path() / "prefs.json", torn);
        tv::LogCapture log;
        ASSERT_TRUE(store.open(dir.path()));
        EXPECT_EQ(store.keys().size(), c.keys);
        if (c.keys >= 1) {
            EXPECT_TRUE(store.hasKey("JSON_DATA"));
        }
        if (c.keys >= 2) {
            EXPECT_EQ(store.storedInt("coins"), -7);
        }
        EXPECT_TRUE(log.contains("breaks off or goes wrong at byte")) << (log.lines.empty() ? "" : log.lines[0]);
        const auto aside = filesStartingWith(dir.path(), "prefs.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), torn);
    }
}

TEST(PreferenceStoreDamage, TextThatIsNotUtf8KeepsItsBytes) {
    tvtest::TempDataDir dir;
    auto& store = PreferenceStore::instance();
    store.close();
    writeRaw(dir.path() / "prefs.json", storeText("\"name\":{\"type\":\"string\",\"value\":\"caf\xe9\"}"));
    tv::LogCapture log;
    ASSERT_TRUE(store.open(dir.path()));
    EXPECT_EQ(store.storedString("name"), std::string("caf\xe9"));
    EXPECT_EQ(store.keys().size(), 5u);
    EXPECT_TRUE(log.contains("\"name\" holds text that is not UTF-8"));
    // Written back (as base64, as any such text is), it reads back byte for byte.
    store.setInt("touch", 1);
    dir.reopen();
    EXPECT_EQ(store.storedString("name"), std::string("caf\xe9"));
}

TEST(PreferenceStoreDamage, TheSameDamagedTextIsKeptAsideOnce) {
    tvtest::TempDataDir dir;
    auto& store = PreferenceStore::instance();
    const std::string big(3 << 20, 'x');
    for (int launch = 0; launch < 3; ++launch) {
        const auto kept = store.keepAside("JSON_DATA.rejected", big);
        ASSERT_TRUE(kept);
    }
    EXPECT_EQ(filesStartingWith(dir.path(), "JSON_DATA.rejected-").size(), 1u);

    // A whole file that does not read, put back three times, is kept once too.
    for (int launch = 0; launch < 3; ++launch) {
        store.close();
        writeRaw(dir.path() / "prefs.json", "not a store at all");
        store.open(dir.path());
    }
    EXPECT_EQ(filesStartingWith(dir.path(), "prefs.json.corrupt-").size(), 1u);
}

TEST(PreferenceStoreDamage, CopiesKeptAsideStayWithinTheirCaps) {
    tvtest::TempDataDir dir;
    auto& store = PreferenceStore::instance();
    // By count: the newest kMaxAsideCopies distinct texts stay.
    const size_t n = PreferenceStore::kMaxAsideCopies + 4;
    fs::path newest;
    for (size_t i = 0; i < n; ++i) newest = *store.keepAside("cloud.rejected", "damaged text " + std::to_string(i));
    auto kept = filesStartingWith(dir.path(), "cloud.rejected-");
    ASSERT_EQ(kept.size(), PreferenceStore::kMaxAsideCopies);
    std::vector<std::string> texts;
    for (const auto& p : kept) texts.push_back(readFile(p));
    for (size_t i = n - PreferenceStore::kMaxAsideCopies; i < n; ++i)
        EXPECT_NE(std::find(texts.begin(), texts.end(), "damaged text " + std::to_string(i)), texts.end()) << i;
    EXPECT_TRUE(fs::exists(newest));

    // By bytes: big copies push the oldest out; a single copy over the cap is still kept (never lose the
    // newest damage), and other kinds of copies are left alone.
    const size_t third = PreferenceStore::kMaxAsideBytes / 3 + 1;
    for (char c : {'a', 'b', 'c'}) store.keepAside("JSON_DATA.rejected", std::string(third, c));
    std::uintmax_t total = 0;
    for (const auto& p : filesStartingWith(dir.path(), "JSON_DATA.rejected-")) total += fs::file_size(p);
    EXPECT_LE(total, PreferenceStore::kMaxAsideBytes);
    EXPECT_EQ(filesStartingWith(dir.path(), "JSON_DATA.rejected-").size(), 2u);
    const auto huge = store.keepAside("JSON_DATA.rejected", std::string(PreferenceStore::kMaxAsideBytes + 1, 'h'));
    ASSERT_TRUE(huge);
    EXPECT_EQ(filesStartingWith(dir.path(), "JSON_DATA.rejected-"), std::vector<fs::path>{*huge});
    EXPECT_EQ(filesStartingWith(dir.path(), "cloud.rejected-").size(), PreferenceStore::kMaxAsideCopies);
}

TEST(PreferenceStoreDamage, PlantedLinksAreNeverWrittenThrough) {
    tvtest::TempDataDir dir;
    auto& store = PreferenceStore::instance();
    const fs::path victim = dir.path() / "victim.txt";
    writeRaw(victim, "precious");
    const fs::path tmp = dir.path() / "prefs.json.tmp";

    // A link planted where the temporary file goes: the write goes to a new file of its own.
    fs::create_symlink(victim, tmp);
    ASSERT_TRUE(store.setInt("a", 1));
    EXPECT_EQ(readFile(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(dir.path() / "prefs.json"));
    dir.reopen();
    EXPECT_EQ(store.storedInt("a"), 1);

    // A link planted where an aside copy's temporary goes.
    const auto name = dir.path() / ("x.rejected-" + std::to_string(::time(nullptr)));
    fs::create_symlink(victim, name.string() + ".tmp");
    ASSERT_TRUE(store.keepAside("x.rejected", "copy"));
    EXPECT_EQ(readFile(victim), "precious");

    // A prefs.json that is a link: the store is refused, and neither the link nor its target changes.
    store.close();
    fs::remove(dir.path() / "prefs.json");
    fs::create_symlink(victim, dir.path() / "prefs.json");
    tv::LogCapture log;
    EXPECT_FALSE(store.open(dir.path()));
    EXPECT_TRUE(log.contains("is a link to another file"));
    store.setInt("b", 2);  // memory only
    EXPECT_EQ(readFile(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "prefs.json"));
}
