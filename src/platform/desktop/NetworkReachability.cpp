/*
 * Answers from a short cache or by asking the system anew. NetworkManager's state decides when it
 * can be had; otherwise the running interfaces are collected and matched against the kernel's
 * route tables. No packet is sent to test the connection. The call runs on the caller's thread and
 * may wait for the D-Bus reply, which the cache makes less frequent.
 */
#include "platform/desktop/NetworkReachability.h"

#include <gio/gio.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace tv::desktop {
namespace {

// A file that cannot be opened gives an empty string, so a system without IPv6 simply has no IPv6
// routes.
std::string slurp(const char* path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

double monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// NetworkManager's NMState: 60 connected (site), 70 connected (global). -1 when it does not answer.
int networkManagerState() {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
    if (!bus) {
        if (error) g_error_free(error);
        return -1;
    }
    // NO_AUTO_START keeps the question from launching NetworkManager where it is not running. The
    // reply is waited for at most 500 ms.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.NetworkManager", "/org/freedesktop/NetworkManager", "org.freedesktop.DBus.Properties", "Get",
        g_variant_new("(ss)", "org.freedesktop.NetworkManager", "State"), G_VARIANT_TYPE("(v)"),
        G_DBUS_CALL_FLAGS_NO_AUTO_START, 500, nullptr, &error);
    g_object_unref(bus);
    if (!reply) {
        if (error) g_error_free(error);
        return -1;
    }
    GVariant* inner = nullptr;
    g_variant_get(reply, "(v)", &inner);
    int state = -1;
    // The type is checked before reading, since g_variant_get_uint32 is valid for that type alone;
    // another type leaves -1 and the interface rule decides.
    if (inner && g_variant_is_of_type(inner, G_VARIANT_TYPE_UINT32)) state = static_cast<int>(g_variant_get_uint32(inner));
    if (inner) g_variant_unref(inner);
    g_variant_unref(reply);
    return state;
}

}  // namespace

bool NetworkReachability::defaultRouteUp(std::string_view ipv4Routes, std::string_view ipv6Routes,
                                         const std::set<std::string>& upInterfaces) {
    auto usable = [&](const std::string& iface) { return iface != "lo" && upInterfaces.count(iface) > 0; };
    // /proc/net/route: Iface Destination Gateway Flags ... Mask ..., hexadecimal; a header line first.
    std::istringstream v4{std::string(ipv4Routes)};
    std::string line;
    // Drops the header line; the IPv6 table has none, so its loop starts with the first line.
    std::getline(v4, line);
    while (std::getline(v4, line)) {
        std::istringstream f(line);
        std::string iface, dest, gateway, flags, refcnt, use, metric, mask;
        if (!(f >> iface >> dest >> gateway >> flags >> refcnt >> use >> metric >> mask)) continue;
        unsigned long fl = std::strtoul(flags.c_str(), nullptr, 16);
        if (dest == "00000000" && mask == "00000000" && (fl & 0x1 /* RTF_UP */) && usable(iface)) return true;
    }
    // /proc/net/ipv6_route: dest destlen src srclen nexthop metric refcnt use flags iface; no header.
    std::istringstream v6{std::string(ipv6Routes)};
    while (std::getline(v6, line)) {
        std::istringstream f(line);
        std::string dest, destLen, src, srcLen, nextHop, metric, refcnt, use, flags, iface;
        if (!(f >> dest >> destLen >> src >> srcLen >> nextHop >> metric >> refcnt >> use >> flags >> iface)) continue;
        unsigned long fl = std::strtoul(flags.c_str(), nullptr, 16);
        const bool rejected = fl & 0x0200;  // RTF_REJECT: the kernel's "unreachable" placeholder
        if (dest == std::string(32, '0') && destLen == "00" && (fl & 0x1) && !rejected && usable(iface)) return true;
    }
    return false;
}

bool NetworkReachability::reachable() {
    const double now = monotonicSeconds();
    // With cacheSeconds at 2, an answer asked for at 100.0 serves calls until just before 102.0.
    // askedAt_ starts far in the past, so the first call does ask.
    if (now - askedAt_ < cacheSeconds) return last_;
    askedAt_ = now;
    last_ = ask();
    return last_;
}

bool NetworkReachability::ask() {
    if (const int state = networkManagerState(); state >= 0) {
        source_ = "NetworkManager";
        // An answer below 60, such as 50 for a local connection, is final: the route tables are
        // not consulted after it.
        return state >= 60;
    }
    source_ = "interfaces";
    // getifaddrs lists an interface once per address, and the set merges these. If it fails, the
    // set stays empty and the result is false.
    std::set<std::string> up;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) == 0) {
        for (ifaddrs* a = list; a; a = a->ifa_next)
            if (a->ifa_name && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK))
                up.insert(a->ifa_name);
        freeifaddrs(list);
    }
    return defaultRouteUp(slurp("/proc/net/route"), slurp("/proc/net/ipv6_route"), up);
}

}  // namespace tv::desktop
