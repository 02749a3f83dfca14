#pragma once
// Remote settings on a desktop: integers by key from a settings.json, either the one at the cloud
// location (when signed in) or $XDG_CONFIG_HOME/tovrel/settings.json, else each key's default.
// {"EXITMETHOD": 1} is a typical file. Values that are not whole numbers in int range are refused
// with a warning and read as absent.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tv::desktop {

class RemoteSettings {
public:
    // Replaces the settings by those of `text`; false (and nothing kept) when it is not a JSON object.
    bool load(std::string_view text, std::vector<std::string>* warnings);
    void clear() { values_.clear(); }
    int getInt(const std::string& key, int fallback) const;
    bool has(const std::string& key) const { return values_.count(key) > 0; }

    // $XDG_CONFIG_HOME/tovrel/settings.json (an absolute XDG_CONFIG_HOME), else ~/.config/tovrel/settings.json.
    static std::filesystem::path localFile();

private:
    std::map<std::string, int> values_;
};

}  // namespace tv::desktop
