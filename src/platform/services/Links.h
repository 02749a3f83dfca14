#pragma once
// Links: opens a web address outside the game (the store page, the share
// dialog), in the system's browser or the app that handles it.
#include <string_view>

namespace tv {

class Links {
public:
    virtual ~Links() = default;
    virtual void openUrl(std::string_view url) = 0;
};

}  // namespace tv
