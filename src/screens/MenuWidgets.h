#pragma once
// Small lookups the menu code shares: widgets by child path inside a screen,
// a button's label, and the name of the button the player just pressed.
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"

namespace tv {
class Button;
class Text;
}  // namespace tv

namespace menu {

// The first T at or under the object reached from `root` by `path` (names joined
// by '/', each searched among the descendants of the one before); null if any is missing.
template <class T>
T* componentUnder(tv::GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    tv::GameObject* o = root;
    size_t start = 0;
    while (o) {
        const size_t slash = path.find('/', start);
        o = o->findDescendant(path.substr(start, slash == std::string_view::npos ? path.npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return o ? o->getComponentInChildren<T>() : nullptr;
}

// The object reached by `path` under `root` (as above), or null.
tv::GameObject* childUnder(tv::GameObject* root, std::string_view path);

// A button's label: the first text label at or under the button.
tv::Text* labelOf(const tv::Button* button);
void setLabel(const tv::Button* button, const std::string& text);
std::string labelText(const tv::Button* button);
// The picture of the "Icon" child of a button (a settings switch shows its state in it too).
void setIcon(const tv::Button* button, std::string_view spritePath);

// Ordinary comparison of two object names (negative, zero, positive).
// The star pictures of the level screens: a star earned (or to earn), one the car cannot earn, one
// not earned.
inline constexpr std::string_view kStarColor = "Images/UI/StarColor";
inline constexpr std::string_view kStarLocked = "Images/UI/StarLocked";
inline constexpr std::string_view kStarGrey = "Images/UI/StarGrey";

int CompareObNames(const tv::GameObject* x, const tv::GameObject* y);
// Every object at or under `root` (inactive ones included) with the tag, sorted by CompareObNames.
std::vector<tv::GameObject*> FindObsWithTag(tv::GameObject* root, std::string_view tag);

// The name of the button whose click is being handled, else of the UI's currently selected object,
// or "".
std::string selectedName();

// A decimal number at the start of `text`, or `fallback` if there is none.
int parseLeadingInt(std::string_view text, int fallback);

}  // namespace menu
