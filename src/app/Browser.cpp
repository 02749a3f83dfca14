#include "app/Browser.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>

#include "app/Game.h"
#include "platform/Audio.h"
#include "platform/FramePacer.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Os.h"
#include "platform/PreferenceStore.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/SceneSignature.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/sdl/DesktopOs.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/Window.h"
#include "play/MainScript.h"
#include "play/ParkingBayArea.h"
#include "play/VehicleClass.h"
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
// Where the level's car stands against its bay, for the page's tests to drive by (null off a level).
EM_JS(void, tovrel_web_car, (int known, double ahead, double across, double speed, int frozen, int over,
                             int inside, double stood, double needs), {
    Module.tovrelCar = known ? {ahead: ahead, across: across, speed: speed, frozen: !!frozen, over: !!over,
                                inside: !!inside, stood: stood, needs: needs} : null;
});
// clang-format on

namespace {

struct BrowserGame {
    tv::Window win;
    tv::Renderer renderer;
    std::unique_ptr<Game> game;
    tv::FramePacer pacer;
    std::chrono::steady_clock::time_point start, last;
    int screen = -1;
    bool paused = false, hidden = false, firstShown = false, screensReady = false, menuShown = false, preparing = true;
};

// The car against the nearest bay of the level: how far the bay's centre lies ahead of the car's centre
// along the car's heading and across it (m), and the car's speed along its heading (m/s, negative
// rolling back).
void reportCar() {
    VehicleClass* v = MainScript::activeCar();
    const auto& bays = ParkingBayArea::live();
    if (GameState::current().session.currentScreen != ScreenList::GameScreen || !v || !v->carBody || bays.empty()) {
        tovrel_web_car(0, 0, 0, 0, 0, 0, 0, 0, 0);
        return;
    }
    tv::GameObject* body = v->carBody->gameObject();
    const tv::mat4 m = body->transform().worldMatrix();
    const auto* box = body->getComponent<tv::BoxColliderComponent>();
    const glm::vec4 c = m * glm::vec4(box ? box->center : tv::vec3(0), 1);
    const tv::vec2 centre{c.x, c.z};
    tv::vec2 heading{m[2][0], m[2][2]};
    heading = glm::length(heading) > 1e-6f ? glm::normalize(heading) : tv::vec2(0, 1);
    const tv::vec2 right{-heading.y, heading.x};
    const ParkingBayArea* bay = nullptr;
    float nearest = 1e30f;
    tv::vec2 to{0};
    for (const ParkingBayArea* b : bays) {
        const tv::vec3 p = b->gameObject()->transform().position();
        const tv::vec2 d = tv::vec2(p.x, p.z) - centre;
        if (glm::length(d) < nearest) {
            nearest = glm::length(d);
            bay = b;
            to = d;
        }
    }
    const tv::vec3 vel = v->carBody->velocity();
    tovrel_web_car(1, glm::dot(to, heading), glm::dot(to, right), glm::dot(tv::vec2(vel.x, vel.z), heading),
                   v->carBody->isKinematic(), bay->carOver, bay->carInside, bay->heldFor(), bay->needed());
}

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
    if (!b.win.pollEvents(world) || tv::os().quitRequested()) {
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
    reportCar();
    const int mode = tv::os().qualityLevel();
    const double t = std::chrono::duration<double>(now - b.start).count();
    // The page calls at the display's rate; a picture that would not differ is not drawn again (the
    // canvas keeps the last one).
    world.refreshViews();  // the signature covers what only shows on screen
    const tv::FramePacer::Step step = b.pacer.afterFrame(t, tv::sceneSignature(world, mode), b.win.hadEvents(),
                                                         b.win.takeRedrawRequest(), tv::os().targetFrameRate(),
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
    if (step.draw && !b.menuShown && GameState::current().session.bootstrapped) {
        b.menuShown = true;
        tv::logInfo("home menu shown");
        tovrel_web_state("menu");
    }
    if (b.menuShown && b.preparing) b.preparing = b.renderer.prepareAhead();
    if (GameState::current().session.currentScreen != b.screen) {
        b.screen = GameState::current().session.currentScreen;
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
    const tv::DeviceInfo machine = tv::queryDeviceInfo();
    if (!b->renderer.init()) {
        std::cerr << "tovrel: the renderer could not start (WebGL 2 is needed)\n";
        return 1;
    }
    tv::PreferenceStore::instance().setOnWritten([] { tovrel_web_keep_data(); });
    b->game = std::make_unique<Game>(o.dataDir, Game::Backends::Desktop,
                                     o.videoReel ? Game::Videos::TipReel : Game::Videos::None, std::nullopt,
                                     Game::Calls::Unlogged, machine);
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
    // A page out of sight (another tab in front, the browser minimised) is the desktop's minimised
    // window: the game schedules its reminders then, and withdraws them when the page is seen again.
    emscripten_set_visibilitychange_callback(b, false, [](int, const EmscriptenVisibilityChangeEvent* e, void* arg) -> EM_BOOL {
        auto* game = static_cast<BrowserGame*>(arg);
        const bool hidden = e->hidden != 0;
        if (game->game && hidden != game->hidden) {
            game->hidden = hidden;
            game->game->world().applicationHidden(game->hidden);
        }
        return false;
    });
    b->start = b->last = std::chrono::steady_clock::now();
    tovrel_web_state("running");
    emscripten_set_main_loop_arg(frame, b, 0, false);
    return 0;
}
