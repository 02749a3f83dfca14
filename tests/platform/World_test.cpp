// The engine core: lifecycle order, safety of walks that change the scene,
// templates, scenes and timed calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <random>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"

using namespace tv;

namespace {

// Drives a tv::World frame by frame and compares the hooks that ran, in order, with the expected
// list. Probe components append "label.hook" to this shared list, which the WorldTest fixture
// empties before each test and which tests clear again to look at one step alone. Tests that need
// templates or scenes put a TempAssets in place first, so that resources come from a temporary
// directory. The remaining tests ask the world directly about lookups, transforms, timed calls and
// random numbers.
std::vector<std::string> g_calls;

// Records every hook it receives as "name.hook".
class Probe : public Component {
    TV_COMPONENT(Probe)
public:
    // Timed calls find their target by this registered name. The lambda reads the label when it
    // runs, so a label set after construction still counts.
    Probe() {
        registerMethod("ping", [this] { g_calls.push_back(label + ".ping"); });
    }
    void load(const nlohmann::json& j) override { field::get(j, "label", label); }
    void awake() override { g_calls.push_back(label + ".awake"); }
    void onEnable() override { g_calls.push_back(label + ".enable"); }
    void start() override { g_calls.push_back(label + ".start"); }
    // The hook is recorded before the callback runs, so anything the callback causes is listed
    // after it. The scene-changing test relies on the same order in update().
    void fixedUpdate() override {
        g_calls.push_back(label + ".fixed");
        if (onFixed) onFixed();
    }
    void update() override {
        g_calls.push_back(label + ".update");
        if (onUpdate) onUpdate();
    }
    void onDisable() override { g_calls.push_back(label + ".disable"); }
    void onDestroy() override { g_calls.push_back(label + ".destroy"); }
    // The default shows up in the list when hooks run before a test has set its own label.
    std::string label = "p";
    std::function<void()> onFixed, onUpdate;
};

// Points the resource root at a fresh directory for as long as the object lives. Declare it before
// anything is loaded in a test; its destructor puts the old root back and deletes the files.
class TempAssets {
public:
    TempAssets() {
        // The process id keeps test programs running side by side apart. Within one process the
        // name is the same each time, so only one of these may be alive at once.
        dir = std::filesystem::temp_directory_path() / ("tovrel-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Objects");
        std::filesystem::create_directories(dir / "Scenes");
        old = Resources::root();
        Resources::setRoot(dir);
    }
    ~TempAssets() {
        // The root is put back before the directory goes, so it never names a deleted one.
        Resources::setRoot(old);
        std::filesystem::remove_all(dir);
    }
    // The path must lie under Objects or Scenes, the two directories the constructor makes; a
    // stream does not create missing ones.
    void write(const std::string& rel, const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // anything can load it.
        std::ofstream(dir / rel) << text;
        // Without this, a file written again under the same name could be answered from the copy
        // read earlier.
        Resources::clearCache();
    }
    std::filesystem::path dir, old;
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        // Lets templates create the component from the text "Probe"; adding one directly in code
        // does not need it.
        ComponentRegistry::add<Probe>();
    }
    // Sets the label before the component is attached, because attaching to an active object runs
    // awake and onEnable at once and they would be recorded as "p". The object owns the probe; the
    // returned pointer is only for looking at it and must not be used once the object is gone.
    Probe* make(const std::string& label, GameObject* parent = nullptr) {
        GameObject* o = w.createObject(label, parent);
        auto p = std::make_unique<Probe>();
        p->label = label;
        return static_cast<Probe*>(o->addComponent(std::move(p)));
    }
    World w;
};

TEST_F(WorldTest, HooksComeInTheDocumentedOrder) {
    GameObject* o = w.createObject("a");
    o->addComponent<Probe>()->label = "a";
    // awake and onEnable at once; start before the first fixed step; one fixed step per 0.02 s.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.awake", "p.enable"}));  // label set after addComponent
    g_calls.clear();
    // Exactly one fixed step long, so one a.fixed is due and no time is left over for the next
    // frame.
    w.frame(0.02);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.start", "a.fixed", "a.update"}));
    g_calls.clear();
    w.frame(1.0 / 60);  // 1/60 s < 0.02 s: no fixed step in this frame
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.update"}));
    g_calls.clear();
    // Switching off and on repeats onDisable and onEnable only; awake and start run once in a
    // component's life. Destroying an active object disables it first, and both hooks run inside
    // the call.
    o->setActive(false);
    o->setActive(true);
    w.destroy(o);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.disable", "a.enable", "a.disable", "a.destroy"}));
}

TEST_F(WorldTest, FixedStepsAddUpExactlyOverSixtyHertzFrames) {
    make("a");
    // 600 frames of 1/60 s are 10 s, and 10 / 0.02 gives 500 steps. 1/60 has no exact binary form,
    // so a plain running sum could drift and gain or lose a step at the end.
    for (int i = 0; i < 600; ++i) w.frame(1.0 / 60);  // 10 s
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.fixed"), 500);
    EXPECT_DOUBLE_EQ(w.time(), 10.0);
}

TEST_F(WorldTest, InactiveParentHoldsBackChildrenAndDisabledComponentsWait) {
    GameObject* parent = w.createObject("parent");
    parent->setActive(false);
    Probe* child = make("child", parent);
    EXPECT_TRUE(g_calls.empty());  // not awake while its parent is inactive
    // Awake depends only on the object being active, while onEnable, start and the updates also
    // need the component enabled. Disabling it before the parent wakes separates the two.
    child->setEnabled(false);
    parent->setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.awake"}));
    w.frame(0.02);
    EXPECT_EQ(g_calls.size(), 1u);  // disabled: no start, no updates
    // onEnable runs inside this call, but start waits for the next frame. The list is not cleared
    // in this test, so the last check covers the whole history.
    child->setEnabled(true);
    w.frame(0.02);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.awake", "child.enable", "child.start", "child.fixed",
                                                 "child.update"}));
}

TEST_F(WorldTest, WalksSurviveHooksThatChangeTheScene) {
    Probe* a = make("a");
    Probe* b = make("b");
    Probe* c = make("c");
    // Gets the three starts and the first fixed step out of the way, leaving only the effects of
    // the change in the next list.
    w.frame(0.02);
    g_calls.clear();
    // During a's update: destroy b, deactivate c, create d. b and c are skipped; d waits for its start.
    a->onUpdate = [&] {
        w.destroy(b->gameObject());
        c->gameObject()->setActive(false);
        make("d");
        a->onUpdate = nullptr;
    };
    w.frame(1.0 / 60);
    // The disable and destroy entries stand inside a's update, since those hooks run as the change
    // is made. There is no fixed step: the first frame used up its 0.02 s and this one adds only
    // 1/60 s.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.update", "b.disable", "b.destroy", "c.disable", "d.awake",
                                                 "d.enable"}));
    g_calls.clear();
    // The time kept is now 2/60 s, about 0.033, enough for one fixed step. The new object gets its
    // start ahead of that step.
    w.frame(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"d.start", "a.fixed", "d.fixed", "a.update", "d.update"}));
    EXPECT_EQ(w.find("b"), nullptr);
}

TEST_F(WorldTest, FindByNameTagAndPath) {
    GameObject* screen = w.createObject("Screen");
    GameObject* menu = w.createObject("Menu", screen);
    GameObject* btn = w.createObject("Btn", menu);
    btn->setTag("PackObj");
    EXPECT_EQ(w.findPath("Screen/Btn"), btn);  // descendants, not only children
    // findChild follows direct children one level at a time, so "Menu/Btn" is found while "Btn"
    // alone is not. findPath lets a part match at any depth below the one before.
    EXPECT_EQ(screen->findChild("Menu/Btn"), btn);
    EXPECT_EQ(screen->findChild("Btn"), nullptr);
    EXPECT_EQ(w.findWithTag("PackObj"), std::vector<GameObject*>{btn});
    screen->setActive(false);
    EXPECT_EQ(w.find("Btn"), nullptr);  // inactive objects are not found by name
    EXPECT_EQ(w.findAny("Btn"), btn);
    // A path reaches inactive objects as well, unlike find().
    EXPECT_EQ(w.findPath("Screen/Btn"), btn);
}

TEST_F(WorldTest, TransformsComposeAndKeepWorldPlacementOnReparent) {
    GameObject* car = w.createObject("car");
    GameObject* cam = w.createObject("cam");
    car->transform().setPosition({10, 0, 0});
    car->transform().setEulerAngles({0, 90, 0});
    cam->transform().setPosition({10, 4.52f, -4.5f});
    // With true the child keeps its place in the world and its local position is worked out anew.
    // The offset from the car is (0, 4.52, -4.5); undoing the car's quarter turn, which takes +x
    // to -z, gives a local position of (4.5, 4.52, 0).
    cam->setParent(car, true);
    const vec3 p = cam->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 4.52, 1e-4);
    EXPECT_NEAR(p.z, -4.5, 1e-4);
    // Forward (+z) turned 90 degrees about y faces +x.
    EXPECT_NEAR(car->transform().forward().x, 1, 1e-5);
    const vec3 e = eulerFromQuat(quatFromEuler({37, 20, 5}));
    EXPECT_NEAR(e.x, 37, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 5, 1e-3);
    // Angles come back in the range from 0 up to 360, so -10 is read as 350. Code that compares
    // angles must allow for the wrap.
    EXPECT_NEAR(eulerFromQuat(quatFromEuler({-10, 0, 0})).x, 350, 1e-3);
}

// A world matrix is kept between calls: every change above or at an object must reach the one kept for it.
TEST_F(WorldTest, KeptWorldMatricesFollowEveryChangeAboveThem) {
    GameObject* top = w.createObject("top");
    GameObject* mid = w.createObject("mid", top);
    GameObject* leaf = w.createObject("leaf", mid);
    GameObject* other = w.createObject("other");
    other->transform().setLocalPosition({0, 0, 9});
    // The matrix worked out afresh, from the top down.
    std::function<mat4(const GameObject*)> fresh = [&](const GameObject* o) {
        return o->parent() ? fresh(o->parent()) * o->transform().localMatrix() : o->transform().localMatrix();
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"top moved", [&] { top->transform().setLocalPosition({1, 2, 3}); }},
        {"top turned", [&] { top->transform().setLocalEulerAngles({0, 30, 0}); }},
        {"top scaled", [&] { top->transform().setLocalScale({2, 2, 2}); }},
        {"mid turned", [&] { mid->transform().setLocalRotation(quatFromEuler({10, 0, 5})); }},
        {"mid rotation put back", [&] { mid->transform().restoreLocalRotation(quat(1, 0, 0, 0)); }},
        {"mid placed in the world", [&] { mid->transform().setPosition({4, 0, 0}); }},
        {"leaf turned in the world", [&] { leaf->transform().setRotation(quatFromEuler({0, 0, 45})); }},
        {"leaf turned about a point", [&] { leaf->transform().rotateAround({0, 0, 0}, {0, 1, 0}, 20); }},
        {"mid moved to another parent", [&] { mid->setParent(other, false); }},
        {"mid's new parent moved", [&] { other->transform().setLocalPosition({0, 5, 9}); }},
        {"mid's old parent moved (no effect)", [&] { top->transform().setLocalPosition({7, 7, 7}); }},
        {"mid destroyed, leaf with it", [&] { w.destroy(mid); }},
    };
    for (const auto& [what, change] : changes) {
        (void)leaf->transform().worldMatrix();  // kept before the change
        change();
        if (mid->destroyed()) break;
        EXPECT_EQ(leaf->transform().worldMatrix(), fresh(leaf)) << what;
        EXPECT_EQ(mid->transform().worldMatrix(), fresh(mid)) << what;
        EXPECT_EQ(leaf->transform().position(), vec3(fresh(leaf)[3])) << what;
    }
}

TEST_F(WorldTest, TimedCallsFireOnceRepeatAndCancel) {
    Probe* p = make("t");
    // A negative answer means that no call is waiting, which keeps it apart from 0, a call that is
    // due now.
    EXPECT_LT(w.secondsToNextTimedCall(), 0) << "none waiting";
    p->invoke("ping", 0.5f);
    EXPECT_TRUE(p->isInvoking("ping"));
    EXPECT_NEAR(w.secondsToNextTimedCall(), 0.5, 1e-6);
    for (int i = 0; i < 29; ++i) w.frame(1.0 / 60);  // 0.483 s
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "t.ping"), 0);
    // 29 frames have passed, so 0.5 - 29/60 = 1/60 s remains, written here as 0.5/30.
    EXPECT_NEAR(w.secondsToNextTimedCall(), 0.5 / 30, 1e-6) << "what a resting game may sleep";
    w.frame(1.0 / 60);  // 0.5 s
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "t.ping"), 1);
    EXPECT_FALSE(p->isInvoking("ping"));
    EXPECT_LT(w.secondsToNextTimedCall(), 0) << "the call is done";

    g_calls.clear();
    p->invokeRepeating("ping", 1.0f, 0.001f);  // faster than the frame: once a frame
    for (int i = 0; i < 120; ++i) w.frame(1.0 / 60);
    // The first call is due after 1 s, at frame 60, and then one comes with each frame through
    // 120: 120 - 60 + 1 = 61. An interval shorter than a frame does not bring several calls in one
    // frame.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "t.ping"), 61);
    EXPECT_LT(w.secondsToNextTimedCall(), 1.0 / 60) << "due by the next frame";
    p->cancelInvoke("ping");
    // Without a name the question covers every timed call of the component.
    EXPECT_FALSE(p->isInvoking());
    EXPECT_LT(w.secondsToNextTimedCall(), 0) << "a cancelled call is not waited for";
    w.frame(1.0 / 60);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "t.ping"), 61);

    p->invoke("ping", 0.1f);
    w.destroy(p->gameObject());  // destruction drops the call
    EXPECT_LT(w.secondsToNextTimedCall(), 0) << "nor is one of a destroyed object";
    // Twelve frames are 0.2 s, well past the 0.1 s delay, so a call that outlived its object would
    // have shown. The count stays at the 61 reached before.
    for (int i = 0; i < 12; ++i) w.frame(1.0 / 60);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "t.ping"), 61);
}

TEST_F(WorldTest, TemplatesBuildTreesWithFieldsAndReportBadContent) {
    TempAssets assets;
    assets.write("Objects/Thing.json", R"({"name":"Thing","tag":"ColliderObjects","children":[
        {"name":"Kid","active":false,"position":[1,2,3],"components":[{"type":"Probe","label":"kid"}]},
        {"name":"Other","components":[{"type":"Probe","label":"other"},{"type":"NoSuchType"}]}]})");
    // A template that names itself would expand for ever; instantiate must notice this and return
    // null.
    assets.write("Objects/Loop.json", R"({"template":"Objects/Loop"})");
    assets.write("Objects/Broken.json", R"({"name": )");
    // Must exist before the first instantiate, so that the messages about bad content are caught.
    LogCapture log;
    GameObject* t = w.instantiate("Objects/Thing");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tag(), "ColliderObjects");
    GameObject* kid = t->findChild("Kid");
    ASSERT_NE(kid, nullptr);
    EXPECT_FALSE(kid->activeSelf());
    EXPECT_EQ(kid->transform().localPosition(), vec3(1, 2, 3));
    EXPECT_EQ(kid->getComponent<Probe>()->label, "kid");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"other.awake", "other.enable"}));  // hooks after the tree exists
    // An unknown component type is reported and left out, and the rest of the tree is still built.
    // A file that cannot be read as JSON, in contrast, gives no object at all.
    EXPECT_TRUE(log.contains("NoSuchType"));
    EXPECT_EQ(w.instantiate("Objects/Loop"), nullptr);
    EXPECT_EQ(w.instantiate("Objects/Broken"), nullptr);
    EXPECT_EQ(w.instantiate("Objects/Missing"), nullptr);
    // A name that leads out of the resource root gives null like a missing template.
    EXPECT_EQ(w.instantiate("../outside"), nullptr);
    EXPECT_TRUE(log.contains("not valid JSON"));
}

TEST_F(WorldTest, SceneLoadsReplaceTheSceneAndKeepPersistentObjects) {
    TempAssets assets;
    // The position in this list is the scene's index, so loadScene(1) below means "Level".
    assets.write("Scenes/build.json", R"(["Start","Level"])");
    assets.write("Scenes/Start.json", R"({"objects":[{"name":"StartThing"}]})");
    assets.write("Scenes/Level.json", R"({"objects":[{"name":"Cone","tag":"ColliderObjects"}]})");
    w.loadSceneNow("Start");
    GameObject* keep = w.createObject("Keep");
    keep->setPersistent(true);
    // Not marked persistent itself; it survives the load because its parent does.
    GameObject* child = w.createObject("KeepChild", keep);
    std::vector<std::string> loaded;
    // Subscribed after Start was loaded, so the first name it can hear is Level. The later load of
    // Start must not reach it, which leaves just one entry in the list.
    w.subscribeSceneLoaded("h", [&](const std::string& n) {
        loaded.push_back(n);
        w.unsubscribeSceneLoaded("h");  // a one-time handler
    });
    w.loadScene(1);
    EXPECT_NE(w.find("StartThing"), nullptr);  // the load completes at the end of the frame
    w.frame(1.0 / 60);
    EXPECT_EQ(w.find("StartThing"), nullptr);
    EXPECT_NE(w.find("Cone"), nullptr);
    EXPECT_EQ(w.find("Keep"), keep);
    EXPECT_EQ(w.find("KeepChild"), child);
    EXPECT_EQ(w.activeScene(), "Level");
    w.loadScene("Start");
    w.frame(1.0 / 60);
    EXPECT_EQ(loaded, std::vector<std::string>{"Level"});
    EXPECT_FALSE(w.isSubscribedSceneLoaded("h"));
}

// The walks and the active-in-hierarchy answers are kept between changes of the scene graph.
// Whatever the changes, they must answer as if worked out afresh from the tree: this drives a
// seeded mix of activations, reparenting, enabling, creation and destruction, and checks every
// object's answer, the root list and which components a frame updates, after every change.
TEST_F(WorldTest, KeptActivityAndWalksFollowEveryChangeOfTheTree) {
    // A fixed seed makes a failure come back at the same step, which the messages below name.
    std::mt19937 rng(20261224u);
    std::vector<Probe*> probes;
    // Runs in step with probes, one flag for each index. Pointers of destroyed probes stay in the
    // list so that indexes keep their meaning, and the flag must be looked at before such a
    // pointer is followed.
    std::vector<bool> destroyedFlags;
    auto live = [&](size_t i) { return !destroyedFlags[i]; };
    // Gives nothing when no probe is left alive; the loop below then creates a new root instead of
    // changing one.
    auto pick = [&]() -> std::optional<size_t> {
        std::vector<size_t> alive;
        for (size_t i = 0; i < probes.size(); ++i)
            if (live(i)) alive.push_back(i);
        if (alive.empty()) return std::nullopt;
        return alive[std::uniform_int_distribution<size_t>(0, alive.size() - 1)(rng)];
    };
    // The reference answer: climbs from the object to its root and asks each one afresh, using
    // nothing the world has kept. An object is active only if it and all its ancestors are.
    auto walkedActive = [](const GameObject* o) {
        for (; o; o = o->parent())
            if (!o->activeSelf() || o->destroyed()) return false;
        return true;
    };
    int created = 0;
    auto create = [&](GameObject* parent) {
        probes.push_back(make("o" + std::to_string(created++), parent));
        destroyedFlags.push_back(false);
    };
    for (int i = 0; i < 6; ++i) create(nullptr);
    for (int step = 0; step < 400; ++step) {
        // Six equally likely changes, but destruction also needs a step divisible by four and
        // otherwise becomes a move to the root. Over 400 steps that is about 67 creations to 17
        // destructions, so the tree grows even though a destruction can take many objects.
        const int op = std::uniform_int_distribution<int>(0, 5)(rng);
        const auto a = pick(), b = pick();
        if (!a) {
            create(nullptr);
        } else if (op == 0) {
            probes[*a]->gameObject()->setActive(!probes[*a]->gameObject()->activeSelf());
        } else if (op == 1 && b) {
            // Picking the same probe twice moves it to the root. The second may also be a
            // descendant of the first, so setParent must never leave a cycle, or walkedActive
            // would not end.
            probes[*a]->gameObject()->setParent(*a == *b ? nullptr : probes[*b]->gameObject());
        } else if (op == 2) {
            probes[*a]->setEnabled(!probes[*a]->enabled());
        } else if (op == 3) {
            // Two in three new objects go under an existing one, the rest become roots.
            create(rng() % 3 ? probes[*a]->gameObject() : nullptr);
        } else if (op == 4 && step % 4 == 0) {
            // Destroying takes the descendants along.
            GameObject* gone = probes[*a]->gameObject();
            w.destroy(gone);
            // The objects can still be asked right after the call. Flagging the whole lost subtree
            // now keeps the checks below from following its pointers later.
            for (size_t i = 0; i < probes.size(); ++i)
                if (live(i) && probes[i]->gameObject()->destroyed()) destroyedFlags[i] = true;
        } else {
            probes[*a]->gameObject()->setParent(nullptr);
        }
        std::vector<std::string> expectedUpdates;
        std::vector<GameObject*> expectedRoots;
        // Going by index builds both lists in creation order. Updates and roots must keep that
        // order whatever the reparenting, since the vectors are compared element by element.
        for (size_t i = 0; i < probes.size(); ++i) {
            if (!live(i)) continue;
            GameObject* o = probes[i]->gameObject();
            ASSERT_EQ(o->activeInHierarchy(), walkedActive(o)) << o->path() << " after step " << step;
            // make() gives the object and its probe the same text, so the object's name predicts
            // the entry the probe records.
            if (walkedActive(o) && probes[i]->enabled()) expectedUpdates.push_back(o->name() + ".update");
            if (!o->parent()) expectedRoots.push_back(o);
        }
        ASSERT_EQ(w.roots(), expectedRoots) << "after step " << step;
        // Drops the enable, disable and awake entries that the change itself caused.
        g_calls.clear();
        w.frame(1.0 / 60);  // shorter than a fixed step: start() and update() only
        std::vector<std::string> updates;
        // Other hooks in the frame, such as the start of a newly active probe, are not part of the
        // comparison.
        for (const std::string& c : g_calls)
            if (c.ends_with(".update")) updates.push_back(c);
        ASSERT_EQ(updates, expectedUpdates) << "after step " << step;
        for (size_t i = 0; i < probes.size(); ++i)
            if (live(i) && probes[i]->gameObject()->destroyed()) destroyedFlags[i] = true;
    }
    // The mix did reach deep, partly inactive trees.
    int deep = 0;
    // Counts objects that have a grandparent, that is, those at least three levels down.
    for (size_t i = 0; i < probes.size(); ++i)
        if (live(i) && probes[i]->gameObject()->parent() && probes[i]->gameObject()->parent()->parent()) ++deep;
    EXPECT_GT(deep, 3);
}

// A kind of probe, and a component of another kind, for looking components up by class.
class LoudProbe : public Probe {
    TV_COMPONENT(LoudProbe)
};
// Has no hooks of its own, so it serves both as a component that is not a Probe and as one the
// frame walks can pass over.
class Marker : public Component {
    TV_COMPONENT(Marker)
};

TEST_F(WorldTest, ComponentsAreFoundByTheirClassAndByTheClassesTheyDeriveFrom) {
    GameObject* plain = w.createObject("plain");
    Probe* p = plain->addComponent<Probe>();
    GameObject* loud = w.createObject("loud", plain);
    Marker* m = loud->addComponent<Marker>();
    // Added after the Marker, so a search for Probe on this object has to go past a component that
    // does not match.
    LoudProbe* lp = loud->addComponent<LoudProbe>();
    // Asked in both orders and twice, so that a remembered answer for one pair cannot leak into another.
    for (int round = 0; round < 2; ++round) {
        // The relation runs one way: a LoudProbe is found as a Probe, but a plain Probe is not a
        // LoudProbe.
        EXPECT_EQ(plain->getComponent<LoudProbe>(), nullptr);
        EXPECT_EQ(plain->getComponent<Probe>(), p);
        EXPECT_EQ(loud->getComponent<Probe>(), lp);
        EXPECT_EQ(loud->getComponent<LoudProbe>(), lp);
        EXPECT_EQ(loud->getComponent<Marker>(), m);
        EXPECT_EQ(plain->getComponent<Marker>(), nullptr);
        EXPECT_EQ(componentCast<Probe>(static_cast<Component*>(m)), nullptr);
        EXPECT_EQ(componentCast<Component>(static_cast<Component*>(m)), m);
        std::vector<Probe*> all;
        // The search takes in the object itself before its children, so p stands ahead of lp.
        plain->getComponentsInChildren(all);
        EXPECT_EQ(all, (std::vector<Probe*>{p, lp}));
    }
}

// The frame's walks skip the hooks a class has no code for; what a class inherits counts as its own.
class TicksOnly : public Component {
    TV_COMPONENT(TicksOnly)
public:
    // A fixed text instead of a label, so the derived class below records the same entry and the
    // two can be counted together.
    void update() override { g_calls.push_back("ticks.update"); }
};
class TicksToo : public TicksOnly {
    TV_COMPONENT(TicksToo)
};

TEST_F(WorldTest, FrameWalksKnowWhichHooksEachClassHasCodeFor) {
    // Filling the table also builds the scene: each row creates an object with one component, and
    // those same components run in the frame below. The second value is a set of bits, 0 for a
    // class with neither hook.
    const std::pair<const Component*, uint32_t> cases[] = {
        {w.createObject("probe")->addComponent<Probe>(), Component::kFixedUpdate | Component::kUpdate},
        {w.createObject("loud")->addComponent<LoudProbe>(), Component::kFixedUpdate | Component::kUpdate},
        {w.createObject("marker")->addComponent<Marker>(), 0u},
        {w.createObject("ticks")->addComponent<TicksOnly>(), Component::kUpdate},
        {w.createObject("too")->addComponent<TicksToo>(), Component::kUpdate},
    };
    for (const auto& [c, hooks] : cases) EXPECT_EQ(c->frameHooks(), hooks) << c->typeName();
    g_calls.clear();
    w.frame(0.02);
    // One entry from each of the two ticking classes: the inherited update must really be called,
    // not just be reported in the bits.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "ticks.update"), 2);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "p.fixed"), 2);  // probe and loud probe
}

// What only shows on screen: placed when a frame is drawn or looked at, once a frame, never by the frame itself.
class Picture : public Component {
    TV_COMPONENT(Picture)
public:
    void refreshView() override { g_calls.push_back("picture.view"); }
};

TEST_F(WorldTest, ViewsAreRefreshedOnlyWhenAskedAndOnceAFrame) {
    GameObject* o = w.createObject("picture");
    EXPECT_EQ(o->addComponent<Picture>()->frameHooks(), Component::kRefreshView);
    make("probe");
    w.refreshViews();  // not started yet: nothing to refresh
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "picture.view"), 0);
    for (int i = 0; i < 3; ++i) w.frame(1.0 / 60);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "picture.view"), 0);  // a game that draws nothing
    w.refreshViews();
    w.refreshViews();  // drawn and looked at in the same frame: once
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "picture.view"), 1);
    w.frame(1.0 / 60);
    w.refreshViews();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "picture.view"), 2);
    o->setActive(false);
    w.frame(1.0 / 60);
    w.refreshViews();  // hidden: not placed
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "picture.view"), 2);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "probe.update"), 5);  // the frame's own walks go on
}

TEST_F(WorldTest, SeededRandomNumbersRepeat) {
    w.random().seed(7);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(w.random().range(0, 2));
    // Seeding again must restart the sequence from its beginning, so the 20 numbers drawn before
    // come back in the same order.
    w.random().seed(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(w.random().range(0, 2), a[static_cast<size_t>(i)]);
    for (int i = 0; i < 200; ++i) {
        // Both ends are allowed for floats.
        const float f = w.random().range(0.0f, 4.0f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 4.0f);
    }
    // A range whose ends are equal still gives a number, that end itself.
    EXPECT_EQ(w.random().range(3, 3), 3);
}

// What the game keeps per world: one value per world, fresh in the next one, and still there for a
// component that leaves it as a killed game ends (no hooks, only destructors).
struct Tally {
    std::vector<std::string> names;
};

class Counted : public Component {
    TV_COMPONENT(Counted)
public:
    ~Counted() override {
        if (gameObject()) gameObject()->world().registry<Tally>().names.push_back("gone");
    }
};

TEST_F(WorldTest, RegistriesBelongToTheirWorldAndOutliveItsObjects) {
    w.registry<Tally>().names.push_back("first");
    EXPECT_EQ(&w.registry<Tally>(), &w.registry<Tally>());
    w.createObject("Bay")->addComponent<Counted>();
    {
        World other;
        EXPECT_TRUE(other.registry<Tally>().names.empty()) << "another world has its own";
        other.createObject("Bay")->addComponent<Counted>();
    }  // its object's destructor reached its registry as it ended
    EXPECT_EQ(w.registry<Tally>().names, std::vector<std::string>{"first"});
    w.clear();
    EXPECT_TRUE(w.registry<Tally>().names.empty()) << "a cleared world starts its registries afresh";
}

}  // namespace
