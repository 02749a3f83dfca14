/*
 * Moves from one scene to the next by a timer on a method registered by name, and creates one
 * lasting camera object.
 */
#include "screens/SceneLoaders.h"

#include "data/GameState.h"
#include "platform/GameObject.h"
#include "platform/World.h"


FirstSceneLoader::FirstSceneLoader() { registerMethod("loadSceneNext", [this] { loadSceneNext(); }); }

void FirstSceneLoader::start() { invoke("loadSceneNext", 0.3f); }

void FirstSceneLoader::loadSceneNext() { tv::World::current().loadScene("HomeScreen"); }

void ScriptLoader::start() {
    tv::World& w = tv::World::current();
    if (w.find("MenuCam")) return;
    tv::GameObject* cam = w.instantiate("Objects/MenuCam");
    if (!cam) return;
    // The find above looks for this name, so a later start creates no second camera.
    cam->setName("MenuCam");
    cam->setPersistent(true);
    GameState::current().objects.MenuCam = cam;
}
