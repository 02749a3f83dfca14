// Fuzz target: the preference store's reader, given any bytes as prefs.json. Whatever the bytes, opening
// the store never crashes, and what it keeps is stable: the file it leaves behind (rewritten, or moved
// aside) reads back to exactly the same entries, with nothing more set aside.
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <variant>

#include "FuzzTarget.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace fs = std::filesystem;
using tv::PreferenceStore;

namespace {
// Made once by setUp and used by every input: each run empties it before writing its own
// prefs.json, and the exit handler removes it.
fs::path g_dir;

using Snapshot = std::vector<std::pair<std::string, std::variant<int, float, std::string>>>;

// Copies each entry in the order keys() gives, with its stored type, so that two snapshots can be
// compared position by position. The accessor is picked from typeOf, and its result is
// dereferenced unchecked, so the two must agree for every key.
Snapshot snapshot() {
    const auto& store = PreferenceStore::instance();
    Snapshot out;
    for (const auto& k : store.keys()) {
        switch (store.typeOf(k)) {
            case tv::PrefType::Int: out.emplace_back(k, *store.storedInt(k)); break;
            case tv::PrefType::Float: out.emplace_back(k, *store.storedFloat(k)); break;
            default: out.emplace_back(k, *store.storedString(k)); break;
        }
    }
    return out;
}

// Strict equality, order included. Floats are compared by their bytes: 0.0f and -0.0f are equal
// under == but count as different here, while two NaNs, unequal under ==, count as the same
// whatever their bits.
bool same(const Snapshot& a, const Snapshot& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The type indexes are matched first, so the std::get<float> on b below cannot throw.
        if (a[i].first != b[i].first || a[i].second.index() != b[i].second.index()) return false;
        if (const float* f = std::get_if<float>(&a[i].second)) {
            const float g = std::get<float>(b[i].second);
            if (!(std::isnan(*f) && std::isnan(g)) && std::memcmp(f, &g, sizeof g) != 0) return false;
        } else if (a[i].second != b[i].second) {
            return false;
        }
    }
    return true;
}
}  // namespace

namespace tvfuzz {
const char* targetName() { return "preference_store"; }

void setUp() {
    tv::setLogQuiet(true);
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string tmpl = (base / "tovrel-fuzz-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs the string's own writable
    // buffer, and tmpl then holds the real path.
    if (!::mkdtemp(tmpl.data())) fail("no temporary directory");
    g_dir = tmpl;
    PreferenceStore::instance();  // made before the clean-up below is registered, so it outlives it
    std::atexit([] {
        PreferenceStore::instance().close();
        // With an error code remove_all reports failure without throwing; an exception leaving an
        // exit handler would terminate the program.
        std::error_code ec;
        fs::remove_all(g_dir, ec);
    });
}

const std::vector<std::string>& seeds() {
    static const std::vector<std::string> s = {
        R"({"version":1,"entries":{"JSON_DATA":{"type":"string","value":"{\"packData\":[{\"packno\":0}],\"cointCount\":5}"},"coins":{"type":"int","value":-7},"ratio":{"type":"float","value":0.25},"big":{"type":"float","value":"inf"},"bytes":{"type":"string","base64":"/w=="}}})",
        R"({"version":1,"entries":{}})",
        R"({"version":1,"entries":{"a\u00e9\ud83d\ude00":{"type":"string","value":"tab\t\"q\" \\ \/"}}})",
        R"({"entries":{"x":{"value":3,"type":"int"}},"version":1})",
    };
    return s;
}
}  // namespace tvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& store = PreferenceStore::instance();
    // The store is one instance for the whole process and the previous input left it open, so it
    // is closed before its files are deleted.
    store.close();
    std::error_code ec;
    // Files left by the previous input go too, so that a result depends on the present bytes alone
    // and can be reproduced from them.
    for (const auto& e : fs::directory_iterator(g_dir, ec)) fs::remove(e.path(), ec);
    {
        // The inner block closes the stream, which flushes the bytes to disk before the store
        // opens the file.
        std::ofstream out(g_dir / "prefs.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (!store.open(g_dir)) tvfuzz::fail("the store did not open");
    const Snapshot first = snapshot();
    // Asks for each entry as a string, ints and floats included; the results are dropped, since
    // only getting through the calls matters.
    for (const auto& k : store.keys()) (void)store.getString(k, "");

    // Capture starts after the first open, because damaged input may rightly be set aside there.
    // Only messages from the close and the second open count as failures.
    tv::LogCapture log;
    store.close();
    store.open(g_dir);
    if (!same(first, snapshot())) tvfuzz::fail("a second launch reads other entries than the first");
    for (const auto& line : log.lines)
        if (line.find("set aside") != std::string::npos || line.find("unreadable") != std::string::npos)
            tvfuzz::fail("the file left behind is damaged again: " + line);
    return 0;
}
