// The tip reel in a real window, where it is the rewarded video: in the garage one reel is closed early
// (no reward) and the next watched to the end (one video counted). The window is small, so that the
// software renderer keeps up on a shared machine (at 640x360, with the machine loaded far beyond its
// cores, Mesa's llvmpipe was seen to hold a single frame for over a minute); the pictures are kept for a
// look with TOVREL_KEEP_SCREENSHOTS=1. Skipped where there is no display.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ReelRun {
    int width, height;
    fs::path dir;
    FILE* pipe = nullptr;
    int code = -1;
    std::string log() const {
        std::ifstream f(dir / "log.txt");
        return {std::istreambuf_iterator<char>(f), {}};
    }
};

std::string script(const fs::path& dir) {
    const std::string shot = (dir / "reel_garage.png").string(), skip = (dir / "after_reel.png").string();
    return
        "tap MainMenuCanvas/GarageBtn\n"
        "wait 0.5\n"
        "tap Garage/NextBtn\ntap Garage/NextBtn\ntap Garage/NextBtn\n"
        "expect text Garage/Price \"WATCH\"\n"
        "tap Garage/Price\n"
        "wait 2\n"
        "expect active RewardedVideoCanvas yes\n"
        "screenshot " + shot + "\n"
        // Closed early: nothing counted.
        "tap RewardedVideoCanvas/CloseBtn\n"
        "wait 0.5\n"
        "expect active RewardedVideoCanvas no\n"
        "expect record /watchVideoRemaining 2\n"
        "expect text Garage/Cost/Text \"(x2)\"\n"
        // Watched to the end: it is still playing just before its 12 s are up, and counts once they are.
        "tap Garage/Price\n"
        "wait 11.5\n"
        "expect active RewardedVideoCanvas yes\n"
        "expect record /watchVideoRemaining 2\n"
        "wait 1\n"
        "expect active RewardedVideoCanvas no\n"
        "expect record /watchVideoRemaining 1\n"
        "expect stored /watchVideoRemaining 1\n"
        "expect text Garage/Cost/Text \"(x1)\"\n"
        "screenshot " + skip + "\n";
}

TEST(GameWindow, TipReelClosedEarlyCountsNothingAndWatchedToTheEndEarnsTheReward) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const bool keep = std::getenv("TOVREL_KEEP_SCREENSHOTS") != nullptr;
    std::vector<ReelRun> runs{{320, 180, {}}};
    for (ReelRun& r : runs) {
        std::string tmpl = (fs::temp_directory_path() / "tovrel-reel-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        r.dir = tmpl;
        std::ofstream(r.dir / "reel.story") << script(r.dir);
        const std::string size = std::to_string(r.width) + "x" + std::to_string(r.height);
        const std::string cmd = "SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 " + std::string(TOVREL_BINARY) + " --size " + size +
                                " --data-dir " + (r.dir / "data").string() + " --script " +
                                (r.dir / "reel.story").string() + " > " + (r.dir / "log.txt").string() + " 2>&1";
        r.pipe = popen(cmd.c_str(), "r");
        ASSERT_NE(r.pipe, nullptr);
    }
    for (ReelRun& r : runs) r.code = WEXITSTATUS(pclose(r.pipe));
    for (const ReelRun& r : runs) {
        SCOPED_TRACE(std::to_string(r.width) + "x" + std::to_string(r.height) + " in " + r.dir.string());
        EXPECT_EQ(r.code, 0) << r.log();
        EXPECT_TRUE(fs::exists(r.dir / "reel_garage.png"));
        EXPECT_TRUE(fs::exists(r.dir / "after_reel.png"));
        if (!keep && r.code == 0) fs::remove_all(r.dir);
    }
}

}  // namespace
