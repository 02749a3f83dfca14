#pragma once
// The operating system as the game sees it: frame rate and quality level,
// memory sizes and shadow support, network reachability, links, quitting and
// going to the background. The desktop backend does the real thing; the
// automation mode answers from its settings. Every call is written to the call log.
#include <string>
#include <string_view>

namespace tv {

struct DeviceInfo {
    int systemMemoryMb = 8192;
    int graphicsMemoryMb = 2048;
    bool supportsShadows = true;
    bool networkReachable = true;
};

class Os {
public:
    static void setTargetFrameRate(int fps);
    static int targetFrameRate();
    static void setQualityLevel(int level);  // GraphicsMode: 1 Low, 2 Medium, 3 High
    static int qualityLevel();
    static DeviceInfo& device();
    static void openUrl(std::string_view url);
    static void quit();
    static bool quitRequested();
    static void moveTaskToBack();
    // Hooks the window sets to act on these requests (null: only logged).
    static void (*openUrlHook)(const std::string&);
    static void (*moveToBackHook)();
    static void reset();
};

}  // namespace tv
