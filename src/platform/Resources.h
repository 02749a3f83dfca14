#pragma once
// Content by resource path: "Objects/MenuCam" is assets/Objects/MenuCam.json,
// "Images/UI/StarColor" is assets/Images/UI/StarColor.png, "Audio/ButtonClick"
// is assets/Audio/ButtonClick.wav (or .ogg).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Component.h"

namespace tv {

// A picture by resource path; the renderer loads the pixels on first use.
struct Sprite {
    std::string path;  // resource path, e.g. "Images/UI/StarColor"
    std::filesystem::path file;
};

// A sound by resource path; the audio device loads the samples on first use.
struct AudioClip {
    std::string path;
    std::string name;  // file name without extension ("ButtonClick")
    std::filesystem::path file;
};

class Resources {
public:
    // The largest template or scene file the game reads (the biggest level is well under a megabyte); a
    // bigger one is refused as damaged.
    static constexpr std::size_t kMaxContentBytes = std::size_t(8) << 20;

    static void setRoot(std::filesystem::path root);
    // The assets folder: $TOVREL_ASSETS, else the installed game's, else the source tree's.
    static const std::filesystem::path& root();
    // Where the translations' catalogues are (LANG/LC_MESSAGES/tovrel.mo).
    static std::filesystem::path localeDir();
    // Whether `folder` holds the game's assets (its scene list).
    static bool looksLikeAssets(const std::filesystem::path& folder);

    // The parsed template or scene file; null (logged) if missing, too big or not valid JSON. A scene's is
    // kept until forgetOtherScenes() (the world calls it once a scene is built): do not hold on to
    // it longer.
    static const nlohmann::json* loadJson(std::string_view resourcePath);
    // Resource paths of the templates directly in a folder, sorted by name.
    static std::vector<std::string> listTemplates(std::string_view folder);
    // Cached; null if no such picture or sound exists.
    static const Sprite* loadSprite(std::string_view resourcePath);
    static const AudioClip* loadAudio(std::string_view resourcePath);
    static void clearCache();
    // Lets go of the parsed scene files but `keep` ("Scenes/NAME") and the scene list: a level's tree
    // is large, and only the scene in play is likely to be built again (a retry). Templates stay:
    // every level is built from the same few.
    static void forgetOtherScenes(std::string_view keep);
};

// Component types by name, for templates.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void add(std::string name, Factory f);
    template <class T>
    static void add() {
        add(std::string(T::kTypeName), [] { return std::make_unique<T>(); });
    }
    static std::unique_ptr<Component> create(std::string_view name);
    static bool has(std::string_view name);
};

// Reading template fields: missing or mistyped keys leave the value as it was.
namespace field {
void get(const nlohmann::json& j, const char* key, float& v);
void get(const nlohmann::json& j, const char* key, int& v);
void get(const nlohmann::json& j, const char* key, bool& v);
void get(const nlohmann::json& j, const char* key, std::string& v);
void get(const nlohmann::json& j, const char* key, vec2& v);
void get(const nlohmann::json& j, const char* key, vec3& v);
void get(const nlohmann::json& j, const char* key, glm::vec4& v);
// A resource path: the picture or sound it names (a missing one reads as null).
void get(const nlohmann::json& j, const char* key, const Sprite*& v);
void get(const nlohmann::json& j, const char* key, const AudioClip*& v);
}  // namespace field

}  // namespace tv
