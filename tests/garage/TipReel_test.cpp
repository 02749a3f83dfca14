// The tip reel as the rewarded video, played headless through the automation with the reel in place of
// the scripted answers: how each way of ending it reaches the two features that use it (the garage's
// video car and the game-over screen's level skip), and a desktop with the reel switched off.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/Automation.h"

namespace fs = std::filesystem;

namespace {

struct Played {
    int code;
    std::string out;
};

Played play(const std::string& script, Game::Videos videos) {
    const fs::path dir = fs::temp_directory_path() / ("tovrel-reel-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Automation::Options o;
    o.dataDir = dir;
    o.videos = videos;
    Automation a(std::move(o));
    std::istringstream in(script);
    std::ostringstream out, err;
    const int code = a.run(in, out, err);
    fs::remove_all(dir);
    return {code, out.str() + err.str()};
}

// In the garage on the video car, with two videos to go.
const char* kOnTheVideoCar =
    "tap MainMenuCanvas/GarageBtn\nwait 0.5\ntap Garage/NextBtn\ntap Garage/NextBtn\ntap Garage/NextBtn\n"
    "expect text Garage/Cost/Text \"(x2)\"\n";

// On the game-over screen of level 4, failed three times before: the skip is offered.
const char* kSkipOffered =
    "store-set JSON_DATA string \"{\\\"packData\\\": [{\\\"levelData\\\": [{\\\"levelstatus\\\":3},"
    "{\\\"levelstatus\\\":3},{\\\"levelstatus\\\":3},{\\\"levelstatus\\\":1,\\\"retrycount\\\":3}]}]}\"\n"
    "restart\nlevel 1 4\nkeydown Up\nwait 6\nkeyup Up\nexpect screen GameOverScreen\n";

struct Case {
    const char* name;
    const char* setUp;
    const char* script;  // what the player does, and what must hold afterwards
    Game::Videos videos = Game::Videos::TipReel;
};

const Case kCases[] = {
    {"closed early with its button: no video counted", kOnTheVideoCar,
     "tap Garage/Price\nwait 5\nexpect active RewardedVideoCanvas yes\ntap RewardedVideoCanvas/CloseBtn\n"
     "expect active RewardedVideoCanvas no\nwait 1\nexpect record /watchVideoRemaining 2\n"
     "expect text Garage/Cost/Text \"(x2)\"\nexpect store JSON_DATA absent\n"},
    {"closed with the back key: no video counted, and the garage stays", kOnTheVideoCar,
     "tap Garage/Price\nwait 5\nkey back\nwait 0.5\nexpect active RewardedVideoCanvas no\n"
     "expect screen VehicleSelectionScreen\nexpect active Garage yes\nexpect record /watchVideoRemaining 2\n"},
    {"watched to the end twice: the second earns the car", kOnTheVideoCar,
     "tap Garage/Price\nwait 11.9\nexpect record /watchVideoRemaining 2\nwait 0.2\n"
     "expect active RewardedVideoCanvas no\nexpect record /watchVideoRemaining 1\nexpect text Garage/Cost/Text \"(x1)\"\n"
     "tap Garage/Price\nwait 12.2\nexpect record /carOwnedList [0,3]\nexpect record /currCarID 4\n"
     "expect stored /currCarID 4\nexpect text Garage/Cost/Status \"SELECTED\"\n"},
    {"the level skip, watched to the end: the next level loads", kSkipOffered,
     "tap GameOverCanvas/CrashedMenu/SkipButton\nwait 6\nexpect active RewardedVideoCanvas yes\n"
     "expect screen GameOverScreen\nwait 6.5\nexpect active RewardedVideoCanvas no\nexpect screen GameScreen\n"
     "expect record /packData/0/levelData/3/levelstatus 2\n"},
    {"the level skip, closed with the back key: the game-over screen stays", kSkipOffered,
     "tap GameOverCanvas/CrashedMenu/SkipButton\nwait 3\nkey back\nwait 0.5\nexpect active RewardedVideoCanvas no\n"
     "expect screen GameOverScreen\nexpect active GameOverCanvas yes\nexpect record /packData/0/levelData/3/levelstatus 1\n"},
    {"no reel on this desktop: no skip offered", kSkipOffered,
     "expect interactable GameOverCanvas/CrashedMenu/SkipButton no\n", Game::Videos::None},
    {"no reel on this desktop: the video car's button does nothing", kOnTheVideoCar,
     "tap Garage/Price\nwait 1\nexpect active RewardedVideoCanvas no\nexpect record /watchVideoRemaining 2\n"
     "expect text Garage/Price \"WATCH\"\n",
     Game::Videos::None},
};

TEST(TipReel, EachEndingReachesTheGarageAndTheLevelSkipAsARewardedVideoDoes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Played p = play(std::string(c.setUp) + c.script, c.videos);
        EXPECT_EQ(p.code, 0) << p.out;
    }
}

}  // namespace
