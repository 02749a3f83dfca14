#pragma once
// The operating system on a desktop: links open in the system's browser and "move to the back"
// minimises the game's window (a run with no window has neither: a link is not opened, only noted in
// the log); the device facts are the machine's, read once its window is open (queryDeviceInfo).
#include <memory>

#include "platform/Os.h"

namespace tv {

std::unique_ptr<Os> makeDesktopOs(const DeviceInfo& machine);

// Tells a desktop's Os the machine's device facts once its window can (a game started before its
// window, whose start-up scene reads none of them); any other Os is left as it is.
void setDesktopDevice(Os& os, const DeviceInfo& machine);

// The machine's device facts: system memory from SDL, graphics memory from the driver when it tells
// (NVX/ATI memory-info extensions; else an estimate of 1024 MB; a software rasteriser such as
// llvmpipe counts as 256 MB, which makes a first launch pick Low), shadow support (depth textures:
// always on OpenGL 3.3). Needs the window's GL context to be current (without a window, the
// defaults but for the system memory); logs the GPU's name.
DeviceInfo queryDeviceInfo();

// Whether a GL_RENDERER name is a software rasteriser (llvmpipe, softpipe, swrast).
bool isSoftwareRenderer(const char* glRendererName);

}  // namespace tv
