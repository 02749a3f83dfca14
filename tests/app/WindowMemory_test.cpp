// The window's size and mode kept between runs: what a file holds is opened again, and a file that
// holds no whole window (damaged, hand-edited, of a size the game refuses) is passed over, never half
// taken.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/WindowMemory.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

TEST(WindowMemory, KeptWindowComesBackAndBadFilesArePassedOver) {
    const fs::path file = fs::path(::testing::TempDir()) / ("tovrel-window-" + std::to_string(::getpid()) + ".json");
    fs::remove(file);
    EXPECT_FALSE(readRememberedWindow(file)) << "no file yet";

    ASSERT_TRUE(rememberWindow(file, {1600, 900, true}));
    auto w = readRememberedWindow(file);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->width, 1600);
    EXPECT_EQ(w->height, 900);
    EXPECT_TRUE(w->fullscreen);

    struct Case {
        const char* text;
        bool read;
    };
    const Case cases[] = {
        {R"({"width": 720, "height": 1280})", true},  // written by hand: windowed
        {R"({"width": 64, "height": 16384, "fullscreen": false})", true},
        {R"({"width": 63, "height": 720})", false},
        {R"({"width": 1280, "height": 99999999999})", false},
        {R"({"width": 1280.5, "height": 720})", false},
        {R"({"width": "1280", "height": 720})", false},
        {R"({"width": 1280})", false},
        {R"({"width": 1280, "height": 720, "fullscreen": "yes"})", false},
        {R"([1280, 720])", false},
        {R"({"width": 1280, "hei)", false},
        {"", false},
    };
    tv::setLogQuiet(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(file) << c.text;
        tv::LogCapture log;
        EXPECT_EQ(readRememberedWindow(file).has_value(), c.read);
        EXPECT_EQ(log.contains("holds no window size"), !c.read) << "a file passed over is said";
    }
    tv::setLogQuiet(false);
    fs::remove(file);
}
