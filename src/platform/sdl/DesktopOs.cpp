#include "platform/sdl/DesktopOs.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string>

#include "platform/Log.h"
#include "platform/Os.h"
#include "platform/sdl/Window.h"

namespace tv {
namespace {

void openUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) logWarning("cannot open " + url + " (" + SDL_GetError() + ")");
}

void moveToBack() {
    if (Window* w = Window::current()) w->minimise();
}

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

void installDesktopOsHooks() {
    Os::openUrlHook = &openUrl;
    Os::moveToBackHook = &moveToBack;
}

void queryDeviceInfo() {
    DeviceInfo& d = Os::device();
    d.systemMemoryMb = SDL_GetSystemRAM();
    if (!Window::current()) return;
    d.graphicsMemoryMb = graphicsMemoryMb();
    d.supportsShadows = epoxy_gl_version() >= 30;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    logInfo(std::string("device: ") + (renderer ? renderer : "unknown GPU") + ", " +
            std::to_string(d.graphicsMemoryMb) + " MB graphics memory, " + std::to_string(d.systemMemoryMb) +
            " MB system memory");
}

}  // namespace tv
