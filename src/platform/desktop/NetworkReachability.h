#pragma once
// Whether the internet is reachable, as the desktop knows it: NetworkManager's state over the system
// D-Bus when NetworkManager runs (connected with a default route, "site" or "global"), otherwise
// whether a network interface other than loopback is up and carries a default route.
#include <set>
#include <string>
#include <string_view>

namespace tv::desktop {

class NetworkReachability {
public:
    // The answer, asked afresh at most every `cacheSeconds` (the callers ask on a level's end, a tap).
    bool reachable();
    // Where the last answer came from: "NetworkManager" or "interfaces".
    const std::string& source() const { return source_; }

    // The interface rule on the text of /proc/net/route and /proc/net/ipv6_route and the names of the
    // interfaces that are up and running: true when a default route leaves through one of them.
    static bool defaultRouteUp(std::string_view ipv4Routes, std::string_view ipv6Routes,
                               const std::set<std::string>& upInterfaces);

    double cacheSeconds = 2.0;

private:
    bool ask();
    std::string source_;
    double askedAt_ = -1e9;
    bool last_ = false;
};

}  // namespace tv::desktop
