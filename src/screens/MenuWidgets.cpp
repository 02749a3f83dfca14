/*
 * Finds widgets inside a screen by name and reads or changes their text and picture. The label
 * functions share labelOf, and the tag search gathers objects in one recursive walk before sorting
 * them. A failed lookup yields null, an empty text or no change, so menu code can chain these
 * calls without testing each step.
 */
#include "screens/MenuWidgets.h"

#include <algorithm>
#include <charconv>

#include "platform/Resources.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "screens/MenuScript.h"

namespace menu {

tv::GameObject* childUnder(tv::GameObject* root, std::string_view path) {
    tv::GameObject* o = root;
    size_t start = 0;
    while (o) {
        // Each round takes one name of the path. For "Panel/Icon" the slash is at 5, so "Panel" is
        // sought first; start becomes 6 and "Icon" is sought under it. A name not found makes o
        // null and ends the loop.
        const size_t slash = path.find('/', start);
        o = o->findDescendant(path.substr(start, slash == std::string_view::npos ? path.npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return o;
}

tv::Text* labelOf(const tv::Button* button) {
    return button ? button->gameObject()->getComponentInChildren<tv::Text>() : nullptr;
}

void setLabel(const tv::Button* button, const std::string& text) {
    if (tv::Text* t = labelOf(button)) t->text = text;
}

void setIcon(const tv::Button* button, std::string_view spritePath) {
    if (!button) return;
    tv::GameObject* icon = button->gameObject()->findDescendant("Icon");
    tv::Image* img = icon ? icon->getComponent<tv::Image>() : nullptr;
    if (img) img->setSprite(tv::Resources::loadSprite(spritePath));
}

std::string labelText(const tv::Button* button) {
    const tv::Text* t = labelOf(button);
    return t ? t->text : std::string();
}

// Compares character by character, so "Level10" sorts before "Level2".
int CompareObNames(const tv::GameObject* x, const tv::GameObject* y) { return x->name().compare(y->name()); }

namespace {
void collectTagged(tv::GameObject* o, std::string_view tag, std::vector<tv::GameObject*>& out) {
    if (o->compareTag(tag)) out.push_back(o);
    for (tv::GameObject* c : o->children()) collectTagged(c, tag, out);
}
}  // namespace

std::vector<tv::GameObject*> FindObsWithTag(tv::GameObject* root, std::string_view tag) {
    std::vector<tv::GameObject*> out;
    if (root) collectTagged(root, tag, out);
    // Stable, so objects of equal name keep the order of the walk, parent before children.
    std::stable_sort(out.begin(), out.end(),
                     [](const tv::GameObject* a, const tv::GameObject* b) { return CompareObNames(a, b) < 0; });
    return out;
}

std::string selectedName() {
    // The button being clicked is the one pressed, whatever another finger touched since.
    if (const tv::Button* b = tv::Button::clicking()) return b->gameObject()->name();
    tv::EventSystem* es = GameState::current().objects.eventSystem ? GameState::current().objects.eventSystem : tv::EventSystem::current();
    tv::GameObject* o = es ? es->currentSelectedGameObject() : nullptr;
    return o ? o->name() : std::string();
}

int parseLeadingInt(std::string_view text, int fallback) {
    int v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars accepts no leading space or plus sign: "12abc" gives 12, while " 5", an empty
    // text or a number too large for int gives the fallback.
    return r.ec == std::errc() && r.ptr != text.data() ? v : fallback;
}

}  // namespace menu
