#pragma once
// The operating system on a desktop: links open in the browser, "move to the
// back" minimises the window, and the device facts come from SDL and the GPU.
namespace tv {

// Sets Os::openUrlHook (SDL_OpenURL) and Os::moveToBackHook (minimise the open Window).
void installDesktopOsHooks();

// Fills Os::device(): system memory from SDL, graphics memory from the driver
// when it tells (NVX/ATI memory-info extensions; else an estimate of 1024 MB; a software
// rasteriser such as llvmpipe counts as 256 MB, which makes a first launch pick Low),
// shadow support (depth textures: always on OpenGL 3.3). Needs the window's GL
// context to be current; logs the GPU's name.
void queryDeviceInfo();

// Whether a GL_RENDERER name is a software rasteriser (llvmpipe, softpipe, swrast).
bool isSoftwareRenderer(const char* glRendererName);

}  // namespace tv
