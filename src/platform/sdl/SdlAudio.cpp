#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/Log.h"

namespace tv {

struct SdlAudioDevice::Impl {
    std::unordered_map<std::string, Mix_Chunk*> chunks;  // by file
    std::unordered_map<std::string, bool> unreadable;     // warned once
    Mix_Music* music = nullptr;
    std::string musicFile;
    bool musicMuted = false;
    float musicVolume = 1;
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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(SDL_GetError());
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        const std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent(why);
    }
    Mix_AllocateChannels(16);
    logInfo(std::string("audio: ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    return std::unique_ptr<AudioDevice>(new SdlAudioDevice());
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (impl_->music) Mix_FreeMusic(impl_->music);
    for (auto& [file, chunk] : impl_->chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::playOneShot(const AudioClip& clip, float volume) {
    const std::string file = clip.file.string();
    Mix_Chunk*& chunk = impl_->chunks[file];
    if (!chunk) {
        chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) {
            impl_->chunks.erase(file);
            if (!impl_->unreadable[file]) {
                impl_->unreadable[file] = true;
                logWarning("audio: cannot read " + file + " (" + Mix_GetError() + ")");
            }
            return;
        }
    }
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudioDevice::playMusic(const AudioClip& clip) {
    const std::string file = clip.file.string();
    if (impl_->music && file == impl_->musicFile && Mix_PlayingMusic()) return;  // already looping
    Mix_HaltMusic();
    if (impl_->music) Mix_FreeMusic(impl_->music);
    impl_->music = Mix_LoadMUS(file.c_str());
    impl_->musicFile = file;
    if (!impl_->music) {
        logWarning("audio: cannot read music " + file + " (" + Mix_GetError() + ")");
        return;
    }
    Mix_VolumeMusic(impl_->musicLevel());
    Mix_PlayMusic(impl_->music, -1);
}

void SdlAudioDevice::setMusicMuted(bool muted) {
    impl_->musicMuted = muted;
    Mix_VolumeMusic(impl_->musicLevel());
}

void SdlAudioDevice::setMusicVolume(float volume) {
    impl_->musicVolume = volume < 0 ? 0 : volume > 1 ? 1 : volume;
    Mix_VolumeMusic(impl_->musicLevel());
}

void SdlAudioDevice::pauseAll(bool paused) {
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

size_t SdlAudioDevice::cachedClips() const { return impl_->chunks.size(); }

}  // namespace tv
