/*
 * Turns JSON text into a map of whole numbers that getInt reads, with the caller's fallback for a
 * key that is absent or was refused.
 */
#include "platform/desktop/RemoteSettings.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace tv::desktop {

bool RemoteSettings::load(std::string_view text, std::vector<std::string>* warnings) {
    auto warn = [&](std::string w) {
        if (warnings) warnings->push_back(std::move(w));
    };
    // The last argument turns exceptions off, so bad text gives a discarded value. Values loaded
    // earlier are then cleared, not kept.
    const nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        warn("settings.json is not a JSON object; remote settings keep their defaults");
        values_.clear();
        return false;
    }
    std::map<std::string, int> next;
    for (const auto& [key, v] : j.items()) {
        bool whole = v.is_number_integer() || v.is_number_unsigned();
        double d = 0;
        if (v.is_number()) d = v.get<double>();
        // A float counts when it has no fraction: 3.0 is stored as 3, 2.5 is refused. The range
        // test below refuses 3000000000 before the cast to int could overflow.
        if (v.is_number_float()) whole = std::isfinite(d) && std::floor(d) == d;
        if (!whole || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
            warn("settings.json: \"" + key.substr(0, 40) + "\" is not a whole number; its default holds");
            continue;
        }
        next[key] = static_cast<int>(d);
    }
    // The new map replaces the old one whole, so keys missing from the new text fall back again.
    values_ = std::move(next);
    return true;
}

int RemoteSettings::getInt(const std::string& key, int fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

std::filesystem::path RemoteSettings::localFile() {
    // An empty or relative XDG_CONFIG_HOME is ignored. With HOME at /home/p the result is
    // /home/p/.config/tovrel/settings.json; without HOME it is relative to the working directory.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x && std::filesystem::path(x).is_absolute())
        return std::filesystem::path(x) / "tovrel" / "settings.json";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".config" / "tovrel" / "settings.json";
}

}  // namespace tv::desktop
