#pragma once
// The two small components that start the game: FirstSceneLoader in the
// start-up scene hands over to "HomeScreen" after 0.3 s; ScriptLoader in
// "HomeScreen" creates the persistent "MenuCam" (and with it the bootstrap)
// unless it exists already.
#include "platform/Component.h"

namespace tv {
class GameObject;
}

class FirstSceneLoader : public tv::Component {
    TV_COMPONENT(FirstSceneLoader)
public:
    FirstSceneLoader();
    void start() override;
    void loadSceneNext();
};

class ScriptLoader : public tv::Component {
    TV_COMPONENT(ScriptLoader)
public:
    void start() override;
};
