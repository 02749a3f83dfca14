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
    const std::string cmd = "SDL_AUDIODRIVER=dummy " + std::string(TOVREL_BINARY) + " --size 640x360 --data-dir " +
                            (dir / "data").string() + " --script " + (dir / "keys.story").string() + " > " +
                            (dir / "log.txt").string() + " 2>&1";
    const int code = std::system(cmd.c_str());
    std::ifstream f(dir / "log.txt");
    const std::string log{std::istreambuf_iterator<char>(f), {}};
    EXPECT_EQ(WEXITSTATUS(code), 0) << log;
    fs::remove_all(dir);
}
