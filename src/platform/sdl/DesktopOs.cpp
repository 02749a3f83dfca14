#include "platform/sdl/DesktopOs.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cctype>
#include <string>

#include "platform/Log.h"
#include "platform/Os.h"
#include "platform/sdl/Window.h"

namespace tv {
namespace {
constexpr int kSoftwareRendererMemoryMb = 256;

class DesktopOs final : public KeptOs {
public:
    explicit DesktopOs(const DeviceInfo& machine) : machine_(machine) {}
    DeviceInfo device() const override { return machine_; }
    void setDevice(const DeviceInfo& machine) { machine_ = machine; }
    void openUrl(std::string_view url) override {
        const std::string u(url);
        if (!Window::current()) {
            logInfo("no window to open " + u + " from");
            return;
        }
        if (SDL_OpenURL(u.c_str()) != 0) logWarning("cannot open " + u + " (" + SDL_GetError() + ")");
    }
    void moveTaskToBack() override {
        if (Window* w = Window::current()) w->minimise();
    }

private:
    DeviceInfo machine_;
};

}  // namespace

std::unique_ptr<Os> makeDesktopOs(const DeviceInfo& machine) { return std::make_unique<DesktopOs>(machine); }

void setDesktopDevice(Os& os, const DeviceInfo& machine) {
    if (auto* desktop = dynamic_cast<DesktopOs*>(&os)) desktop->setDevice(machine);
}

// A software rasteriser (Mesa's llvmpipe, softpipe, swrast) draws on the CPU: it reports the
// machine's memory as graphics memory, but every pixel costs processor time.
bool isSoftwareRenderer(const char* name) {
    if (!name) return false;
    std::string n(name);
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* s : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (n.find(s) != std::string::npos) return true;
    return false;
}

namespace {

// The GPU's memory in MB, when its driver reports it.
int graphicsMemoryMb() {
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        GLint kb = 0;
        glGetIntegerv(0x9047 /* GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX */, &kb);
        if (kb > 0) return kb / 1024;
    }
    if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        GLint info[4] = {0, 0, 0, 0};
        glGetIntegerv(0x87FC /* TEXTURE_FREE_MEMORY_ATI */, info);
        if (info[0] > 0) return info[0] / 1024;
    }
    return 1024;
}

}  // namespace

DeviceInfo queryDeviceInfo() {
    DeviceInfo d;
    d.systemMemoryMb = SDL_GetSystemRAM();
    if (!Window::current()) return d;
    d.supportsShadows = epoxy_gl_version() >= 30;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // A software renderer counts as too little graphics memory for a first launch to pick more than Low.
    const bool software = isSoftwareRenderer(renderer);
    d.graphicsMemoryMb = software ? kSoftwareRendererMemoryMb : graphicsMemoryMb();
    logInfo(std::string("device: ") + (renderer ? renderer : "unknown GPU") + ", " +
            std::to_string(d.graphicsMemoryMb) + " MB graphics memory" +
            (software ? " (drawn in software: a first launch starts on Low graphics)" : "") + ", " +
            std::to_string(d.systemMemoryMb) + " MB system memory");
    return d;
}

}  // namespace tv
