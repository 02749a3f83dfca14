// A software rasteriser draws every pixel on the processor: the game counts it as too little
// graphics memory, so a first launch on it starts on Low graphics.
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../desktop/TestProcess.h"
#include "platform/sdl/DesktopOs.h"
#include "platform/sdl/Window.h"

namespace fs = std::filesystem;

namespace {

TEST(SoftwareRenderer, KnownByTheNamesMesaGivesIt) {
    const std::pair<const char*, bool> cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& [name, software] : cases) EXPECT_EQ(tv::isSoftwareRenderer(name), software) << (name ? name : "null");
}

// The name of this display's renderer, from a small hidden window.
std::string displayRenderer() {
    tv::Window probe;
    tv::WindowOptions o;
    o.hidden = true;
    o.width = o.height = 64;
    if (!probe.open(o)) return {};
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return r ? r : "";
}

// The whole game in a window, started for the first time: on this display's renderer, if it is a
// software one, the record keeps Low and the settings say so.
TEST(SoftwareRenderer, FirstLaunchInAWindowStartsOnLow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const std::string renderer = displayRenderer();
    if (!tv::isSoftwareRenderer(renderer.c_str())) GTEST_SKIP() << "a hardware renderer: " << renderer;
    std::string tmpl = (fs::temp_directory_path() / "tovrel-soft-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    std::ofstream(dir / "first.story") << "expect record /currentGraphicsMode 1\n"
                                          "expect text SettingsCanvas/Graphics \"GRAPHICS : LOW\"\n"
                                          "expect called \"os.quality 1\"\n";
    const std::string cmd = "SDL_AUDIODRIVER=dummy " + std::string(TOVREL_BINARY) + " --size 320x240 --data-dir " +
                            (dir / "data").string() + " --script " + (dir / "first.story").string() + " > " +
                            (dir / "log.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream logFile(dir / "log.txt");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    EXPECT_NE(log.find("drawn in software"), std::string::npos) << log;
    fs::remove_all(dir);
}

// A player's game (no script) starts before its window opens and learns the machine once the window
// can tell: its first launch on a software renderer still picks Low, not what a machine it knew
// nothing of would get.
TEST(SoftwareRenderer, FirstLaunchOfAPlayersGameStartsOnLow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const std::string renderer = displayRenderer();
    if (!tv::isSoftwareRenderer(renderer.c_str())) GTEST_SKIP() << "a hardware renderer: " << renderer;
    std::string tmpl = (fs::temp_directory_path() / "tovrel-soft-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    std::string log;
    {
        // On a display of its own: a player's game pauses while another window has the focus, and the
        // other tests' windows come and go on the shared one.
        tvtest::TestProcess display({"Xvfb", "-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
        const std::string number = display.readLine(30).value_or("");
        ASSERT_FALSE(number.empty()) << "no display of its own";
        tvtest::TestProcess game({"sh", "-c", "DISPLAY=:" + number + " SDL_AUDIODRIVER=dummy exec " +
                                                  std::string(TOVREL_BINARY) + " --verbose --size 320x240 --data-dir " +
                                                  (dir / "data").string() + " 2>&1"});
        while (const auto line = game.readLine(60)) {
            log += *line + "\n";
            if (line->find("home menu shown") != std::string::npos) break;
        }
    }
    EXPECT_NE(log.find("home menu shown"), std::string::npos) << log;
    EXPECT_NE(log.find("LOW Mode Set"), std::string::npos) << log;
    fs::remove_all(dir);
}

}  // namespace
