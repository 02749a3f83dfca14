// The whole game in a real window: a script takes a picture of the home menu and
// one of the first level a few seconds in, on a landscape screen and on a phone
// held upright. Each picture must have the window's size and show a drawn frame
// (many colours, no single colour filling it), and the level must look nothing
// like the menu. Skipped where there is no display.
//
// Set TOVREL_KEEP_SCREENSHOTS=1 to keep the pictures (in the temp folder) to look at.
#include <unistd.h>
#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
};

Picture readPng(const fs::path& file) {
    Picture p;
    int n = 0;
    if (unsigned char* data = stbi_load(file.string().c_str(), &p.w, &p.h, &n, 3)) {
        p.rgb.assign(data, data + static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * 3);
        stbi_image_free(data);
    }
    return p;
}

struct Colours {
    size_t distinct = 0;
    double commonest = 0;  // share of the pixels that have the most frequent colour
};

Colours colours(const Picture& p) {
    std::unordered_map<uint32_t, size_t> count;
    size_t most = 0;
    for (size_t i = 0; i + 2 < p.rgb.size(); i += 3) {
        const uint32_t c = p.rgb[i] << 16 | p.rgb[i + 1] << 8 | p.rgb[i + 2];
        most = std::max(most, ++count[c]);
    }
    const size_t pixels = p.rgb.size() / 3;
    return {count.size(), pixels ? static_cast<double>(most) / static_cast<double>(pixels) : 0};
}

// Share of the pixels that differ clearly between two pictures of one size.
double changed(const Picture& a, const Picture& b) {
    size_t n = 0;
    for (size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3) {
        const int d = std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) +
                      std::abs(a.rgb[i + 2] - b.rgb[i + 2]);
        n += d > 48;
    }
    return static_cast<double>(n) / static_cast<double>(a.rgb.size() / 3);
}

struct GameRun {
    int width, height;
    fs::path dir;
    FILE* pipe = nullptr;
    int code = -1;
    std::string log() const {
        std::ifstream f(dir / "log.txt");
        return {std::istreambuf_iterator<char>(f), {}};
    }
};

TEST(GameWindow, HomeMenuAndLevelAreDrawnAtTheWindowSizeLandscapeAndPortrait) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const bool keep = std::getenv("TOVREL_KEEP_SCREENSHOTS") != nullptr;
    std::vector<GameRun> runs{{1280, 720, {}}, {720, 1280, {}}};
    // Both sizes play at once: each run is mostly the software rasteriser's waiting.
    for (GameRun& r : runs) {
        std::string tmpl = (fs::temp_directory_path() / "tovrel-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        r.dir = tmpl;
        std::ofstream(r.dir / "shots.story") << "expect screen HomeScreen\n"
                                                "frames 20\n"
                                                "screenshot " << (r.dir / "home.png").string() << "\n"
                                                "level 1 1\n"
                                                "wait 2\n"
                                                "expect screen GameScreen\n"
                                                "screenshot " << (r.dir / "level.png").string() << "\n";
        const std::string size = std::to_string(r.width) + "x" + std::to_string(r.height);
        const std::string cmd = "SDL_AUDIODRIVER=dummy " + std::string(TOVREL_BINARY) + " --size " + size +
                                " --data-dir " + (r.dir / "data").string() + " --script " +
                                (r.dir / "shots.story").string() + " > " + (r.dir / "log.txt").string() + " 2>&1";
        r.pipe = popen(cmd.c_str(), "r");
        ASSERT_NE(r.pipe, nullptr);
    }
    for (GameRun& r : runs) r.code = WEXITSTATUS(pclose(r.pipe));

    for (const GameRun& r : runs) {
        SCOPED_TRACE(std::to_string(r.width) + "x" + std::to_string(r.height) + " in " + r.dir.string());
        ASSERT_EQ(r.code, 0) << r.log();
        const Picture home = readPng(r.dir / "home.png"), level = readPng(r.dir / "level.png");
        for (const auto& [name, pic] : {std::pair{"home", &home}, std::pair{"level", &level}}) {
            SCOPED_TRACE(name);
            ASSERT_EQ(pic->w, r.width) << r.log();
            ASSERT_EQ(pic->h, r.height);
            const Colours c = colours(*pic);
            EXPECT_GT(c.distinct, 1000u);
            EXPECT_LT(c.commonest, 0.6);
        }
        // The level is a lit 3D scene: far more shades than the flat menu, and almost every pixel changed.
        EXPECT_GT(colours(level).distinct, 5000u);
        EXPECT_GT(changed(home, level), 0.6);
        if (!keep) fs::remove_all(r.dir);
    }
}

}  // namespace
