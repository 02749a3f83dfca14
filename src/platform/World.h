#pragma once
// World: the engine's one scene graph, clock and frame loop.
//
// A frame, in this order:
//   1. game time advances by the frame's length;
//   2. input: queued pointer and key events become this frame's state and the
//      UI input dispatcher (if one is registered) routes them to the widgets;
//   3. start() of components that are active and enabled and have not started;
//   4. zero or more fixed steps of 0.02 s, as many as the time accumulated allows;
//      each: start() of newly enabled components, fixedUpdate() of all, the
//      physics step, then the contact events (onCollisionEnter);
//   5. start() of newly enabled components, then update() of all;
//   6. timed calls that fell due, in the order of their due time;
//   7. a requested scene load: every object that is not persistent is destroyed,
//      the new scene's objects are created, and the scene-loaded event fires;
//   8. objects destroyed during the frame are freed.
//
// Time is counted in ticks of 1/3000 s so that 1/60 s frames and 0.02 s
// physics steps add up exactly, frame after frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/GameObject.h"
#include "platform/Input.h"

namespace tv {

// The physics engine as the World drives it: one step of dt, after which it
// reports contacts through World::dispatchContact.
class PhysicsStepper {
public:
    virtual ~PhysicsStepper() = default;
    virtual void step(float dt) = 0;
    virtual void clear() = 0;  // a scene load dropped the level geometry
};

// Routes a frame's pointer events to the UI (implemented by the UI dispatcher).
class PointerRouter {
public:
    virtual ~PointerRouter() = default;
    virtual void route(const std::vector<Input::Event>& events) = 0;
    // Drops every pointer to an object that is destroyed; the world calls it just before it frees them.
    virtual void forgetDestroyed() = 0;
};

// Seedable uniform random numbers.
class Random {
public:
    void seed(uint32_t s) { engine_.seed(s); }
    // Integer in [minInclusive, maxExclusive); returns minInclusive if the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937 engine_{12345u};
};

// Names an object without owning it, for state that outlives a scene: it reads null once the object is
// destroyed (a scene load, a restart's new world), where a raw pointer would point into freed memory.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(const GameObject* object);
    GameObject* get() const;

private:
    uint64_t world_ = 0;  // World::serial() of the world the object lives in
    uint64_t id_ = 0;
};

class World {
public:
    static constexpr int64_t kTicksPerSecond = 3000;
    static constexpr int64_t kFixedStepTicks = 60;  // 0.02 s

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game runs in (set by the constructor; one at a time). Asked all through every frame.
    static World& current() { return *current_; }
    static bool hasCurrent() { return current_ != nullptr; }

    // ---- objects ----
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Creates an object tree from a template file under assets/ ("Objects/MenuCam");
    // null (and a logged error) if the template is missing or unreadable.
    GameObject* instantiate(std::string_view resourcePath, GameObject* parent = nullptr);
    // Creates an object tree from a template entry (the format is in docs/architecture.md).
    GameObject* instantiateJson(const nlohmann::json& entry, GameObject* parent = nullptr);
    void destroy(GameObject* object);

    // The object with that id (GameObject::id(), never used twice in a world), while it is not destroyed.
    GameObject* findById(uint64_t id) const;
    // Tells this world from every other of the process (a restart makes a new one; object ids start
    // afresh in each).
    uint64_t serial() const { return serial_; }

    // First active object with that name (objects that are inactive are not found).
    GameObject* find(std::string_view name) const;
    // First object with that name, active or not.
    GameObject* findAny(std::string_view name) const;
    // Active objects with the tag, in creation order.
    std::vector<GameObject*> findWithTag(std::string_view tag) const;
    // A path: the first name a root object, each next one searched among the
    // descendants of the one before (inactive ones included).
    GameObject* findPath(std::string_view path) const;
    std::vector<GameObject*> roots() const;
    // The same, kept between changes of the scene graph: valid until the next object is created,
    // destroyed or reparented (for walks that change nothing).
    const std::vector<GameObject*>& rootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Changes whenever an object is created, destroyed, reparented, activated or deactivated, or a
    // component is added, enabled or disabled: what is kept by this number is good while it stays.
    uint64_t graphVersion() const { return graphVersion_; }
    // First live component of that type name, for button bindings ("MenuScript").
    Component* findComponentByType(std::string_view typeName) const;

    // ---- what the game keeps per world ----
    // This world's one value of type T (default-made on the first ask): what lives as long as the
    // world's objects and no longer, such as the parking bays of the level now loaded. A restart
    // (a new world) starts from fresh values; clear() drops them after the objects.
    template <typename T>
    T& registry() {
        static const size_t index = nextRegistryIndex();  // the type's place, the same in every world
        if (index < registries_.size())
            if (void* made = registries_[index].get()) return *static_cast<T*>(made);
        return makeRegistry<T>(index);
    }

    // ---- the frame ----
    void frame(double dtSeconds);
    double time() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    float deltaTime() const { return deltaTime_; }
    float fixedDeltaTime() const { return static_cast<float>(kFixedStepTicks) / kTicksPerSecond; }
    uint64_t frameCount() const { return frameCount_; }
    // Brings what only shows on screen up to date with the frame just run (Component::refreshView), once a
    // frame: call it before the frame is drawn, signed for drawing, or its objects are looked at.
    void refreshViews();
    bool inFixedStep() const { return inFixedStep_; }
    Input& input() { return input_; }
    Random& random() { return random_; }

    // ---- timed calls ----
    void invoke(Component* target, std::string_view method, float delay, float rate = -1.0f);
    void cancelInvoke(const Component* target, std::optional<std::string_view> method);
    bool isInvoking(const Component* target, std::optional<std::string_view> method) const;
    // Game seconds until the next timed call falls due (0 when one is due now), or a negative number
    // when none is waiting: how long a game with nothing on screen to change may rest.
    double secondsToNextTimedCall() const;

    // ---- scenes ----
    // Scenes are data files assets/Scenes/NAME.json; the build list
    // assets/Scenes/build.json gives their build indices.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    const std::string& activeScene() const { return activeScene_; }
    bool sceneExists(std::string_view name) const;
    // Scene-loaded event: handlers are kept under a key and removed by key, one
    // subscription at a time (a key subscribed twice is called twice).
    void subscribeSceneLoaded(std::string key, std::function<void(const std::string&)> fn);
    void unsubscribeSceneLoaded(std::string_view key);
    bool isSubscribedSceneLoaded(std::string_view key) const;
    // Loads a scene at once (outside of a frame), as at program start.
    void loadSceneNow(std::string_view name);
    // Scene-load-failed event: a requested scene that is missing, unreadable or broken (see SceneCheck.h)
    // is refused whole, the current scene stays, the problem is logged naming the file, and these
    // handlers are called with the scene's name (kept and removed by key, like the loaded event).
    void subscribeSceneLoadFailed(std::string key, std::function<void(const std::string&)> fn);
    void unsubscribeSceneLoadFailed(std::string_view key);

    // ---- systems ----
    void setPhysics(PhysicsStepper* physics) { physics_ = physics; }
    PhysicsStepper* physics() const { return physics_; }
    void setPointerRouter(PointerRouter* router) { router_ = router; }
    void dispatchContact(GameObject* object, const Contact& contact);
    // Tells every active component that the app was paused or resumed.
    void applicationPause(bool paused);
    // Tells every active component that the app was hidden or shown again.
    void applicationHidden(bool hidden);

    // Screen size in pixels (the window's drawable size; headless a fixed size).
    vec2 screenSize() const { return screenSize_; }
    void setScreenSize(vec2 s) { screenSize_ = s; }

    // Frees every object and forgets every scene, timer, subscription and registry, without
    // calling any hook: the game ends as a killed process would.
    void clear();

private:
    friend class GameObject;
    friend class Component;
    void objectActivated(GameObject* o);
    // Something that the walks or the root list depend on changed (an object, its activity,
    // its parent, a component or its enabled or started state).
    void graphChanged() { ++graphVersion_; }
    void walk(void (Component::*hook)(), uint32_t which);
    void startPending();
    void fixedStep();
    void runTimers();
    void doSceneLoad();
    void freeDestroyed();
    void destroyRecursive(GameObject* o);
    void awakeAndEnable(GameObject* o);
    std::vector<std::string> buildList() const;
    GameObject* build(const nlohmann::json& entry, GameObject* parent, int depth);

    // Before the objects: a component's destructor may still reach its registry.
    // By the type's place (nextRegistryIndex), asked for every frame: a look-up by the type's name
    // would hash it each time.
    std::vector<std::shared_ptr<void>> registries_;
    static size_t nextRegistryIndex();
    // The first ask of a type in this world, kept out of the asks after it.
    template <typename T>
    [[gnu::noinline]] T& makeRegistry(size_t index) {
        if (registries_.size() <= index) registries_.resize(index + 1);
        registries_[index] = std::make_shared<T>();
        return *static_cast<T*>(registries_[index].get());
    }
    static inline World* current_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> walkBuffer_;
    // Calls `call` on every active, enabled component, in order; safe against objects the calls destroy.
    template <typename Call>
    void tellActiveComponents(Call call);
    // The components the frame's walks call (live, active, enabled, started), in walk order,
    // kept from one walk to the next while the graph stays the same.
    // One list per frame hook (fixedUpdate, update, refreshView): only the components with code for it.
    std::vector<Component*> walkList_[3];
    uint64_t graphVersion_ = 1;
    uint64_t walkListVersion_[3] = {0, 0, 0};
    uint64_t viewsRefreshed_ = ~uint64_t{0};  // the frame whose views are up to date
    mutable std::vector<GameObject*> rootList_;
    mutable uint64_t rootListVersion_ = 0;
    std::vector<Component*> pendingStart_;
    uint64_t nextId_ = 1;
    uint64_t serial_ = 0;
    int64_t ticks_ = 0;
    int64_t fixedAccumulator_ = 0;
    float deltaTime_ = 0;
    uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
    bool anyDestroyed_ = false;
    Input input_;
    Random random_;

    struct Timer {
        Component* target;
        std::string method;
        int64_t due;
        int64_t rate;  // < 0: once
        uint64_t order;
        bool cancelled = false;
    };
    std::vector<Timer> timers_;
    std::vector<Timer> dueBuffer_;
    uint64_t timerOrder_ = 0;

    std::string activeScene_;
    std::optional<std::string> pendingScene_;
    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> sceneLoaded_;
    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> sceneLoadFailed_;

    PhysicsStepper* physics_ = nullptr;
    PointerRouter* router_ = nullptr;
    vec2 screenSize_{1280, 720};
};

inline World& world() { return World::current(); }

}  // namespace tv
