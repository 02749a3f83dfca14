/*
 * Turns resource paths into parsed JSON, pictures and sounds, and reads typed fields out of that
 * JSON. A load looks in its cache first, then checks the path, builds a file name under the root
 * and stores the outcome, so a failed load is remembered as well. The caches own what they hold
 * and callers get raw pointers, which last until clearCache(), setRoot() or, for scene files,
 * forgetOtherScenes(). The field readers overwrite their target when the JSON value fits, and
 * those for pictures and sounds call back into the loaders. Component factories sit in a separate
 * map that clearing the caches leaves alone.
 */
#include "platform/Resources.h"

#include "platform/AtomicFile.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include <fstream>
#include <map>
#include <sstream>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace tv {
namespace fs = std::filesystem;

namespace {
// The start value is worked out once, on the first call, so a later change of the environment
// variable has no effect; setRoot() assigns over the result.
fs::path& rootPath() {
    static fs::path p = [] {
        if (const char* env = std::getenv("TOVREL_ASSETS"); env && *env) return fs::path(env);
        // An installed game finds its assets where they were installed, as seen from its program
        // (PREFIX/bin/tovrel and PREFIX/share/tovrel/assets, or /usr/games/tovrel and
        // /usr/share/games/tovrel/assets), so that the installed tree can be moved as a whole. A build
        // runs from the source tree's assets.
        std::error_code ec;
        // Where this link does not exist or cannot be read, ec is set and the folder built into
        // the program is used.
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            // lexically_normal() folds any ".." by text alone, without looking at the disk, so
            // looksLikeAssets() has to confirm that the folder is really there.
            const fs::path installed = (exe.parent_path() / TOVREL_INSTALLED_ASSETS).lexically_normal();
            if (Resources::looksLikeAssets(installed)) return installed;
        }
        return fs::path(TOVREL_ASSET_DIR);
    }();
    return p;
}
// Entries are held through unique_ptr, and a null one records a load that failed. std::less<> lets
// a string_view be looked up without first making a string of it.
std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>>& jsonCache() {
    static std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> c;
    return c;
}
std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& spriteCache() {
    static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> c;
    return c;
}
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& audioCache() {
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> c;
    return c;
}
// Being a local static, the map is built on first use, so add() also works while other files'
// globals are still being initialised.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> f;
    return f;
}
// Resource paths are relative and never climb out of the assets folder.
bool safeRelative(std::string_view p) {
    // An absolute path has to be refused here, because joining it to the root with "/" would drop
    // the root altogether.
    if (p.empty() || p.front() == '/') return false;
    fs::path path{std::string(p)};
    // Whole path parts are compared, so "Images/../x" is refused while a name such as "a..b"
    // passes.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}
}  // namespace

// The caches are keyed by resource path without the root, so old entries would answer for the new
// folder if they stayed. Pointers loaded earlier are dead after this call.
void Resources::setRoot(fs::path root) {
    rootPath() = std::move(root);
    clearCache();
}
const fs::path& Resources::root() { return rootPath(); }

fs::path Resources::localeDir() {
    // An installed game's catalogues are where it installed them; a build's are in its build tree; the
    // page's come in its package of assets.
    std::error_code ec;
#ifdef TOVREL_WEB
    if (fs::exists("/locale/de/LC_MESSAGES/tovrel.mo", ec)) return "/locale";
#endif
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = (exe.parent_path() / TOVREL_INSTALLED_LOCALE).lexically_normal();
        // The German catalogue stands for the whole set: a folder without it is passed over,
        // whatever else it holds.
        if (fs::exists(installed / "de" / "LC_MESSAGES" / "tovrel.mo", ec)) return installed;
    }
    return fs::path(TOVREL_BUILD_LOCALE);
}

bool Resources::looksLikeAssets(const fs::path& folder) {
    std::error_code ec;
    // With ec passed in, a missing or unreadable folder gives false instead of an exception.
    return fs::is_regular_file(folder / "Scenes" / "build.json", ec);
}

const nlohmann::json* Resources::loadJson(std::string_view resourcePath) {
    auto& cache = jsonCache();
    // A hit may be null: a file that failed before is neither read nor logged again until its
    // entry is dropped.
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second.get();
    std::unique_ptr<nlohmann::json> doc;
    if (safeRelative(resourcePath)) {
        const fs::path file = root() / (std::string(resourcePath) + ".json");
        const FileRead read = readFileCapped(file, kMaxContentBytes);
        if (read.ok()) {
            // The false turns exceptions off, so broken text comes back as a discarded value,
            // tested next.
            auto parsed = nlohmann::json::parse(read.bytes, nullptr, false);
            if (parsed.is_discarded())
                logError("content file " + file.string() + " is not valid JSON; ignored");
            else
                doc = std::make_unique<nlohmann::json>(std::move(parsed));
        } else if (read.status == ReadStatus::NotFound) {
            logError("content file " + file.string() + " not found");
        } else {
            logError("content file " + read.message + "; ignored");
        }
    } else {
        logError("resource path \"" + std::string(resourcePath) + "\" is not a path under the assets folder");
    }
    // The pointer is taken before the move, which leaves doc empty; the document itself stays
    // where it is on the heap.
    const nlohmann::json* raw = doc.get();
    cache.emplace(std::string(resourcePath), std::move(doc));
    return raw;
}

std::vector<std::string> Resources::listTemplates(std::string_view folder) {
    std::vector<std::string> out;
    if (!safeRelative(folder)) return out;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives an empty loop, hence an empty list.
    // Subfolders are not entered.
    for (const auto& e : fs::directory_iterator(root() / std::string(folder), ec)) {
        if (e.is_regular_file() && e.path().extension() == ".json")
            out.push_back(std::string(folder) + "/" + e.path().stem().string());
    }
    // Directory order is unspecified, so sorting makes the result the same on each machine.
    std::sort(out.begin(), out.end());
    return out;
}

// Checks only that the .png exists and records its path, so a damaged picture still yields a
// Sprite. A path refused by safeRelative() gives null without a log line.
const Sprite* Resources::loadSprite(std::string_view resourcePath) {
    auto& cache = spriteCache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second.get();
    std::unique_ptr<Sprite> s;
    if (safeRelative(resourcePath)) {
        fs::path file = root() / (std::string(resourcePath) + ".png");
        if (fs::exists(file)) s.reset(new Sprite{std::string(resourcePath), file});
        else logWarning("picture " + file.string() + " not found");
    }
    const Sprite* raw = s.get();
    cache.emplace(std::string(resourcePath), std::move(s));
    return raw;
}

const AudioClip* Resources::loadAudio(std::string_view resourcePath) {
    auto& cache = audioCache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second.get();
    std::unique_ptr<AudioClip> c;
    if (safeRelative(resourcePath)) {
        // The order matters: when both files exist, the .wav is taken.
        for (const char* ext : {".wav", ".ogg"}) {
            fs::path file = root() / (std::string(resourcePath) + ext);
            if (fs::exists(file)) {
                c.reset(new AudioClip{std::string(resourcePath), file.stem().string(), file});
                break;
            }
        }
        // A refused path ends up here too, so this function always returns a clip; an empty file
        // member marks the silent ones.
        if (!c) {
            // A missing sound still has a name, so that the game logic (and the call log) is the same.
            fs::path p{std::string(resourcePath)};
            // The name matches what a found file would give: "Audio/ButtonClick" yields
            // "ButtonClick" here, as does the stem of ButtonClick.wav.
            c.reset(new AudioClip{std::string(resourcePath), p.filename().string(), {}});
            logWarning("sound " + std::string(resourcePath) + " not found; it plays silently");
        }
    }
    const AudioClip* raw = c.get();
    cache.emplace(std::string(resourcePath), std::move(c));
    return raw;
}

void Resources::forgetOtherScenes(std::string_view keep) {
    auto& cache = jsonCache();
    for (auto it = cache.begin(); it != cache.end();) {
        const std::string& path = it->first;
        // rfind() from position 0 is a prefix test. Entries for scenes that failed to load go as
        // well, so those files are tried again next time.
        if (path.rfind("Scenes/", 0) == 0 && path != keep && path != "Scenes/build")
            it = cache.erase(it);
        else
            ++it;
    }
}
void Resources::clearCache() {
    jsonCache().clear();
    spriteCache().clear();
    audioCache().clear();
}

// Adding a name a second time replaces its factory.
void ComponentRegistry::add(std::string name, Factory f) { factories()[std::move(name)] = std::move(f); }
std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) {
    auto& f = factories();
    auto it = f.find(name);
    if (it == f.end()) return nullptr;
    return it->second();
}
bool ComponentRegistry::has(std::string_view name) { return factories().find(name) != factories().end(); }

namespace field {
// A number outside what the field can hold is not narrowed into it: the field keeps its value.
void get(const nlohmann::json& j, const char* key, float& v) {
    // find() also gives end() when j is not an object, so such a j leaves the value alone.
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return;
    const double d = it->get<double>();
    // The range is tested before the cast, since converting a double beyond float's range is
    // undefined: 1e39 is finite but above FLT_MAX, so the field keeps its value.
    if (std::isfinite(d) && std::fabs(d) <= FLT_MAX) v = static_cast<float>(d);
    else logWarning(std::string("content field \"") + key + "\" holds " + it->dump() + ", not a usable number; kept its default");
}
void get(const nlohmann::json& j, const char* key, int& v) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return;
    // Unsigned values are compared as unsigned, because 18446744073709551615 read as long long
    // would become -1 and seem to fit. A number written as 2.0 is no integer to the library and
    // was already passed over, without a log line.
    const bool fits = it->is_number_unsigned() ? it->get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX)
                                               : it->get<long long>() >= INT_MIN && it->get<long long>() <= INT_MAX;
    if (fits) v = static_cast<int>(it->get<long long>());
    else logWarning(std::string("content field \"") + key + "\" holds " + it->dump() + ", out of range; kept its default");
}
void get(const nlohmann::json& j, const char* key, bool& v) {
    if (auto it = j.find(key); it != j.end() && it->is_boolean()) v = it->get<bool>();
}
void get(const nlohmann::json& j, const char* key, std::string& v) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) v = it->get<std::string>();
}
namespace {
template <int N, class V>
void getVec(const nlohmann::json& j, const char* key, V& v) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != N) return;
    // Filled on the side and copied at the end, so a bad third number cannot leave v half changed.
    V out;
    for (int i = 0; i < N; ++i) {
        if (!(*it)[i].is_number()) return;
        const double d = (*it)[i].template get<double>();
        if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return;
        out[i] = static_cast<float>(d);
    }
    v = out;
}
}  // namespace
void get(const nlohmann::json& j, const char* key, vec2& v) { getVec<2>(j, key, v); }
void get(const nlohmann::json& j, const char* key, vec3& v) { getVec<3>(j, key, v); }
void get(const nlohmann::json& j, const char* key, glm::vec4& v) { getVec<4>(j, key, v); }
void get(const nlohmann::json& j, const char* key, const Sprite*& v) {
    // An empty text leaves the pointer as it was, whereas a path whose picture is missing sets it
    // to null.
    if (auto it = j.find(key); it != j.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
        v = Resources::loadSprite(it->get_ref<const std::string&>());
}
void get(const nlohmann::json& j, const char* key, const AudioClip*& v) {
    if (auto it = j.find(key); it != j.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
        v = Resources::loadAudio(it->get_ref<const std::string&>());
}
}  // namespace field

}  // namespace tv
