#pragma once
// Whether the screens' texts fit their boxes in the player's language: every text shown on the screens
// in front, laid out in its translation with the game's font at the size it is drawn, stays inside its
// box (no line wider, no more lines than the box is high) wherever its English text does, and the
// English text never wraps onto more lines than its box holds. Used by the
// automation (`expect layout`), at any window size and in any language.
#include <string>
#include <vector>

namespace tv {

class World;

// One line per text that overflows ("SettingsCanvas/.../Label: "ВОССТАНОВИТЬ" is 212 px wide in a box of
// 180"); empty when every text fits.
std::vector<std::string> textFitFaults(World& world);

}  // namespace tv
