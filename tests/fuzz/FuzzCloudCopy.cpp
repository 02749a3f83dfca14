// Fuzz target: the saved game's copy at the cloud, as another device, a sync tool or a person left it
// (any bytes in profiles/NAME/tovrel_save.json), read and then replaced by this device's upload.
// Whatever the bytes: opening never crashes; a copy taken as usable holds a JSON object and a sound
// played time; the upload either keeps a readable copy with the longer played time or goes up whole;
// and a copy that could not be read is kept aside byte for byte, never lost.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "platform/desktop/CloudSaves.h"
#include "platform/desktop/MemoryLocation.h"

namespace tvfuzz {
const char* targetName() { return "cloud_copy"; }

void setUp() {}

const std::vector<std::string>& seeds() {
    static const std::vector<std::string> s = [] {
        tv::desktop::MemoryFiles files;
        auto loc = tv::desktop::makeMemoryLocation(files);
        tv::desktop::CloudSaves saves(*loc, "Anna");
        saves.put("tovrel_save", R"({"cointCount":40,"totalPlayTime":300})", 300, 1800000000);
        const std::string whole = files.begin()->second;
        saves.put("tovrel_save", R"({"packData":[{"levelData":[{"levelstatus":3}]}],"totalPlayTime":2})", 2, 0);
        return std::vector<std::string>{whole, files.begin()->second, whole.substr(0, whole.size() / 2), "{}",
                                        R"({"data":"{}","playedTime":1e308,"hash":"x"})"};
    }();
    return s;
}
}  // namespace tvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string stored(reinterpret_cast<const char*>(data), size);
    const std::string path = "profiles/Anna/tovrel_save.json";
    tv::desktop::MemoryFiles files{{path, stored}};
    auto loc = tv::desktop::makeMemoryLocation(files);
    tv::desktop::CloudSaves saves(*loc, "Anna");

    const tv::desktop::SavedGame g = saves.open("tovrel_save");
    if (g.status != tv::desktop::CloudStatus::Ok || !g.exists) tvfuzz::fail("a stored copy is not found");
    if (g.usable) {
        if (!tv::desktop::CloudSaves::isJsonObjectText(g.data)) tvfuzz::fail("a usable copy holds no JSON object");
        if (!std::isfinite(g.playedTime) || g.playedTime < 0) tvfuzz::fail("a usable copy has no sound played time");
    } else if (g.warnings.empty()) {
        tvfuzz::fail("a refused copy is refused silently");
    }

    const std::string mine = R"({"cointCount":1,"totalPlayTime":50})";
    const tv::desktop::CommitResult r = saves.commit("tovrel_save", g, mine, 50, 1800000100);
    if (r.status == tv::desktop::CloudStatus::Conflict) {
        if (!g.usable || g.playedTime <= 50) tvfuzz::fail("an upload lost to a copy it should have replaced");
        if (files.at(path) != stored) tvfuzz::fail("a copy that was kept changed");
        return 0;
    }
    if (r.status != tv::desktop::CloudStatus::Ok) tvfuzz::fail("an upload failed: " + r.message);
    if (g.usable && g.playedTime > 50) tvfuzz::fail("a copy with the longer played time was replaced");
    const tv::desktop::SavedGame after = saves.open("tovrel_save");
    if (!after.usable || after.data != mine || after.playedTime != 50) tvfuzz::fail("the upload does not read back");
    if (!g.usable) {
        if (r.keptAside.empty() || files.count(r.keptAside) == 0) tvfuzz::fail("an unreadable copy was not kept aside");
        if (files.at(r.keptAside) != stored) tvfuzz::fail("the copy kept aside differs from the one found");
    }
    return 0;
}
