// In the browser every library is linked into the one program: a "shared library" is a table of the
// functions the engine looks up by name, filled with the linked functions themselves.
#include "platform/SharedLibrary.h"

#include <SDL_mixer.h>

#include <cstring>

namespace tv {
namespace {

// TOVREL_SYMBOL fills both fields from one identifier, so the text address() compares and the
// function it returns cannot drift apart.
struct Symbol {
    const char* name;
    void* address;
};
struct Library {
    const char* soname;
    const Symbol* symbols;
    size_t count;
};

// The # operator makes the lookup string from the identifier: TOVREL_SYMBOL(Mix_Init) gives
// {"Mix_Init", address of Mix_Init}. A function has to be listed below before address() can find
// it.
#define TOVREL_SYMBOL(fn) {#fn, reinterpret_cast<void*>(&fn)}
const Symbol kMixer[] = {
    TOVREL_SYMBOL(Mix_Init),          TOVREL_SYMBOL(Mix_Quit),          TOVREL_SYMBOL(Mix_OpenAudio),
    TOVREL_SYMBOL(Mix_CloseAudio),    TOVREL_SYMBOL(Mix_AllocateChannels), TOVREL_SYMBOL(Mix_LoadWAV),
    TOVREL_SYMBOL(Mix_LoadMUS),       TOVREL_SYMBOL(Mix_FreeChunk),     TOVREL_SYMBOL(Mix_FreeMusic),
    TOVREL_SYMBOL(Mix_PlayChannel),   TOVREL_SYMBOL(Mix_PlayMusic),     TOVREL_SYMBOL(Mix_PlayingMusic),
    TOVREL_SYMBOL(Mix_HaltChannel),   TOVREL_SYMBOL(Mix_HaltMusic),     TOVREL_SYMBOL(Mix_Volume),
    TOVREL_SYMBOL(Mix_VolumeMusic),   TOVREL_SYMBOL(Mix_Pause),         TOVREL_SYMBOL(Mix_Resume),
    TOVREL_SYMBOL(Mix_PauseMusic),    TOVREL_SYMBOL(Mix_ResumeMusic),
};
#undef TOVREL_SYMBOL

const Library kLibraries[] = {
    {"libSDL2_mixer-2.0.so.0", kMixer, sizeof kMixer / sizeof kMixer[0]},
};

}  // namespace

// The names are tried in the order given, and the first that equals a soname exactly wins. An
// empty list or no match leaves the error text set.
SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
    for (const char* name : names)
        for (const Library& l : kLibraries)
            if (std::strcmp(l.soname, name) == 0) {
                // The handle points at a row of the static table, so there is nothing to free. The
                // const is cast away for storage only; address() puts it back before reading.
                handle_ = const_cast<Library*>(&l);
                error_.clear();
                return;
            }
    error_ = "not linked into this build";
}

void* SharedLibrary::address(const char* symbol) const {
    if (!handle_) return nullptr;
    const auto* l = static_cast<const Library*>(handle_);
    for (size_t i = 0; i < l->count; ++i)
        if (std::strcmp(l->symbols[i].name, symbol) == 0) return l->symbols[i].address;
    return nullptr;
}

}  // namespace tv
