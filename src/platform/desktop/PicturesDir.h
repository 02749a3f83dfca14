#pragma once
// Where the game's screenshots (the F12 key) go: a "Tovrel" folder in the player's pictures folder.
#include <filesystem>

namespace tv::desktop {

// $XDG_PICTURES_DIR/Tovrel: the variable when it holds a full path, else the pictures folder named in
// the desktop's user-dirs.dirs, else ~/Pictures. Does not create anything.
std::filesystem::path screenshotFolder();

}  // namespace tv::desktop
