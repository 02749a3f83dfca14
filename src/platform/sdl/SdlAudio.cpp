/*
 * Plays sounds through an SDL_mixer that is loaded at run time and called through a table of
 * function pointers. tryOpen must succeed before anything else here runs: it checks the table,
 * starts SDL audio and opens the output, and it alone constructs the device. One-shots go from a
 * cache of decoded chunks to free channels, while music uses a single separate stream. The
 * destructor undoes tryOpen in reverse order.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/SharedLibrary.h"

namespace tv {
namespace {

// SDL_mixer is opened with the sound device, after the first picture, not at the program's start: it
// and the decoders it brings (FluidSynth with JACK and PulseAudio, Opus, Vorbis, ModPlug, ...) would
// otherwise be loaded before the window shows.
struct Mixer {
    SharedLibrary library{"libSDL2_mixer-2.0.so.0"};
    // decltype only takes the function's type from the header, so the program needs no link to the
    // mixer library.
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_PauseMusic) PauseMusic = nullptr;
    decltype(&Mix_ResumeMusic) ResumeMusic = nullptr;
    bool loaded = false;

    Mixer() {
        // The chain stops at the first name that is not found and leaves the later pointers null,
        // so no pointer may be called unless loaded is true.
        loaded = library.open() &&
                 library.find(Init, "Mix_Init") &&
                 library.find(Quit, "Mix_Quit") &&
                 library.find(OpenAudio, "Mix_OpenAudio") &&
                 library.find(CloseAudio, "Mix_CloseAudio") &&
                 library.find(AllocateChannels, "Mix_AllocateChannels") &&
                 library.find(LoadWAV, "Mix_LoadWAV") &&
                 library.find(LoadMUS, "Mix_LoadMUS") &&
                 library.find(FreeChunk, "Mix_FreeChunk") &&
                 library.find(FreeMusic, "Mix_FreeMusic") &&
                 library.find(PlayChannel, "Mix_PlayChannel") &&
                 library.find(PlayMusic, "Mix_PlayMusic") &&
                 library.find(PlayingMusic, "Mix_PlayingMusic") &&
                 library.find(HaltChannel, "Mix_HaltChannel") &&
                 library.find(HaltMusic, "Mix_HaltMusic") &&
                 library.find(Volume, "Mix_Volume") &&
                 library.find(VolumeMusic, "Mix_VolumeMusic") &&
                 library.find(Pause, "Mix_Pause") &&
                 library.find(Resume, "Mix_Resume") &&
                 library.find(PauseMusic, "Mix_PauseMusic") &&
                 library.find(ResumeMusic, "Mix_ResumeMusic");
    }
};

// The library is loaded on the first call and stays loaded; a failed attempt is remembered, not
// repeated.
const Mixer& mix() {
    static const Mixer mixer;
    return mixer;
}

}  // namespace

// Owns the chunks and the music, which the destructor frees.
struct SdlAudioDevice::Impl {
    std::unordered_map<std::string, Mix_Chunk*> chunks;  // by file
    std::unordered_map<std::string, bool> unreadable;     // warned once
    Mix_Music* music = nullptr;
    std::string musicFile;
    bool musicMuted = false;
    float musicVolume = 1;
    // Mute overrides the volume without losing it: 0.7 gives 0.7 * 128 + 0.5 = 90.1, so 90, and 0
    // while muted.
    int musicLevel() const { return musicMuted ? 0 : static_cast<int>(musicVolume * MIX_MAX_VOLUME + 0.5f); }
};

SdlAudioDevice::SdlAudioDevice() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<AudioDevice> SdlAudioDevice::tryOpen() {
    static bool toldSilent = false;
    auto silent = [](const std::string& why) -> std::unique_ptr<AudioDevice> {
        if (!toldSilent) {
            toldSilent = true;
            logWarning("no audio device: sound is off");
        }
        logDebug("audio: " + why);
        return nullptr;
    };
    // A false loaded has two causes, so open() is asked again: true means the library is there but
    // one of its functions was not found.
    if (!mix().loaded)
        return silent(mix().library.open() ? "this SDL_mixer is too old"
                                           : "SDL_mixer is not installed (" + mix().library.error() + ")");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(SDL_GetError());
    mix().Init(MIX_INIT_OGG);
    // A buffer of 1024 frames at 44100 Hz adds about 23 ms before a sound is heard.
    if (mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is copied first, because the cleanup calls below may replace SDL's current
        // error.
        const std::string why = SDL_GetError();
        mix().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent(why);
    }
    // Up to 16 one-shots can sound at once; playOneShot drops any beyond that.
    mix().AllocateChannels(16);
    logInfo(std::string("audio: ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    return std::unique_ptr<AudioDevice>(new SdlAudioDevice());
}

SdlAudioDevice::~SdlAudioDevice() {
    // Playback stops before its data is freed, and the data is freed while the mixer is still
    // open.
    mix().HaltChannel(-1);
    mix().HaltMusic();
    if (impl_->music) mix().FreeMusic(impl_->music);
    for (auto& [file, chunk] : impl_->chunks) mix().FreeChunk(chunk);
    mix().CloseAudio();
    mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::playOneShot(const AudioClip& clip, float volume) {
    const std::string file = clip.file.string();
    // The reference lets the loaded chunk go straight into the map; the erase below ends its life,
    // so it must not be used after that.
    Mix_Chunk*& chunk = impl_->chunks[file];
    if (!chunk) {
        chunk = mix().LoadWAV(file.c_str());
        if (!chunk) {
            // Removing the empty entry keeps cachedClips right and makes the next play try the
            // file again; only the warning is limited to once per file.
            impl_->chunks.erase(file);
            if (!impl_->unreadable[file]) {
                impl_->unreadable[file] = true;
                logWarning("audio: cannot read " + file + " (" + SDL_GetError() + ")");
            }
            return;
        }
    }
    // Channel -1 picks a free channel and the result is -1 if there is none. The volume belongs to
    // the channel and outlasts the clip, so it is set at every play.
    const int channel = mix().PlayChannel(-1, chunk, 0);
    if (channel >= 0) mix().Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudioDevice::playMusic(const AudioClip& clip) {
    const std::string file = clip.file.string();
    if (impl_->music && file == impl_->musicFile && mix().PlayingMusic()) return;  // already looping
    mix().HaltMusic();
    if (impl_->music) mix().FreeMusic(impl_->music);
    impl_->music = mix().LoadMUS(file.c_str());
    // The name is kept even if loading failed, but the null music makes the next call try again.
    impl_->musicFile = file;
    if (!impl_->music) {
        logWarning("audio: cannot read music " + file + " (" + SDL_GetError() + ")");
        return;
    }
    // The level is set before the start, so muted music is silent from its first sample.
    mix().VolumeMusic(impl_->musicLevel());
    mix().PlayMusic(impl_->music, -1);
}

void SdlAudioDevice::setMusicMuted(bool muted) {
    // The stream keeps running at level 0, and unmuting brings back the last musicVolume.
    impl_->musicMuted = muted;
    mix().VolumeMusic(impl_->musicLevel());
}

void SdlAudioDevice::setMusicVolume(float volume) {
    impl_->musicVolume = volume < 0 ? 0 : volume > 1 ? 1 : volume;
    mix().VolumeMusic(impl_->musicLevel());
}

void SdlAudioDevice::pauseAll(bool paused) {
    if (paused) {
        // -1 means every channel; the music is not one of them and needs its own call.
        mix().Pause(-1);
        mix().PauseMusic();
    } else {
        mix().Resume(-1);
        mix().ResumeMusic();
    }
}

size_t SdlAudioDevice::cachedClips() const { return impl_->chunks.size(); }

}  // namespace tv
