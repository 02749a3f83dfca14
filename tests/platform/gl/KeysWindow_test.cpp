// Level 2 driven in a real window with the keyboard alone: the autopilot's key presses go into SDL's event
// queue as a keyboard's would, paced like a person's hands (presses of 120 ms or more, 150 ms between
// presses of one key, at most five key changes a second), and the car parks. Skipped where there is no display.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

TEST(GameWindow, TheKeyboardAloneParksLevelTwoThroughTheWindowsEventQueue) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    std::string tmpl = (fs::temp_directory_path() / "tovrel-keys-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    const fs::path route = fs::path(TOVREL_SOURCE_DIR) / "tools/levels/routes/P1_2.json";
    std::ofstream(dir / "keys.story") << "level 1 2\n"
                                         "mark\n"
                                         "drive " << route.string() << " keys 90\n"
                                         "expect screen LevelUpScreen\n"
                                         "expect called \"LevelCompleted=P1_2\"\n"
                                         "expect not-called \"LevelCrashed\"\n";
    // The keyboard goes to the window in front: on a display shared with other windows opening and
    // closing, one of them can take the focus mid-drive, and losing the focus lets go of every key (as it
    // must for a player). The game gets a display of its own where there is one to be had.
    const bool ownDisplay = std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
    const std::string display = ownDisplay ? "xvfb-run -a -s '-screen 0 800x600x24' " : "";
    const std::string cmd = "SDL_AUDIODRIVER=dummy " + display + std::string(TOVREL_BINARY) + " --size 640x360 --data-dir " +
                            (dir / "data").string() + " --script " + (dir / "keys.story").string() + " > " +
                            (dir / "log.txt").string() + " 2>&1";
    const int code = std::system(cmd.c_str());
    std::ifstream f(dir / "log.txt");
    const std::string log{std::istreambuf_iterator<char>(f), {}};
    EXPECT_EQ(WEXITSTATUS(code), 0) << log;
    fs::remove_all(dir);
}
