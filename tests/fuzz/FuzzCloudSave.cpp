// Fuzz target: the cloud's saved game as another device (or a sync tool, or a hand) left it, given any
// text as profiles/NAME/tovrel_save.json. Whatever the text, opening never crashes, a saved game handed
// on is JSON object text, and a stored copy that cannot be used never decides against the game's own:
// a commit with more played time than anything stored writes the game's bytes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "platform/Log.h"
#include "platform/desktop/CloudSaves.h"

namespace {

using namespace tv::desktop;

// A cloud location in memory: whole files by path, versions by a counter.
class MemoryLocation final : public CloudLocation {
public:
    std::string describe() const override { return "memory"; }
    CloudWrite probe() override { return {CloudStatus::Ok, {}, {}}; }
    CloudFile read(const std::string& path, std::size_t maxBytes) override {
        const auto it = files.find(path);
        if (it == files.end()) return {CloudStatus::NotFound, {}, {}, path + " does not exist"};
        if (it->second.first.size() > maxBytes) return {CloudStatus::TooLarge, {}, {}, "too large"};
        return {CloudStatus::Ok, it->second.first, it->second.second, {}};
    }
    CloudWrite write(const std::string& path, std::string_view bytes, std::string_view ifMatch) override {
        const auto it = files.find(path);
        if (ifMatch.empty() && it != files.end()) return {CloudStatus::Conflict, {}, "exists"};
        if (ifMatch != kAnyVersion && !ifMatch.empty() && (it == files.end() || it->second.second != ifMatch))
            return {CloudStatus::Conflict, {}, "changed"};
        const std::string tag = "\"" + std::to_string(++version_) + "\"";
        files[path] = {std::string(bytes), tag};
        return {CloudStatus::Ok, tag, {}};
    }
    CloudList list(const std::string& dir) override {
        CloudList out{CloudStatus::Ok, {}, {}};
        const std::string prefix = dir.empty() ? std::string() : dir + "/";
        for (const auto& [path, file] : files)
            if (path.compare(0, prefix.size(), prefix) == 0) {
                const std::string rest = path.substr(prefix.size());
                const auto slash = rest.find('/');
                out.names.push_back(slash == std::string::npos ? rest : rest.substr(0, slash + 1));
            }
        return out;
    }
    CloudWrite remove(const std::string& path) override {
        return files.erase(path) ? CloudWrite{CloudStatus::Ok, {}, {}} : CloudWrite{CloudStatus::NotFound, {}, {}};
    }
    std::map<std::string, std::pair<std::string, std::string>> files;

private:
    long long version_ = 0;
};

}  // namespace

namespace tvfuzz {
const char* targetName() { return "cloud_save"; }
void setUp() { tv::setLogQuiet(true); }
const std::vector<std::string>& seeds() {
    static const std::vector<std::string> s = {
        R"({"playedTime": 120.5, "savedAt": 1767225600, "hash": ")" + savedGameHash(R"({"cointCount":5})") +
            R"(", "data": "{\"cointCount\":5}"})",
        R"({"playedTime": 1e308, "data": "{}"})",
        R"({"data": 5})",
        "{}",
    };
    return s;
}
}  // namespace tvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryLocation location;
    location.files["profiles/Anna/tovrel_save.json"] = {std::string(reinterpret_cast<const char*>(data), size), "\"0\""};
    CloudSaves saves(location, "Anna");
    const SavedGame opened = saves.open("tovrel_save");
    if (opened.usable && !CloudSaves::isJsonObjectText(opened.data)) tvfuzz::fail("a saved game that is not JSON object text");
    if (!opened.usable && !opened.data.empty()) tvfuzz::fail("bytes handed on from an unusable saved game");
    const std::string mine = R"({"cointCount":7})";
    const double longer = opened.usable && opened.playedTime >= 1e300 ? 0 : 1e300;
    if (longer == 0) return 0;  // a stored copy that really played longer may win
    const CommitResult r = saves.commit("tovrel_save", opened, mine, longer, 1767225600);
    const SavedGame after = saves.open("tovrel_save");
    if (!after.usable || after.data != mine) tvfuzz::fail("an unusable or shorter stored copy decided against the game's");
    (void)r;
    return 0;
}
