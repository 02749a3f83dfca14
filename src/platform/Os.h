#pragma once
// Os: the operating system as the game sees it: the frame rate and quality level the game asks for,
// the device's memory and shadow support, links, quitting and going to the background. A service like
// the others (Services::os): the desktop's (platform/sdl/DesktopOs.h) does the real thing, the
// automation's scripted one answers from its settings. Neither writes the call log; the logged
// services (tv::logCalls) do, for a run that keeps one. Game code reaches the one in use through os().
#include <string_view>

namespace tv {

struct DeviceInfo {
    int systemMemoryMb = 8192;
    int graphicsMemoryMb = 2048;
    bool supportsShadows = true;
};

class Os {
public:
    virtual ~Os() = default;
    virtual void setTargetFrameRate(int fps) = 0;
    virtual int targetFrameRate() const = 0;  // -1 until the game asks for one
    virtual void setQualityLevel(int level) = 0;  // GraphicsMode: 1 Low, 2 Medium, 3 High
    virtual int qualityLevel() const = 0;
    virtual DeviceInfo device() const = 0;
    // Opens a web address outside the game (the browser, or the app that handles it).
    virtual void openUrl(std::string_view url) = 0;
    // The game asks to end; the loop that runs it ends after the frame.
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    // Puts the game behind the other windows (minimised), as the back key on the home menu does.
    virtual void moveTaskToBack() = 0;
};

// What every backend keeps alike: the frame rate, quality level and quit the game asked for.
class KeptOs : public Os {
public:
    void setTargetFrameRate(int fps) override { fps_ = fps; }
    int targetFrameRate() const override { return fps_; }
    void setQualityLevel(int level) override { quality_ = level; }
    int qualityLevel() const override { return quality_; }
    void quit() override { quit_ = true; }
    bool quitRequested() const override { return quit_; }

private:
    int fps_ = -1;
    int quality_ = 3;
    bool quit_ = false;
};

// The operating system of the services in use (std::logic_error while no Game has installed any).
Os& os();

}  // namespace tv
