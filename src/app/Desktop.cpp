#include "app/Desktop.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Automation.h"
#include "platform/Signals.h"
#include "app/Game.h"
#include "app/WindowMemory.h"
#include "screens/MenuScript.h"
#include "platform/Audio.h"
#include "platform/FramePacer.h"
#include "platform/Log.h"
#include "platform/Os.h"
#include "platform/desktop/PicturesDir.h"
#include "platform/Resources.h"
#include "platform/gl/Pictures.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/SceneSignature.h"
#include "platform/sdl/DesktopOs.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/Window.h"

namespace {
const char* const kNoRenderer = "tovrel: the renderer could not start (OpenGL 3.3 is needed)\n";

// Draws a frame of the world as it stands and shows it.
void present(tv::Window& win, tv::Renderer& renderer, tv::World& world) {
    renderer.setGraphicsMode(tv::os().qualityLevel());
    renderer.render(world);
    win.swap();
}

// Saves the picture on screen in the screenshot folder, named by the time it was taken.
void saveScreenshotKey(tv::Window& win, tv::Renderer& renderer, tv::World& world) {
    const std::filesystem::path folder = tv::desktop::screenshotFolder();
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", std::localtime(&now));
    std::filesystem::path file = folder / ("tovrel_" + std::string(stamp) + ".png");
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = folder / ("tovrel_" + std::string(stamp) + "_" + std::to_string(n) + ".png");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    renderer.render(world);
    // The window says where the picture went.
    if (ec || !win.saveScreenshot(file.string())) tv::logWarning("screenshot: cannot write in " + folder.string());
}

// The pictures of the home menu, as its screen's template names them: read ahead while the start-up
// scene waits, so that the menu's first frame only shows them.
std::vector<std::filesystem::path> homeMenuPictures() {
    std::vector<std::filesystem::path> files;
    const nlohmann::json* canvas = tv::Resources::loadJson("Objects/CanvasPrefabs/MainMenuCanvas");
    if (!canvas) return files;
    const auto walk = [&files](const nlohmann::json& j, const auto& self) -> void {
        if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (it.key() == "sprite" && it->is_string()) {
                    const tv::Sprite* s = tv::Resources::loadSprite(it->get_ref<const std::string&>());
                    if (s && std::find(files.begin(), files.end(), s->file) == files.end()) files.push_back(s->file);
                } else {
                    self(*it, self);
                }
            }
        } else if (j.is_array()) {
            for (const auto& e : j) self(e, self);
        }
    };
    walk(*canvas, walk);
    return files;
}
}  // namespace

int runDesktop(const DesktopOptions& o) {
    tv::Window win;
    tv::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    // A player's game opens as it was left; a script or a screenshot run as it is told.
    const bool player = !o.script && o.screenshot.empty();
    const std::filesystem::path remembered = o.dataDir / "window.json";
    if (player) {
        if (const auto w = readRememberedWindow(remembered)) {
            if (!o.sizeGiven) wo.width = w->width, wo.height = w->height;
            if (!o.modeGiven) wo.fullscreen = w->fullscreen;
        }
    }
    wo.icon = tv::Resources::root() / "Images" / "icon.png";

    // A desktop has no ad network: the game's own tip reel is the rewarded video, in scripts played
    // in the window too (headless scripts get the scripted answers).
    const Game::Videos videos = o.videoReel ? Game::Videos::TipReel : Game::Videos::None;

    // A player's game starts before its window opens: the start-up scene shows nothing of its own (a
    // plain clear), so its wait before the home menu runs while the window, the driver and the
    // renderer come up, not after them.
    using clock = std::chrono::steady_clock;
    std::unique_ptr<Game> started;
    clock::time_point startedAt;
    if (player) {
        started = std::make_unique<Game>(o.dataDir, Game::Backends::Desktop, videos);
        started->world().setScreenSize({static_cast<float>(wo.width), static_cast<float>(wo.height)});
        started->frame(0);  // loads the start-up scene at its end
        started->frame(0);  // starts its objects: the wait begins
        startedAt = clock::now();
    }
    if (!win.open(wo)) {
        std::cerr << "tovrel: no window could be opened (is there a display?); try --headless --script FILE\n";
        return 1;
    }
    const tv::DeviceInfo machine = tv::queryDeviceInfo();
    // The game started before the window learns the machine now, before its home menu picks the graphics.
    if (started) tv::setDesktopDevice(tv::os(), machine);
    // A script opens the sound device at once; a player's game after its first frame is on screen.
    if (o.script)
        if (auto device = tv::SdlAudioDevice::tryOpen()) tv::AudioDevice::set(std::move(device));
    tv::Renderer renderer;
    if (!renderer.init() || (o.script && !renderer.prepareScreens())) {
        std::cerr << kNoRenderer;
        return 1;
    }

    int code = 0;
    if (o.script) {
        // A script played in the window: fixed 1/60 s frames, each drawn; screenshots on request.
        Automation::Options ao;
        ao.dataDir = o.dataDir;
        ao.videos = videos;
        if (o.desktopServices) ao.backends = Game::Backends::Desktop;
        ao.machine = machine;
        tv::World* shown = nullptr;
        ao.afterFrame = [&](Game& g) {
            shown = &g.world();
            win.pollEvents(g.world());
            g.world().setScreenSize(win.drawableSize());
            present(win, renderer, g.world());
        };
        // The picture is read from the frame being drawn, before it is shown.
        ao.screenshot = [&](const std::string& path) {
            if (shown) renderer.render(*shown);
            return win.saveScreenshot(path);
        };
        Automation a(std::move(ao));
        code = a.run(*o.script, std::cout, std::cerr);
    } else {
        if (!started)
            started = std::make_unique<Game>(o.dataDir, Game::Backends::Desktop, videos, std::nullopt,
                                             Game::Calls::Unlogged, machine);
        Game& game = *started;
        tv::World& world = game.world();
        bool paused = false;
        win.onPause = [&] {
            if (paused) return;
            paused = true;
            tv::logInfo("the game is in the background: paused");
            world.applicationPause(true);
            tv::AudioDevice::instance().pauseAll(true);
        };
        win.onHidden = [&](bool hidden) { world.applicationHidden(hidden); };
        win.onResume = [&] {
            if (!paused) return;
            paused = false;
            tv::logInfo("the game is back in front");
            world.applicationPause(false);
            tv::AudioDevice::instance().pauseAll(false);
        };
        const auto start = clock::now();
        // The first frame's time runs from the start-up scene's start.
        auto last = startedAt != clock::time_point{} ? startedAt : start;
        int frames = 0;
        tv::FramePacer pacer;
        // TOVREL_FRAME_STATS=1: every 5 s, how many frames were run and how many drawn (for the idle benchmarks).
        const bool frameStats = std::getenv("TOVREL_FRAME_STATS") != nullptr;
        int ran = 0, drawn = 0;
        bool firstShown = false, screensReady = false, menuShown = false, preparing = true;
        double statsFrom = 0;
        std::string shownScene = world.activeScene();
        // SIGTERM or SIGINT ends the game as closing its window does: the last change is written on the way out.
        while (win.pollEvents(world) && !tv::os().quitRequested() && !tv::Signals::stopRequested()) {
            if (tv::Signals::takeRaiseRequest()) win.raise();
            // Minimised: the game is paused and nothing shows, so it sleeps until the window comes back.
            if (paused && o.screenshot.empty()) {
                win.waitForEvent(0.25);
                last = clock::now();
                continue;
            }
            world.setScreenSize(win.drawableSize());
            const auto now = clock::now();
            const double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            // Screenshot runs use fixed frames, so that the picture does not depend on the machine's speed.
            if (!paused) game.frame(o.screenshot.empty() ? dt : 1.0 / 60);
            if (!o.screenshot.empty() && ++frames >= o.frames) {
                renderer.setGraphicsMode(tv::os().qualityLevel());
                renderer.render(world);
                if (!win.saveScreenshot(o.screenshot)) {
                    std::cerr << "tovrel: could not write " << o.screenshot << "\n";
                    code = 1;
                }
                break;
            }
            if (!o.screenshot.empty()) {
                present(win, renderer, world);
                continue;
            }
            // Draw only a picture that differs from the one on screen, at most at the target frame rate.
            const int mode = tv::os().qualityLevel();
            const double t = std::chrono::duration<double>(clock::now() - start).count();
            world.refreshViews();  // the signature covers what only shows on screen
            const tv::FramePacer::Step step = pacer.afterFrame(t, tv::sceneSignature(world, mode), win.hadEvents(),
                                                               win.takeRedrawRequest(), tv::os().targetFrameRate(),
                                                               !renderer.stats().scene, renderer.stats().sceneKept);
            if (win.takeScreenshotRequest()) {
                saveScreenshotKey(win, renderer, world);
                win.swap();
            } else if (step.draw) {
                present(win, renderer, world);
            }
            if (step.draw && !firstShown) {
                firstShown = true;
                tv::logInfo("first frame shown");
            } else if (firstShown && !screensReady) {
                // The first picture is up (a plain clear, which needs no program), and the start-up
                // scene has begun its wait before it loads the home menu. Within that wait, what the
                // menus need: the screens' program (on a software renderer, its first draw starts the
                // shader compiler) and the sound device, which takes a while to open.
                screensReady = true;
                if (!renderer.prepareScreens()) {
                    std::cerr << kNoRenderer;
                    code = 1;
                    break;
                }
                if (auto device = tv::SdlAudioDevice::tryOpen()) tv::AudioDevice::set(std::move(device));
                tv::gl::readAhead(homeMenuPictures());
            }
            if (step.draw && !menuShown && GameState::current().session.bootstrapped) {
                menuShown = true;
                tv::logInfo("home menu shown");
            }
            // With the menu up, the 3D view's programs are built one a frame, ready for the first level.
            if (menuShown && preparing) preparing = renderer.prepareAhead();
            if (frameStats) {
                ++ran;
                drawn += step.draw ? 1 : 0;
                if (t - statsFrom >= 5) {
                    std::cout << "frames: " << ran / (t - statsFrom) << " run, " << drawn / (t - statsFrom)
                              << " drawn per second" << std::endl;
                    ran = drawn = 0;
                    statsFrom = t;
                }
            }
            // A scene loaded in this frame starts its objects in the next one, and only then shows
            // anything of its own (the home menu after the start-up scene): that frame comes at once.
            const bool sceneChanged = world.activeScene() != shownScene;
            shownScene = world.activeScene();
            if (sceneChanged) continue;
            if (step.waitForEvent) {
                // At rest until an event comes, but not past a timed call (the start-up scene's
                // load of the home menu is one), nor waking sooner than a frame's time for one.
                const double timed = world.secondsToNextTimedCall();
                win.waitForEvent(timed >= 0 ? std::min(step.waitSeconds, std::max(timed, 1.0 / 60)) : step.waitSeconds);
            } else if (step.waitSeconds > 0)
                std::this_thread::sleep_for(std::chrono::duration<double>(step.waitSeconds));
        }
    }
    started.reset();  // the game ends (its last change written) before its window
    if (player && win.isOpen()) {
        const tv::vec2 size = win.windowedSize();
        rememberWindow(remembered, {static_cast<int>(size.x), static_cast<int>(size.y), win.fullscreen()});
    }
    renderer.shutdown();
    tv::AudioDevice::set(nullptr);
    return code;
}
