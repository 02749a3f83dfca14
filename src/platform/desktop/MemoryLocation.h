#pragma once
// A cloud location held in memory: the files by relative path, in a map its owner keeps. The
// automation's scripted games service keeps its saved games there, so that the same CloudSaves and
// SavedGameKeeper decide as on a desktop; only the world around them (network, sign-in, failures) is
// scripted. Versions are the hashes of the bytes.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/desktop/CloudLocation.h"

namespace tv::desktop {

using MemoryFiles = std::map<std::string, std::string, std::less<>>;

// `files` outlives the location.
std::unique_ptr<CloudLocation> makeMemoryLocation(MemoryFiles& files);

}  // namespace tv::desktop
