#pragma once
// RemoteSettings: values the game's makers can change without a new build
// (for example how the exit button leaves). Read as ints by key; a key the
// service does not know, or a service out of reach, gives the default.
#include <string_view>

namespace tv {

class RemoteSettings {
public:
    virtual ~RemoteSettings() = default;
    virtual int getInt(std::string_view key, int defaultValue) = 0;
};

}  // namespace tv
