// tovrel: the game. In a window by default; --headless runs an automation script.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "app/Automation.h"
#include "app/Desktop.h"
#ifdef __EMSCRIPTEN__
#include "app/Browser.h"
#endif
#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/Numbers.h"
#include "platform/Resources.h"
#include "platform/Signals.h"
#include "platform/Translations.h"
#include "platform/desktop/CloudCheck.h"

namespace fs = std::filesystem;

namespace {

// Whether process `pid` runs this same program (its name, as the system keeps it), so that a signal
// meant for a game never reaches another process that took a stale number.
bool sameProgram(long pid) {
    auto nameOf = [](const std::string& proc) {
        std::ifstream in("/proc/" + proc + "/comm");
        std::string name;
        std::getline(in, name);
        return name;
    };
    const std::string self = nameOf("self");
    return !self.empty() && nameOf(std::to_string(pid)) == self;
}
const char* kUsage =
    "Usage: tovrel [OPTIONS]\n"
    "A 3D car-parking game: drive to the bay before the stars run out, and touch nothing.\n"
    "\n"
    "  --windowed            play in a window (the default)\n"
    "  --fullscreen          play fullscreen (F11 or Alt+Enter toggles)\n"
    "  --size WxH            window size in pixels (default 1280x720, or as the window was left)\n"
    "  --data-dir DIR        where progress is kept (default $XDG_DATA_HOME/tovrel)\n"
    "  --headless            no window and no sound; needs --script\n"
    "  --script FILE         run an automation script (- for standard input); see docs/automation.md\n"
    "  --screenshot FILE     save the window as a PNG after --frames frames, then quit\n"
    "  --frames N            frames to run before the screenshot (1 to 324000, default 120)\n"
    "  --services KIND       what a script plays on: scripted (the default) or desktop (the real cloud)\n"
    "  --check-cloud         try the cloud location of cloud.json step by step, print how each went, and quit\n"
    "  --no-video-reel       no tip reel: rewarded videos are never ready (no level skip, no video car)\n"
    "  --verbose             log everything, debugging lines too (as TOVREL_LOG=debug)\n"
    "  --quiet               log only warnings and errors (as TOVREL_LOG=warning)\n"
    "  --help                this text\n"
    "  --version             the version\n"
    "An option's value may also follow an equals sign: --size=720x1280.\n"
    "The environment variables the game reads are listed in the manual page, tovrel(6).\n";

// An hour and a half of frames at 60 per second is more than any screenshot needs.
constexpr long long kMaxFrames = 60 * 60 * 90;
// A script longer than this is not one a person or a test wrote.
constexpr std::uintmax_t kMaxScriptBytes = std::uintmax_t(16) << 20;

// A data directory of its own for a headless run, removed at exit.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp writes the final name over the X's, so it needs a writable buffer rather than a
        // constant. If it fails, path stays empty and the destructor removes nothing.
        std::string tmpl = (fs::temp_directory_path() / "tovrel-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempDir() {
        // With an error_code a folder that cannot be removed is passed over in silence instead of
        // throwing out of a destructor.
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

}  // namespace

int main(int argc, char** argv) {
    DesktopOptions desk;
    bool headless = false;
    bool checkCloud = false;
    std::optional<std::string> script, dataDir;
    // TOVREL_LOG sets how much is logged; --verbose and --quiet on the command line override it.
    if (const char* env = std::getenv("TOVREL_LOG"); env && *env) {
        if (const auto level = tv::parseLogLevel(env))
            tv::setLogLevel(*level);
        else
            std::cerr << "tovrel: TOVREL_LOG=" << env << " is not one of debug, info, warning, error; logging info\n";
    }
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // --opt=value is --opt value.
        std::optional<std::string> attached;
        if (const size_t eq = a.find('='); a.starts_with("--") && eq != std::string::npos) {
            attached = a.substr(eq + 1);
            a.resize(eq);
        }
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (attached) return std::exchange(attached, std::nullopt);
            if (i + 1 >= argc) {
                std::cerr << "tovrel: " << name << " needs a value\n" << kUsage;
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--version") {
            std::cout << "tovrel " << TOVREL_VERSION << "\n";
            return 0;
        } else if (a == "--verbose") {
            tv::setLogLevel(tv::LogLevel::Debug);
        } else if (a == "--quiet") {
            tv::setLogLevel(tv::LogLevel::Warning);
        } else if (a == "--services") {
            auto v = value("--services");
            if (!v) return 2;
            if (*v != "desktop" && *v != "scripted") {
                std::cerr << "tovrel: --services is desktop or scripted, not " << *v << "\n";
                return 2;
            }
            desk.desktopServices = *v == "desktop";
        } else if (a == "--check-cloud") {
            checkCloud = true;
        } else if (a == "--no-video-reel") {
            desk.videoReel = false;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--windowed") {
            desk.fullscreen = false;
            desk.modeGiven = true;
        } else if (a == "--fullscreen") {
            desk.fullscreen = true;
            desk.modeGiven = true;
        } else if (a == "--size") {
            auto v = value("--size");
            if (!v) return 2;
            std::string why;
            if (!tv::parseSizeText(*v, 64, 16384, desk.width, desk.height, &why)) {
                std::cerr << "tovrel: --size: " << why << "\n";
                return 2;
            }
            desk.sizeGiven = true;
        } else if (a == "--data-dir") {
            if (!(dataDir = value("--data-dir"))) return 2;
        } else if (a == "--script") {
            if (!(script = value("--script"))) return 2;
        } else if (a == "--screenshot") {
            auto v = value("--screenshot");
            if (!v) return 2;
            desk.screenshot = *v;
        } else if (a == "--frames") {
            auto v = value("--frames");
            if (!v) return 2;
            std::string why;
            const auto n = tv::parseWholeNumber(*v, 1, kMaxFrames, &why);
            if (!n) {
                std::cerr << "tovrel: --frames: " << why << "\n";
                return 2;
            }
            desk.frames = static_cast<int>(*n);
        } else {
            std::cerr << "tovrel: unknown option " << a << "\n" << kUsage;
            return 2;
        }
        if (attached) {
            std::cerr << "tovrel: " << a << " takes no value\n";
            return 2;
        }
    }
    if (headless && !script) {
        std::cerr << "tovrel: --headless needs --script FILE (or - for standard input)\n";
        return 2;
    }

    if (checkCloud) return tv::desktop::checkCloudCommand(dataDir ? *dataDir : tv::defaultDataDir().string(), std::cout);

    // Without its scenes, pictures and sounds there is no game to start.
    if (!tv::Resources::looksLikeAssets(tv::Resources::root())) {
        std::cerr << "tovrel: the game's assets are not in " << tv::Resources::root().string()
                  << " (is the game installed whole? TOVREL_ASSETS names another folder)\n";
        return 2;
    }

    tv::startTranslations(tv::Resources::localeDir());

    std::optional<TempDir> temp;
    fs::path dir;
    if (dataDir) {
        dir = *dataDir;
    } else if (headless) {
        temp.emplace();
        dir = temp->path;
    } else {
        dir = tv::defaultDataDir();
    }
    // A folder that is missing is made private; one that exists keeps its mode. A data directory that
    // cannot keep anything is said at once, not found out after a lost evening of play.
    if (const std::string why = tv::checkDataDir(dir); !why.empty()) {
        std::cerr << "tovrel: cannot keep progress: " << why << "\n";
        return 2;
    }
    tv::Signals::install();
    // One game at a time on a data folder, held until this process ends.
    static tv::DataDirLock lock;
    std::string lockWhy;
    long holder = 0;
    if (!lock.acquire(dir, &lockWhy, &holder)) {
        const std::string& why = lockWhy;
        std::cerr << "tovrel: " << why << "\n";
        // The game that is running shows its window (it is asked, not told: only a game answers).
        if (holder > 0 && !headless && sameProgram(holder)) ::kill(static_cast<pid_t>(holder), SIGUSR1);
        return 1;
    }

    std::ifstream file;
    std::istream* in = nullptr;
    if (script) {
        if (*script == "-") {
            in = &std::cin;
        } else {
            std::error_code ec;
            if (!fs::is_regular_file(*script, ec)) {
                std::cerr << "tovrel: the script " << *script << " is not a file\n";
                return 2;
            }
            if (const auto size = fs::file_size(*script, ec); !ec && size > kMaxScriptBytes) {
                std::cerr << "tovrel: the script " << *script << " is " << size << " bytes, more than the "
                          << kMaxScriptBytes << " a script can need\n";
                return 2;
            }
            file.open(*script);
            if (!file) {
                std::cerr << "tovrel: cannot read the script " << *script << "\n";
                return 2;
            }
            in = &file;
        }
    }
    if (headless) {
        Automation::Options ao;
        ao.dataDir = dir;
        ao.screenSize = {static_cast<float>(desk.width), static_cast<float>(desk.height)};
        if (desk.desktopServices) ao.backends = Game::Backends::Desktop;
        Automation automation(std::move(ao));
        return automation.run(*in, std::cout, std::cerr);
    }
    desk.dataDir = dir;
    desk.script = in;
#ifdef __EMSCRIPTEN__
    if (!in) return runBrowser(desk);
#endif
    return runDesktop(desk);
}
