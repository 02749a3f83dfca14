#include "app/Browser.h"

#include <emscripten.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>

#include "app/Game.h"
#include "platform/Audio.h"
#include "platform/FramePacer.h"
#include "platform/Log.h"
#include "platform/Os.h"
#include "platform/PreferenceStore.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/SceneSignature.h"
#include "platform/sdl/DesktopOs.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/Window.h"
#include "screens/MenuScript.h"

// clang-format off
// Copies the data folder to IndexedDB; a copy asked for while one runs is made once that one ends.
EM_JS(void, tovrel_web_keep_data, (), {
    if (Module.tovrelKeepData) Module.tovrelKeepData();
});
// Tells the page (its loading bar, the tests) how far the game is.
EM_JS(void, tovrel_web_state, (const char* state), {
    if (Module.tovrelState) Module.tovrelState(UTF8ToString(state));
});
// The screen the player sees, for the page (its tests wait for one by name).
EM_JS(void, tovrel_web_screen, (const char* name), {
    if (Module.tovrelScreen) Module.tovrelScreen(UTF8ToString(name));
});
// The game's clock (seconds of game time), for the page's tests to time their key presses by.
EM_JS(void, tovrel_web_time, (double seconds), { Module.tovrelTime = seconds; });
// clang-format on

namespace {

struct BrowserGame {
    tv::Window win;
    tv::Renderer renderer;
    std::unique_ptr<Game> game;
    tv::FramePacer pacer;
    std::chrono::steady_clock::time_point start, last;
    int screen = -1;
    bool paused = false, firstShown = false, screensReady = false, menuShown = false, preparing = true;
};

void stop(BrowserGame& b) {
    emscripten_cancel_main_loop();
    b.game.reset();  // the store's last write, then the copy to IndexedDB
    tv::PreferenceStore::instance().setOnWritten(nullptr);
    tv::AudioDevice::set(nullptr);
    tv::logInfo("the game has ended");
    tovrel_web_keep_data();
    tovrel_web_state("ended");
}

void frame(void* arg) {
    auto& b = *static_cast<BrowserGame*>(arg);
    tv::World& world = b.game->world();
    if (!b.win.pollEvents(world) || tv::Os::quitRequested()) {
        stop(b);
        return;
    }
    using clock = std::chrono::steady_clock;
    const auto now = clock::now();
    const double dt = std::chrono::duration<double>(now - b.last).count();
    b.last = now;
    if (b.paused) return;
    world.setScreenSize(b.win.drawableSize());
    b.game->frame(dt);
    tovrel_web_time(world.time());
    const int mode = tv::Os::qualityLevel();
    const double t = std::chrono::duration<double>(now - b.start).count();
    // The page calls at the display's rate; a picture that would not differ is not drawn again (the
    // canvas keeps the last one).
    const tv::FramePacer::Step step = b.pacer.afterFrame(t, tv::sceneSignature(world, mode), b.win.hadEvents(),
                                                         b.win.takeRedrawRequest(), tv::Os::targetFrameRate(),
                                                         !b.renderer.stats().scene);
    if (step.draw) {
        b.renderer.setGraphicsMode(mode);
        b.renderer.render(world);
    }
    if (step.draw && !b.firstShown) {
        b.firstShown = true;
        tv::logInfo("first frame shown");
    } else if (b.firstShown && !b.screensReady) {
        b.screensReady = true;
        if (!b.renderer.prepareScreens()) {
            std::cerr << "tovrel: the renderer could not start (WebGL 2 is needed)\n";
            stop(b);
            return;
        }
        // The page's audio starts at the player's first touch or key (browsers allow no sooner).
        if (auto device = tv::SdlAudioDevice::tryOpen()) tv::AudioDevice::set(std::move(device));
    }
    if (step.draw && !b.menuShown && MenuScript::bootstrapped) {
        b.menuShown = true;
        tv::logInfo("home menu shown");
        tovrel_web_state("menu");
    }
    if (b.menuShown && b.preparing) b.preparing = b.renderer.prepareAhead();
    if (MenuScript::currentScreen != b.screen) {
        b.screen = MenuScript::currentScreen;
        tovrel_web_screen(std::string(ScreenList::name(b.screen)).c_str());
    }
}

}  // namespace

int runBrowser(const DesktopOptions& o) {
    auto* b = new BrowserGame;  // lives as long as the page runs it
    tv::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    if (!b->win.open(wo)) {
        std::cerr << "tovrel: the page has no canvas to draw on\n";
        return 1;
    }
    tv::installDesktopOsHooks();
    tv::queryDeviceInfo();
    if (!b->renderer.init()) {
        std::cerr << "tovrel: the renderer could not start (WebGL 2 is needed)\n";
        return 1;
    }
    tv::PreferenceStore::instance().setOnWritten([] { tovrel_web_keep_data(); });
    b->game = std::make_unique<Game>(o.dataDir, Game::Backends::Desktop,
                                     o.videoReel ? Game::Videos::TipReel : Game::Videos::None);
    b->win.onPause = [b] {
        if (b->paused) return;
        b->paused = true;
        tv::logInfo("the game is in the background: paused");
        b->game->world().applicationPause(true);
        tv::AudioDevice::instance().pauseAll(true);
        tovrel_web_keep_data();
    };
    b->win.onResume = [b] {
        if (!b->paused) return;
        b->paused = false;
        tv::logInfo("the game is back in front");
        b->game->world().applicationPause(false);
        tv::AudioDevice::instance().pauseAll(false);
    };
    b->start = b->last = std::chrono::steady_clock::now();
    tovrel_web_state("running");
    emscripten_set_main_loop_arg(frame, b, 0, false);
    return 0;
}
