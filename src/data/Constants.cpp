#include "data/Constants.h"

#include <cctype>

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) about `"P" + std::to_string(...)`.
std::string Constants::levelSceneName(int pack, int level) {
    std::string name = "P";
    name += std::to_string(pack);
    name += '_';
    name += std::to_string(level);
    return name;
}

#ifndef TOVREL_STORE_URL
#define TOVREL_STORE_URL "https://tovrel.org"
#endif
#ifndef TOVREL_SHARE_URL
#define TOVREL_SHARE_URL "https://www.facebook.com/tovrelgame"
#endif

const std::string_view Constants::storeURL = TOVREL_STORE_URL;
const std::string_view Constants::shareURL = TOVREL_SHARE_URL;

std::string Constants::storePageURL() { return storePageFor(storeURL); }

std::string Constants::storePageFor(std::string_view setting) {
    std::string_view host = setting;
    while (!host.empty() && host.back() == '/') host.remove_suffix(1);
    if (host != storeHost) return std::string(setting);
    std::string url(storeHost);
    url += "/store/apps/details?id=";
    url += packageName;
    return url;
}

std::string Constants::shareLinkFor(std::string_view page) {
    std::string url(shareHost);
    url += "/dialog/feed?app_id=";
    url += fb_APPID;
    url += "&link=";
    // Characters that would end or change the query value are escaped; an address's own ':' and '/'
    // may stand in a query as they are.
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const char c : page) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = std::isalnum(u) || std::string_view("-._~:/").find(c) != std::string_view::npos;
        if (plain) {
            url += c;
        } else {
            url += '%';
            url += hex[u >> 4];
            url += hex[u & 15];
        }
    }
    return url;
}

