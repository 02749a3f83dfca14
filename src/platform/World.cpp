/*
 * Owns the game's objects, builds them from JSON templates and scenes, and drives their components
 * frame by frame. A component goes through awake, onEnable and, at the next startPending(), start;
 * only then do the per-frame hooks reach it. Destroying runs the closing hooks at once but leaves
 * the memory in place until freeDestroyed(), so pointers taken earlier in a frame can still be
 * asked whether their object is destroyed. Time is counted in whole ticks, shared by the fixed
 * steps and the timed calls. Kept lists of roots and hooks are rebuilt when graphVersion_ differs,
 * so a change to the tree has to call graphChanged().
 */
#include "platform/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneCheck.h"

namespace tv {
namespace {
// Children and template references both count as a level, so this bounds the recursion of build()
// in either direction.
constexpr int kMaxTemplateDepth = 32;
constexpr int64_t kMaxFrameTicks = World::kTicksPerSecond / 3;  // a stall counts as 1/3 s at most

int64_t toTicks(double seconds) {
    // Written as a negation so that NaN gives 0 too, not just zero and negative times.
    if (!(seconds > 0)) return 0;
    return static_cast<int64_t>(std::llround(seconds * World::kTicksPerSecond));
}
}  // namespace

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // The distribution includes both ends, so hi - 1 leaves hi out: range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(lo, hi - 1)(engine_);
}
float Random::range(float lo, float hi) {
    if (hi <= lo) return lo;
    // This distribution leaves its upper end out; moving that end to the next float above lets hi
    // itself come up, unlike in the int version.
    return std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1.0f))(engine_);
}

World::World() {
    static std::atomic<uint64_t> worlds{0};
    // Serials start at 1, which leaves 0 free to mean "no world" in an ObjectRef.
    serial_ = ++worlds;
    current_ = this;
}

World::~World() {
    // Runs before current_ is dropped, so destructors of objects in the current world can still
    // reach it.
    clear();
    if (current_ == this) current_ = nullptr;
}


// ---------------------------------------------------------------- objects

GameObject* World::createObject(std::string name, GameObject* parent) {
    auto o = std::make_unique<GameObject>(*this, std::move(name));
    o->id_ = nextId_++;
    GameObject* raw = o.get();
    // objects_ is the owner; the parent and its child list hold plain pointers. New objects go to
    // the end, so the searches by name below meet older objects first.
    objects_.push_back(std::move(o));
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(raw);
        raw->refreshActive();
    }
    graphChanged();
    return raw;
}

namespace {
// Objects under construction from a template get their hooks only once the whole tree exists.
int g_building = 0;
}  // namespace

void World::objectActivated(GameObject* o) {
    // Silent while a template is being built: instantiateJson() calls the hooks itself once the
    // tree is complete.
    if (g_building == 0 && o->activeInHierarchy()) awakeAndEnable(o);
}

void World::awakeAndEnable(GameObject* o) {
    // By index, with the size read again each time, because a hook may add components and move the
    // vector's storage.
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        // An earlier hook may have switched the object off. The remaining components then wait
        // until it is activated again.
        if (!o->activeInHierarchy()) return;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        if (c->enabled_ && !c->enabledCalled_ && o->activeInHierarchy()) {
            // Set before the call, so that a hook which leads back here does not get a second
            // onEnable. The flag also tells destroyRecursive() that an onDisable is owed.
            c->enabledCalled_ = true;
            c->onEnable();
            if (!c->started_) pendingStart_.push_back(c);
        }
    }
}

// Builds one entry and, by recursion, what is below it, without running hooks. A template
// reference first builds the template under the same parent and then lays its own name, tag,
// active state and transform over the result; "components" and "children" are read only from an
// entry that is not a reference. Null means that nothing was built for this entry, and a parent
// simply goes without that child.
GameObject* World::build(const nlohmann::json& e, GameObject* parent, int depth) {
    if (!e.is_object()) {
        logError("template entry is not an object; skipped");
        return nullptr;
    }
    if (depth > kMaxTemplateDepth) {
        logError("templates nest too deep (a template that includes itself?); entry skipped");
        return nullptr;
    }
    GameObject* o = nullptr;
    if (auto t = e.find("template"); t != e.end() && t->is_string()) {
        const nlohmann::json* base = Resources::loadJson(t->get<std::string>());
        if (!base) return nullptr;
        // The template may itself refer to another one, so the innermost is built first and the
        // outermost reference has the last word.
        o = build(*base, parent, depth + 1);
        if (!o) return nullptr;
    } else {
        std::string name = "GameObject";
        field::get(e, "name", name);
        o = createObject(std::move(name), parent);
        if (auto cs = e.find("components"); cs != e.end() && cs->is_array()) {
            for (const auto& ce : *cs) {
                std::string type;
                if (ce.is_object()) field::get(ce, "type", type);
                auto c = ComponentRegistry::create(type);
                if (!c) {
                    logError("unknown component type \"" + type + "\" on " + o->path() + "; skipped");
                    continue;
                }
                bool en = true;
                field::get(ce, "enabled", en);
                // The enabled state and the fields are set before the component joins the object,
                // so its first hook already finds them.
                c->enabled_ = en;
                c->load(ce);
                o->addComponent(std::move(c));
            }
        }
        if (auto ch = e.find("children"); ch != e.end() && ch->is_array())
            for (const auto& ce : *ch) build(ce, o, depth + 1);
    }
    // Per-use values (for template references these override the template's own).
    if (auto n = e.find("name"); n != e.end() && n->is_string()) o->name_ = n->get<std::string>();
    field::get(e, "tag", o->tag_);
    field::get(e, "active", o->activeSelf_);
    o->refreshActive();
    // Starts from the value already there, so a reference that gives no position keeps its
    // template's. Scale works the same way below.
    vec3 v = o->transform_.localPosition_;
    field::get(e, "position", v);
    o->transform_.setLocalPosition(v);
    if (e.contains("rotation")) {
        vec3 r = o->transform_.localEulerAngles();
        field::get(e, "rotation", r);
        o->transform_.setLocalEulerAngles(r);
    }
    v = o->transform_.localScale_;
    field::get(e, "scale", v);
    o->transform_.setLocalScale(v);
    return o;
}

GameObject* World::instantiateJson(const nlohmann::json& entry, GameObject* parent) {
    // A counter and not a flag, so that a build started inside another one does not switch the
    // hooks back on when it ends.
    ++g_building;
    GameObject* o = build(entry, parent, 0);
    --g_building;
    if (!o) return nullptr;
    // Hooks in hierarchy order, parents first.
    std::vector<GameObject*> order{o};
    // The list grows while it is walked, which gives level order: a root with children A and B,
    // where A has a child A1, comes out as root, A, B, A1.
    for (size_t i = 0; i < order.size(); ++i)
        for (GameObject* c : order[i]->children_) order.push_back(c);
    // Checked again for each object, as a hook of an earlier one may have destroyed it or switched
    // it off.
    for (GameObject* x : order)
        if (!x->destroyed_ && x->activeInHierarchy()) awakeAndEnable(x);
    return o;
}

GameObject* World::instantiate(std::string_view resourcePath, GameObject* parent) {
    const nlohmann::json* t = Resources::loadJson(resourcePath);
    if (!t) return nullptr;
    // A template is outside input too: what is wrong with it is said once, naming the file and field;
    // the object is still built, with that field at its default.
    if (const std::string why = objectProblem(*t, std::string(resourcePath) + ".json"); !why.empty())
        logError("template " + std::string(resourcePath) + ".json: " + why + "; built with that field at its default");
    return instantiateJson(*t, parent);
}

// Children go before their parent. Within an object, every onDisable that is owed runs before the
// first onDestroy, so a component being destroyed still finds its neighbours in place, though
// disabled.
void World::destroyRecursive(GameObject* o) {
    if (o->destroyed_) return;
    // Walks a copy, since a hook may change the child list.
    for (GameObject* c : std::vector<GameObject*>(o->children_)) destroyRecursive(c);
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->onDisable();
        }
    }
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        // A component that was never awake gets no onDestroy. Its timed calls are cancelled after
        // the hook, which also catches those the hook itself has set.
        if (c->awoken_) c->onDestroy();
        cancelInvoke(c, std::nullopt);
    }
    o->destroyed_ = true;
    o->activeInHierarchy_ = false;
    anyDestroyed_ = true;
    graphChanged();
}

void World::destroy(GameObject* o) {
    if (!o || o->destroyed_) return;
    destroyRecursive(o);
    // Only the top object is cut from its parent, and only after the hooks, which can therefore
    // still look up the tree. The objects below keep their links to each other.
    if (GameObject* p = o->parent()) {
        std::erase(p->children_, o);
        o->transform_.parent_ = nullptr;
        o->transform_.moved();
        graphChanged();
    }
}

void World::freeDestroyed() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    // The UI keeps the objects a finger pressed or hovers from frame to frame: let it forget the
    // destroyed ones while they can still be asked, not after they are freed.
    if (router_) router_->forgetDestroyed();
    // Has to come before objects_ is trimmed, because the test reads each component's object. The
    // timers of destroyed objects were already cancelled in destroyRecursive().
    std::erase_if(pendingStart_, [](Component* c) { return c->object_->destroyed_; });
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
    graphChanged();
}

GameObject* World::findById(uint64_t id) const {
    // An object that is destroyed but not yet freed counts as gone.
    for (const auto& o : objects_)
        if (o->id_ == id) return o->destroyed_ ? nullptr : o.get();
    return nullptr;
}

ObjectRef::ObjectRef(const GameObject* object)
    : world_(object ? object->world().serial() : 0), id_(object ? object->id() : 0) {}

GameObject* ObjectRef::get() const {
    // The serial keeps a reference taken in another world from finding an unrelated object that
    // happens to have the same id here.
    if (id_ == 0 || !World::hasCurrent() || World::current().serial() != world_) return nullptr;
    return World::current().findById(id_);
}

GameObject* World::find(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* World::findAny(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// A copy, for callers that destroy roots while walking them, as doSceneLoad() does; the kept list
// would be rebuilt under them by the next rootObjects() call.
std::vector<GameObject*> World::roots() const { return rootObjects(); }

const std::vector<GameObject*>& World::rootObjects() const {
    if (rootListVersion_ != graphVersion_) {
        rootList_.clear();
        for (auto& o : objects_)
            if (!o->destroyed_ && !o->parent()) rootList_.push_back(o.get());
        rootListVersion_ = graphVersion_;
    }
    return rootList_;
}

// For "Hud/Panel/Title" it picks a root named Hud, then looks for Panel below it and Title below
// that. Null as soon as one part is not found.
GameObject* World::findPath(std::string_view path) const {
    size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    GameObject* cur = nullptr;
    for (GameObject* r : rootObjects())  // prefer an active root of that name (the kept list: no copy)
        if (r->name_ == first && (!cur || (!cur->activeSelf_ && r->activeSelf_))) cur = r;
    // No root has that name, so the path may start at any object, inactive ones included.
    if (!cur) cur = findAny(first);
    while (cur && slash != std::string_view::npos) {
        path = path.substr(slash + 1);
        slash = path.find('/');
        cur = cur->findDescendant(path.substr(0, slash));
    }
    return cur;
}

Component* World::findComponentByType(std::string_view typeName) const {
    for (auto& o : objects_) {
        if (o->destroyed_) continue;
        if (Component* c = o->getComponentByName(typeName)) return c;
    }
    return nullptr;
}

// ---------------------------------------------------------------- frame

void World::walk(void (Component::*hook)(), uint32_t which) {
    // Each of the three hooks has its own kept list and its own version, so refreshing one does
    // not make another look up to date.
    const size_t k = which == Component::kFixedUpdate ? 0 : which == Component::kUpdate ? 1 : 2;
    std::vector<Component*>& list = walkList_[k];
    if (walkListVersion_[k] != graphVersion_) {
        list.clear();
        for (auto& o : objects_) {
            if (o->destroyed_ || !o->activeInHierarchy()) continue;
            for (auto& c : o->components_)
                if (c->enabled_ && c->started_ && (c->frameHooks() & which)) list.push_back(c.get());
        }
        walkListVersion_[k] = graphVersion_;
    }
    // Hooks may change the graph (and so the kept list): walk a copy.
    walkBuffer_.assign(list.begin(), list.end());
    // The buffer may be reused by a nested walk (not expected); iterate by index on a stable size.
    const size_t n = walkBuffer_.size();
    for (size_t i = 0; i < n && i < walkBuffer_.size(); ++i) {
        Component* c = walkBuffer_[i];
        // The list was right when the walk began, but an earlier hook may have destroyed, disabled
        // or deactivated this one.
        if (c->object_->destroyed_ || !c->enabled_ || !c->object_->activeInHierarchy()) continue;
        (c->*hook)();
    }
}

void World::startPending() {
    if (pendingStart_.empty()) return;
    std::vector<Component*> batch;
    // Emptied first, so that what start() creates lands in pendingStart_ and waits for the next
    // call and does not grow the batch being walked.
    batch.swap(pendingStart_);
    for (Component* c : batch) {
        // A component enabled, disabled and enabled again before its start is listed twice; the
        // second entry ends here.
        if (c->started_ || c->object_->destroyed_) continue;
        if (!c->isActiveAndEnabled()) continue;  // started when it is next enabled
        c->started_ = true;
        // The lists in walk() take started components only, so they are out of date now.
        graphChanged();
        c->start();
    }
    // Hands the batch's storage back for reuse, unless a start() has queued something new.
    if (pendingStart_.empty()) pendingStart_.swap(batch), pendingStart_.clear();
}

void World::fixedStep() {
    inFixedStep_ = true;
    startPending();
    walk(&Component::fixedUpdate, Component::kFixedUpdate);
    if (physics_) physics_->step(fixedDeltaTime());
    inFixedStep_ = false;
}

void World::dispatchContact(GameObject* object, const Contact& contact) {
    if (!object || object->destroyed_) return;
    // The count is taken first, so a component added by a handler does not get this contact; the
    // second bound covers components removed meanwhile.
    const size_t n = object->components_.size();
    for (size_t i = 0; i < n && i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (c->started_ && c->isActiveAndEnabled()) c->onCollisionEnter(contact);
    }
}

// Order matters here: input is routed before any hook, fixed steps run before update, timed calls
// after it, and a requested scene change waits until the hooks are done. Destroyed objects are
// freed last.
void World::frame(double dtSeconds) {
    const int64_t dt = std::min(toTicks(dtSeconds), kMaxFrameTicks);
    ticks_ += dt;
    deltaTime_ = static_cast<float>(dt) / kTicksPerSecond;
    ++frameCount_;

    const auto& events = input_.beginFrame();
    if (router_) router_->route(events);

    startPending();
    fixedAccumulator_ += dt;
    // Runs as many whole steps as the time gathered holds and keeps the rest. With a step of 20
    // ticks, 50 gathered give two steps and leave 10 for the next frame.
    while (fixedAccumulator_ >= kFixedStepTicks) {
        fixedAccumulator_ -= kFixedStepTicks;
        fixedStep();
    }
    // Again, so that objects created in the fixed steps are started before their first update.
    startPending();
    walk(&Component::update, Component::kUpdate);
    runTimers();
    if (pendingScene_) doSceneLoad();
    freeDestroyed();
}

size_t World::nextRegistryIndex() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void World::refreshViews() {
    // Callers may ask several times a frame; the hooks run on the first call only.
    if (viewsRefreshed_ == frameCount_) return;
    viewsRefreshed_ = frameCount_;
    walk(&Component::refreshView, Component::kRefreshView);
}

// ---------------------------------------------------------------- timed calls

void World::invoke(Component* target, std::string_view method, float delay, float rate) {
    if (!target) return;
    // A negative rate means a single call, and a rate of 0 becomes one tick. With no delay the
    // call is due at once: set from update() it runs in the same frame, set from a timed call it
    // runs in the next, as that batch is already gathered.
    Timer t{target, std::string(method), ticks_ + toTicks(delay), rate < 0 ? -1 : std::max<int64_t>(1, toTicks(rate)),
            timerOrder_++};
    timers_.push_back(std::move(t));
}

void World::cancelInvoke(const Component* target, std::optional<std::string_view> method) {
    // Only marks them. The entries are removed in runTimers() or freeDestroyed(), and a call
    // already gathered for this frame is still stopped by the mark.
    for (Timer& t : timers_)
        if (t.target == target && (!method || t.method == *method)) t.cancelled = true;
}

bool World::isInvoking(const Component* target, std::optional<std::string_view> method) const {
    for (const Timer& t : timers_)
        if (!t.cancelled && t.target == target && (!method || t.method == *method)) return true;
    return false;
}

double World::secondsToNextTimedCall() const {
    std::optional<int64_t> next;
    for (const Timer& t : timers_)
        if (!t.cancelled && !t.target->object_->destroyed_ && (!next || t.due < *next)) next = t.due;
    // -1 means that no call is waiting; an overdue one gives 0.
    if (!next) return -1;
    return static_cast<double>(std::max<int64_t>(*next - ticks_, 0)) / kTicksPerSecond;
}

void World::runTimers() {
    dueBuffer_.clear();
    for (const Timer& t : timers_)
        if (!t.cancelled && t.due <= ticks_) dueBuffer_.push_back(t);
    if (dueBuffer_.empty()) {
        std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
        return;
    }
    // By due time, then by the order in which they were set, so equal times run in a repeatable
    // order.
    std::sort(dueBuffer_.begin(), dueBuffer_.end(),
              [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (const Timer& d : dueBuffer_) {
        // Looked up anew by its unique order number, because the calls before it may have added
        // timers and moved the vector.
        auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.order == d.order; });
        if (it == timers_.end() || it->cancelled) continue;
        if (it->rate < 0) {
            // Ended before the call, so isInvoking() is already false inside it and the method can
            // set itself up again.
            it->cancelled = true;
        } else {
            // Counted from the due time and not from now, so a repeating call does not drift: due
            // at 130 with rate 10 and run at 135, it is next due at 140. One due at 100 would come
            // to 110, already past, and is put at 136.
            it->due += it->rate;
            if (it->due <= ticks_) it->due = ticks_ + 1;  // at most once a frame
        }
        Component* target = d.target;
        if (target->object_->destroyed_) continue;
        if (!target->callMethod(d.method))
            logWarning("timed call of unknown operation " + std::string(target->typeName()) + "." + d.method);
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

// ---------------------------------------------------------------- scenes

std::vector<std::string> World::buildList() const {
    std::vector<std::string> out;
    // Entries that are not strings are left out and take no index: in ["Menu", 3, "Track"], Track
    // has index 1.
    if (const nlohmann::json* b = Resources::loadJson("Scenes/build"); b && b->is_array())
        for (const auto& n : *b)
            if (n.is_string()) out.push_back(n.get<std::string>());
    return out;
}

bool World::sceneExists(std::string_view name) const {
    std::error_code ec;
    // With an error code the call does not throw; a path that cannot be examined counts as
    // missing.
    return std::filesystem::exists(Resources::root() / "Scenes" / (std::string(name) + ".json"), ec);
}

// Only notes the name. The change comes near the end of the frame, and a later request in the same
// frame replaces this one.
void World::loadScene(std::string_view name) { pendingScene_ = std::string(name); }

void World::loadScene(int buildIndex) {
    const auto list = buildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        logError("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    pendingScene_ = list[static_cast<size_t>(buildIndex)];
}

// Frees the old scene's objects before it returns, so pointers to them cannot be used afterwards.
void World::loadSceneNow(std::string_view name) {
    pendingScene_ = std::string(name);
    doSceneLoad();
    freeDestroyed();
}

void World::doSceneLoad() {
    const std::string name = *pendingScene_;
    // Cleared before any handler or hook runs, so a scene requested by one of them stays pending
    // and is not lost.
    pendingScene_.reset();
    const nlohmann::json* scene = Resources::loadJson("Scenes/" + name);
    // Checked before anything is destroyed; this is what lets the current scene stay when the new
    // one is refused.
    const std::string problem = scene ? sceneProblem(*scene) : "it is missing or not valid JSON";
    if (!problem.empty()) {
        logError("scene \"" + name + "\" (Scenes/" + name + ".json) could not be loaded: " + problem +
                 "; the current scene stays");
        auto failed = sceneLoadFailed_;  // handlers may subscribe or unsubscribe while we call them
        for (auto& h : failed) h.second(name);
        return;
    }
    for (GameObject* r : roots())
        if (!r->persistent()) destroy(r);
    // Set before the objects are built, so their awake and onEnable hooks already see the new
    // name.
    activeScene_ = name;
    // Each entry's awake and onEnable run before the next entry is built, so they cannot find
    // objects further down the list. start() comes later, when the whole scene exists.
    if (auto objs = scene->find("objects"); objs != scene->end() && objs->is_array())
        for (const auto& e : *objs) instantiateJson(e);
    auto handlers = sceneLoaded_;  // handlers may subscribe or unsubscribe while we call them
    for (auto& h : handlers) h.second(name);
    // The scene is built: the trees of the scenes seen before it go.
    Resources::forgetOtherScenes("Scenes/" + name);
}

void World::subscribeSceneLoaded(std::string key, std::function<void(const std::string&)> fn) {
    sceneLoaded_.emplace_back(std::move(key), std::move(fn));
}

void World::subscribeSceneLoadFailed(std::string key, std::function<void(const std::string&)> fn) {
    sceneLoadFailed_.emplace_back(std::move(key), std::move(fn));
}

void World::unsubscribeSceneLoadFailed(std::string_view key) {
    // Removes every entry with the key, whereas unsubscribeSceneLoaded() removes just the newest.
    std::erase_if(sceneLoadFailed_, [&](const auto& s) { return s.first == key; });
}

void World::unsubscribeSceneLoaded(std::string_view key) {
    // Searches from the back, so of several subscriptions under one key the latest goes and the
    // earlier ones stay.
    for (auto it = sceneLoaded_.rbegin(); it != sceneLoaded_.rend(); ++it)
        if (it->first == key) {
            // A reverse iterator's base() is one place past its element; stepping on first gives
            // the element itself, which erase() needs.
            sceneLoaded_.erase(std::next(it).base());
            return;
        }
}

bool World::isSubscribedSceneLoaded(std::string_view key) const {
    return std::any_of(sceneLoaded_.begin(), sceneLoaded_.end(), [&](auto& s) { return s.first == key; });
}

// Calls enabled components of active objects whether or not they have started, unlike walk().
template <typename Call>
void World::tellActiveComponents(Call call) {
    walkBuffer_.clear();
    for (auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy())
            for (auto& c : o->components_)
                if (c->enabled_) walkBuffer_.push_back(c.get());
    // A copy of its own, because a call that leads to walk() would overwrite walkBuffer_.
    const auto batch = walkBuffer_;
    // Asked again just before each call, since the calls before it may have destroyed or disabled
    // this one.
    for (Component* c : batch)
        if (!c->object_->destroyed_ && c->isActiveAndEnabled()) call(*c);
}

void World::applicationPause(bool paused) {
    tellActiveComponents([paused](Component& c) { c.onApplicationPause(paused); });
}

void World::applicationHidden(bool hidden) {
    tellActiveComponents([hidden](Component& c) { c.onApplicationHidden(hidden); });
}

void World::clear() {
    // Persistent objects go too, and no onDisable or onDestroy is called. All are marked before
    // the first is freed, so a search made from a destructor passes over them.
    for (auto& o : objects_) {
        o->destroyed_ = true;
        o->activeInHierarchy_ = false;
    }
    graphChanged();
    if (router_) router_ = nullptr;
    objects_.clear();
    timers_.clear();
    pendingStart_.clear();
    sceneLoaded_.clear();
    sceneLoadFailed_.clear();
    pendingScene_.reset();
    activeScene_.clear();
    registries_.clear();  // after the objects, whose destructors may have reached them
}

}  // namespace tv
