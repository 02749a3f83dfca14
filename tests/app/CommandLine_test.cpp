// The program's options from the outside: a bad number, size, script or data directory is refused at
// start with exit code 2 and a sentence saying what was wrong, never taken in part or silently ignored.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "RunGame.h"

namespace fs = std::filesystem;

namespace {

using tvtest::Result;

Result run(const std::string& args, const std::string& env = "") {
    return tvtest::runGame(args + " < /dev/null", env);
}

}  // namespace

TEST(CommandLine, BadValuesAreRefusedWithTheAllowedRange) {
    std::string tmpl = (fs::temp_directory_path() / "tovrel-cli-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(tmpl.data()));
    const fs::path tmp = tmpl;
    const fs::path file = tmp / "a-file";
    std::ofstream(file) << "x";
    struct Case {
        std::string args;
        const char* says;
    };
    const Case cases[] = {
        {"--frames -1", "\"-1\" is out of range (allowed: 1 to 324000)"},
        {"--frames abc", "\"abc\" is not a whole number (allowed: 1 to 324000)"},
        {"--frames 12x", "\"12x\" is not a whole number"},
        {"--frames=abc", "\"abc\" is not a whole number (allowed: 1 to 324000)"},
        {"--frames=", "\"\" is not a whole number"},
        {"--headless=yes --script -", "--headless takes no value"},
        {"--frames 2000000000", "out of range"},
        {"--frames 99999999999999999999999", "out of range"},
        {"--size 1280x720junk", "\"720junk\" is not a whole number (allowed: 64 to 16384)"},
        {"--size 1280", "is not WxH"},
        {"--size 10x10", "\"10\" is out of range (allowed: 64 to 16384)"},
        {"--size=10x10", "\"10\" is out of range (allowed: 64 to 16384)"},
        {"--size x720", "is not a whole number"},
        {"--headless --script " + tmp.string(), "is not a file"},
        {"--headless --script " + (tmp / "missing").string(), "is not a file"},
        {"--data-dir " + file.string() + " --headless --script -", "is not a directory"},
        {"--data-dir /proc --headless --script -", "cannot write in /proc"},
        {"--data-dir=/proc --headless --script=-", "cannot write in /proc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = run(c.args);
        EXPECT_EQ(r.code, 2) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
    // A game that cannot find its assets says where it looked instead of running on without them.
    const Result noAssets = run("--headless --script -", "TOVREL_ASSETS=" + tmp.string());
    EXPECT_EQ(noAssets.code, 2) << noAssets.out;
    EXPECT_NE(noAssets.out.find("the game's assets are not in " + tmp.string()), std::string::npos) << noAssets.out;
    // Good values still run; a folder that exists keeps its mode, a new one is private.
    const fs::path shared = tmp / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms(0755), fs::perm_options::replace);
    EXPECT_EQ(run("--data-dir " + shared.string() + " --headless --script -").code, 0);
    EXPECT_EQ(fs::status(shared).permissions(), fs::perms(0755));
    EXPECT_EQ(run("--data-dir " + (tmp / "fresh").string() + " --headless --script -").code, 0);
    EXPECT_EQ(fs::status(tmp / "fresh").permissions(), fs::perms(0700));
    fs::remove_all(tmp);
}

// How much is logged: TOVREL_LOG names the level, --verbose and --quiet on the command line win over it,
// and a level that is none of the four is said and passed over. The graphics mode chosen at the first
// start is a debugging line.
TEST(CommandLine, LogLevelFollowsTheEnvironmentAndTheCommandLine) {
    struct Case {
        const char* env;
        const char* args;
        bool debugShown;
        const char* says;
    };
    const Case cases[] = {
        {"", "", false, ""},
        {"", "--verbose", true, ""},
        {"TOVREL_LOG=debug", "", true, ""},
        {"TOVREL_LOG=debug", "--quiet", false, ""},
        {"TOVREL_LOG=error", "--verbose", true, ""},
        {"TOVREL_LOG=warning", "", false, ""},
        {"TOVREL_LOG=loud", "", false, "TOVREL_LOG=loud is not one of debug, info, warning, error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.env) + " " + c.args);
        const Result r = tvtest::runGame(std::string("--headless --script - ") + c.args + " < /dev/null", c.env);
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_EQ(r.out.find("[debug] High Mode Set") != std::string::npos, c.debugShown) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
}
