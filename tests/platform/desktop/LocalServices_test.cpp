// The desktop's local services: analytics lines in the data folder, remote settings from settings.json,
// network reachability from the routing table, and passwords kept out of files and logs.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TestProcess.h"
#include "platform/Log.h"
#include "platform/desktop/AnalyticsLog.h"
#include "platform/desktop/NetworkReachability.h"
#include "platform/desktop/RemoteSettings.h"
#include "platform/desktop/SecretStore.h"

namespace {

// Gives an empty list both for a missing file and for an empty one, which is why the rotation test
// asserts that its lists are not empty before using front and back.
std::vector<std::string> linesOf(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(AnalyticsLog, EventsAreJsonLinesRotatedIntoAtMostTwoFiles) {
    tvtest::TempDir dir;
    // The limit of 1000 bytes is small enough that forty events of roughly ninety characters
    // overflow it several times, so the log must also drop old files, not just rename one.
    tv::desktop::AnalyticsLog log(dir.path(), 1000);
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(log.write("LevelPlayerStats", {{"LevelCompleted", "P1_" + std::to_string(i)}}, 1766577600 + i));

    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) files.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"analytics.1.jsonl", "analytics.jsonl"}));
    EXPECT_LE(std::filesystem::file_size(log.current()), 1000u);
    EXPECT_LE(std::filesystem::file_size(log.previous()), 1000u);

    const auto older = linesOf(log.previous()), newer = linesOf(log.current());
    ASSERT_FALSE(newer.empty());
    ASSERT_FALSE(older.empty());
    const auto last = nlohmann::json::parse(newer.back());
    EXPECT_EQ(last["event"], "LevelPlayerStats");
    EXPECT_EQ(last["params"]["LevelCompleted"], "P1_39");
    // The last event is number 39 and was written 39 seconds after the first, which is where the
    // :39 comes from.
    EXPECT_EQ(last["time"], "2025-12-24T12:00:39Z");
    // The two files are the latest events in order, with no line lost at the seam.
    const int firstNewer = std::stoi(nlohmann::json::parse(newer.front())["params"]["LevelCompleted"].get<std::string>().substr(3));
    // Cutting three characters from "P1_39" leaves "39". If the older file ends with event k, the
    // newer one must begin with k + 1: a gap would mean a lost line, an equal number a doubled
    // one.
    const int lastOlder = std::stoi(nlohmann::json::parse(older.back())["params"]["LevelCompleted"].get<std::string>().substr(3));
    EXPECT_EQ(lastOlder + 1, firstNewer);

    log.setEnabled(false);
    EXPECT_FALSE(log.write("RateItAlert", {{"StarCount", "3"}}, 0));
    // Compared with the lines read before the switch, so a write that returned false but still
    // touched the file would be caught.
    EXPECT_EQ(linesOf(log.current()), newer);
}

TEST(RemoteSettings, WholeNumbersAreTakenAndEverythingElseKeepsItsDefault) {
    // The default 7 is a value none of the texts contains, so a result of 7 can only be the
    // fallback.
    struct Case {
        const char* text;
        int expected;  // EXITMETHOD with default 7
        bool warned;
    };
    // 2.0 counts as whole and gives 2, but 1.5 has a fraction and 1e20 does not fit an int.
    // Strings and booleans are not converted. A missing key is normal and brings no warning,
    // whereas a text that is an array or no JSON at all does.
    for (const Case& c : {Case{R"({"EXITMETHOD": 1})", 1, false}, Case{R"({"EXITMETHOD": 2.0})", 2, false},
                          Case{R"({"EXITMETHOD": 1.5})", 7, true}, Case{R"({"EXITMETHOD": "1"})", 7, true},
                          Case{R"({"EXITMETHOD": true})", 7, true}, Case{R"({"EXITMETHOD": 1e20})", 7, true},
                          Case{R"({"OTHER": 3})", 7, false}, Case{"[1]", 7, true}, Case{"not json", 7, true}}) {
        SCOPED_TRACE(c.text);
        tv::desktop::RemoteSettings s;
        std::vector<std::string> warnings;
        s.load(c.text, &warnings);
        EXPECT_EQ(s.getInt("EXITMETHOD", 7), c.expected);
        EXPECT_EQ(!warnings.empty(), c.warned);
    }
}

// defaultRouteUp works on text, so the cases need no real network: first the IPv4 routing table,
// then the IPv6 one, then the names of the interfaces that are up.
TEST(NetworkReachability, ADefaultRouteThroughAnUpInterfaceCounts) {
    const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    // The first row is the default route, with destination and mask both zero; the second covers
    // just the local network. The lowest bit of the flags marks a route as up, and 0003 adds the
    // gateway bit.
    const std::string def = header + "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n" +
                            "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    const std::string lanOnly = header + "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    const std::string v6Default =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 "
        "00000400 00000001 00000000 00000003   wlan0\n";
    // Has the same all-zero destination and prefix as v6Default, but its flags 00200200 lack the
    // lowest bit that 00000003 has. It must not count even though lo is listed as up.
    const std::string v6Unreachable =
        "00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
        "ffffffff 00000001 00000000 00200200       lo\n";
    using NR = tv::desktop::NetworkReachability;
    EXPECT_TRUE(NR::defaultRouteUp(def, "", {"eth0"}));
    // The row itself still carries the up flag, so the list of interfaces has to be consulted as
    // well.
    EXPECT_FALSE(NR::defaultRouteUp(def, "", {"wlan0"})) << "the route's interface is down";
    EXPECT_FALSE(NR::defaultRouteUp(lanOnly, "", {"eth0"})) << "no default route";
    // The IPv4 table holds nothing but its header, so the answer comes from the IPv6 route alone.
    EXPECT_TRUE(NR::defaultRouteUp(header, v6Default, {"wlan0"}));
    EXPECT_FALSE(NR::defaultRouteUp(header, v6Unreachable, {"lo"}));
    EXPECT_FALSE(NR::defaultRouteUp("", "", {}));
}

TEST(SecretStore, WithoutAKeyringThePasswordStaysInMemoryAndOutOfTheLog) {
    tvtest::TempDir dir;
    // Starts before the store is built, so messages from its construction are captured too.
    tv::LogCapture log;
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // The value is copied before setenv can invalidate the pointer. Afterwards saved only tells
    // whether the variable was set, which keeps "unset" apart from "empty" when it is restored.
    const std::string keep = saved ? saved : "";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (dir.path() / "no-bus").string()).c_str(), 1);
    {
        // The address now names a socket that nobody created, so no bus can be reached. The inner
        // scope ends the store before the real address comes back.
        tv::desktop::SecretStore store;
        // False says the password did not reach a keyring, not that it is lost: the lookup below
        // still finds it in memory.
        EXPECT_FALSE(store.store("https://dav.example.org/tovrel anna", "correct horse battery"));
        EXPECT_FALSE(store.usesKeyring());
        EXPECT_EQ(store.lookup("https://dav.example.org/tovrel anna"), "correct horse battery");
        // The account is part of the key, so another name at the same place finds nothing.
        EXPECT_EQ(store.lookup("https://dav.example.org/tovrel ben"), std::nullopt);
        store.forget("https://dav.example.org/tovrel anna");
        EXPECT_EQ(store.lookup("https://dav.example.org/tovrel anna"), std::nullopt);
    }
    if (saved) ::setenv("DBUS_SESSION_BUS_ADDRESS", keep.c_str(), 1);
    else ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_TRUE(log.contains("kept for this session only"));
    // One word of the password is searched for, so a log line with only part of it fails as well.
    for (const std::string& l : log.lines) EXPECT_EQ(l.find("horse"), std::string::npos) << l;
}

}  // namespace
