/*
 * Stages the moment after a crash and words the skip line of the game-over panel. crashed() lights
 * up the renderers of the object that was hit, hides the panel's active children and sets an
 * opening time; update() shows those children again once that time has come, while the glow stays
 * until clear() takes it off. They share one record kept in the current world, where an opening
 * time below zero means nothing is held back.
 */
#include "play/FailureFeedback.h"

#include <algorithm>

#include "data/MenuState.h"
#include "platform/GameObject.h"
#include "platform/render/Renderables.h"
#include "platform/ui/Widgets.h"

namespace {
constexpr glm::vec4 kHitGlow{1.0f, 0.05f, 0.0f, 1};

// The renderers on the object itself, not its children's, in order.
std::vector<tv::MeshRenderer*> renderersOf(const tv::GameObject* o) {
    std::vector<tv::MeshRenderer*> own;
    for (const auto& c : o->components())
        if (auto* r = tv::componentCast<tv::MeshRenderer>(c.get())) own.push_back(r);
    return own;
}

tv::GameObject* panelChild(const char* name) {
    return GameState::current().screens.GameOverCanvas ? GameState::current().screens.GameOverCanvas->findDescendant(name) : nullptr;
}
}  // namespace

// Kept by the world: a restart's new world starts with nothing held.
FailureFeedback::State& FailureFeedback::state() { return tv::World::current().registry<State>(); }

bool FailureFeedback::holding() { return state().openAt >= 0; }

void FailureFeedback::crashed(tv::GameObject* hit, double now) {
    // An earlier crash is undone first; otherwise its glow would be saved below as the original
    // colour and stay on.
    clear();
    State& s = state();
    std::vector<tv::MeshRenderer*> renderers;
    if (hit) hit->getComponentsInChildren(renderers);
    for (tv::MeshRenderer* r : renderers) {
        const std::vector<tv::MeshRenderer*> own = renderersOf(r->gameObject());
        const size_t n = static_cast<size_t>(std::find(own.begin(), own.end(), r) - own.begin());
        s.marked.push_back({tv::ObjectRef(r->gameObject()), n, r->emissive});
        r->emissive = r->emissive + kHitGlow;
    }
    // The dimmer and the dialog wait for the beat.
    if (GameState::current().screens.GameOverCanvas)
        for (tv::GameObject* c : GameState::current().screens.GameOverCanvas->children())
            if (c->activeSelf()) {
                // Only children that were active are recorded, so one already off stays off when
                // the panel opens.
                c->setActive(false);
                s.hidden.emplace_back(c);
            }
    s.openAt = now + kBeat;
}

void FailureFeedback::update(double now) {
    State& s = state();
    if (s.openAt < 0 || now < s.openAt) return;
    for (const tv::ObjectRef& c : s.hidden)
        if (tv::GameObject* o = c.get()) o->setActive(true);
    s.hidden.clear();
    s.openAt = -1;
}

void FailureFeedback::clear() {
    State& s = state();
    for (const Marked& m : s.marked)
        if (tv::GameObject* o = m.object.get())
            if (const std::vector<tv::MeshRenderer*> own = renderersOf(o); m.renderer < own.size())
                own[m.renderer]->emissive = m.emissive;
    s.marked.clear();
    for (const tv::ObjectRef& c : s.hidden)
        if (tv::GameObject* o = c.get()) o->setActive(true);
    s.hidden.clear();
    s.openAt = -1;
}

const char* FailureFeedback::skipHintText(int retries, bool offered) {
    // With 2 retries and no offer the text shows; at 3 retries, or once offered, it is empty and
    // skipHint() hides the line.
    return !offered && retries < kTriesBeforeSkip ? "Skip after 3 tries" : "";
}

void FailureFeedback::skipHint(int retries, bool offered) {
    tv::GameObject* line = panelChild("SkipHint");
    if (!line) return;
    const char* text = skipHintText(retries, offered);
    if (auto* t = line->getComponentInChildren<tv::Text>()) t->text = text;
    line->setActive(*text != 0);
}
