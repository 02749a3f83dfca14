#pragma once
// Whether the screens in front fit their window: every control (a button, a
// pedal, a text field: anything that takes the pointer) of every shown screen
// lies inside the window, a control in a scrolling list within the reach of
// its scrolling, and no two controls of one layer of a screen overlap. A layer
// is a screen, or a part of it that covers the whole screen with its own
// backdrop (a dialog inside a screen). A banner (an object tagged "Banner": a
// line of help over the game) lies over no control of its layer. Used by the
// automation (`expect layout`) and the layout tests, at any window size.
#include <string>
#include <vector>

namespace tv {

class World;

// One line per fault ("PackSelectCanvas/.../Pack_4 [x y w h] is outside the window 1600x600"); empty when
// everything fits.
std::vector<std::string> layoutFaults(World& world);

}  // namespace tv
