// Counts the frames a program shows, seen from outside it: preloaded into a program that draws with
// SDL2 (LD_PRELOAD), it passes every SDL_GL_SwapWindow on to SDL and keeps the count so far, as text,
// at the start of the file TOVREL_FRAME_COUNT_FILE names. The driving benchmark counts the game's
// frames and its peer's the same way, whatever either says of itself.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

struct SDL_Window;

namespace {

using Swap = void (*)(SDL_Window*);

int countFile() {
    static const int fd = [] {
        const char* path = std::getenv("TOVREL_FRAME_COUNT_FILE");
        return path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
    }();
    return fd;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void SDL_GL_SwapWindow(SDL_Window* window) {
    static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static unsigned long frames = 0;
    if (real) real(window);
    ++frames;
    if (const int fd = countFile(); fd >= 0) {
        char text[24];
        // Padded to one width, so that a reader never sees the tail of a longer count.
        const int n = std::snprintf(text, sizeof text, "%20lu\n", frames);
        if (n > 0 && pwrite(fd, text, static_cast<size_t>(n), 0) < 0) return;
    }
}
