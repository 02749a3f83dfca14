/*
 * Plays the game's sounds from two sides that meet in one SoundMixer. The caller's side reads
 * files into SoundClips and hands them over, while SDL's audio thread calls Impl::fill to pull the
 * next mixed frames. Both sides touch the mixer, so the methods reach it inside an Impl::Locked
 * scope; the clip cache and the music settings belong to the caller's side alone and need no lock.
 * Files are read outside the lock, because a slow read inside it would hold up the callback and
 * make the output stutter.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>


#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Log.h"
#include "platform/SharedLibrary.h"
#include "platform/sdl/SoundMixer.h"

namespace tv {
namespace {

constexpr int kRate = 44100;

// Ogg Vorbis is decoded by stb_vorbis, opened with the first Ogg clip: the game's own clips are WAV,
// and a library no clip needs is not loaded.
using DecodeVorbis = int (*)(const char* file, int* channels, int* rate, short** output);
DecodeVorbis vorbisDecoder(std::string& why) {
    // Both are static: the library has to stay loaded for as long as the function found in it may
    // be called. Until a decoder is found, each call tries again.
    static SharedLibrary library{"libstb.so.0"};
    static DecodeVorbis decode = nullptr;
    if (!decode && library.open()) library.find(decode, "stb_vorbis_decode_filename");
    if (!decode) why = "no Ogg Vorbis decoder (libstb: " + library.error() + ")";
    return decode;
}

// A clip as the mixer keeps it: 16-bit, mono or stereo, at the file's own rate. WAV through SDL (any of
// its sample formats), Ogg Vorbis through stb_vorbis. Null (and `why` says why) if it cannot be read.
std::shared_ptr<const SoundClip> readClip(const std::string& file, std::string& why) {
    auto clip = std::make_shared<SoundClip>();
    // Only the last four characters count, in lower case, so "Horn.OGG" is taken as Ogg. Anything
    // else, a shorter name included, goes to SDL's WAV loader.
    std::string ext = file.size() >= 4 ? file.substr(file.size() - 4) : "";
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".ogg") {
        const DecodeVorbis decode = vorbisDecoder(why);
        if (!decode) return nullptr;
        int channels = 0, rate = 0;
        short* pcm = nullptr;
        const int frames = decode(file.c_str(), &channels, &rate, &pcm);
        if (frames <= 0 || !pcm || channels < 1) {
            std::free(pcm);
            why = "not an Ogg Vorbis file it can read";
            return nullptr;
        }
        clip->rate = rate;
        // Channels past the second are dropped, not mixed in. With six channels, frame 2 is read
        // from pcm[12] and pcm[13] and lands in samples[4] and samples[5].
        clip->channels = std::min(channels, 2);
        clip->samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(clip->channels));
        for (size_t f = 0; f < static_cast<size_t>(frames); ++f)
            for (int ch = 0; ch < clip->channels; ++ch)
                clip->samples[f * static_cast<size_t>(clip->channels) + static_cast<size_t>(ch)] =
                    pcm[f * static_cast<size_t>(channels) + static_cast<size_t>(ch)];
        std::free(pcm);
        return clip;
    }
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &data, &bytes)) {
        why = SDL_GetError();
        return nullptr;
    }
    clip->rate = spec.freq;
    clip->channels = spec.channels >= 2 ? 2 : 1;
    // Into 16-bit samples at the file's own rate (more than two channels become two).
    SDL_AudioCVT cvt;
    // The rate is the same on both sides, so only the sample format and the channel count change
    // here; the mixer resamples while it plays.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(clip->channels), spec.freq) < 0) {
        why = SDL_GetError();
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place and the data may grow on the way, so the buffer has room for len_mult
    // times the input.
    std::vector<Uint8> buffer(static_cast<size_t>(bytes) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::copy(data, data + bytes, buffer.begin());
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // 1000 bytes of 8-bit mono become 2000 bytes, which is 1000 samples. When nothing needed
    // converting, len_cvt is not used and the input's length counts.
    const size_t converted = static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
    clip->samples.resize(converted / sizeof(int16_t));
    std::copy(buffer.data(), buffer.data() + clip->samples.size() * sizeof(int16_t),
              reinterpret_cast<Uint8*>(clip->samples.data()));
    return clip;
}

}  // namespace

struct SdlAudioDevice::Impl {
    SDL_AudioDeviceID device = 0;
    SoundMixer mixer{kRate};
    std::unordered_map<std::string, std::shared_ptr<const SoundClip>> clips;  // by file
    std::unordered_map<std::string, bool> unreadable;                          // warned once
    std::string musicFile;
    bool musicMuted = false;
    float musicVolume = 1;
    // Mute and volume are kept apart, so unmuting brings back the last volume set, even one set
    // while muted.
    float musicLevel() const { return musicMuted ? 0 : musicVolume; }

    // The sound device's thread asks for the next frames.
    static void fill(void* self, Uint8* stream, int bytes) {
        // A frame is two channels of two bytes: a request for 4096 bytes is 1024 frames.
        static_cast<Impl*>(self)->mixer.mix(reinterpret_cast<int16_t*>(stream), bytes / 4);
    }
    // The mixer as the sound device's thread leaves it alone.
    struct Locked {
        // While this lock is held SDL does not run the callback, so keep its scope down to the
        // mixer calls.
        explicit Locked(SDL_AudioDeviceID d) : device(d) { SDL_LockAudioDevice(device); }
        ~Locked() { SDL_UnlockAudioDevice(device); }
        SDL_AudioDeviceID device;
    };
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
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Impl::fill;
    want.userdata = d->impl_.get();
    // The output's own format may differ: SDL converts what the mixer gives.
    d->impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!d->impl_->device) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent(why);
    }
    // SDL opens a device paused; the callback gets its first request only after this.
    SDL_PauseAudioDevice(d->impl_->device, 0);
    logInfo(std::string("audio: ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(impl_->device);  // its thread ends before the mixer goes
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The first play of a file reads it on the calling thread; later ones share the cached clip with
// the voice. A file that fails leaves no cache entry, so cachedClips counts only clips that were
// read. It is tried again on the next call, but its warning is logged once.
void SdlAudioDevice::playOneShot(const AudioClip& clip, float volume) {
    const std::string file = clip.file.string();
    std::shared_ptr<const SoundClip>& c = impl_->clips[file];
    if (!c) {
        std::string why;
        c = readClip(file, why);
        if (!c) {
            impl_->clips.erase(file);
            if (!impl_->unreadable[file]) {
                impl_->unreadable[file] = true;
                logWarning("audio: cannot read " + file + " (" + why + ")");
            }
            return;
        }
    }
    Impl::Locked lock(impl_->device);
    impl_->mixer.play(c, volume);
}

// The old music stops before the new file is read, so a failed read leaves silence. The same file
// can then be asked for again, since musicPlaying is false. Music is not put in the clip cache:
// the mixer holds it alone.
void SdlAudioDevice::playMusic(const AudioClip& clip) {
    const std::string file = clip.file.string();
    {
        Impl::Locked lock(impl_->device);
        if (file == impl_->musicFile && impl_->mixer.musicPlaying()) return;  // already looping
        impl_->mixer.stopMusic();
    }
    impl_->musicFile = file;
    std::string why;
    std::shared_ptr<const SoundClip> music = readClip(file, why);
    if (!music) {
        logWarning("audio: cannot read music " + file + " (" + why + ")");
        return;
    }
    Impl::Locked lock(impl_->device);
    // stopMusic above has put the mixer's music volume back to 1, so the level is set again before
    // the clip starts; otherwise muted music would be heard.
    impl_->mixer.setMusicVolume(impl_->musicLevel());
    impl_->mixer.playMusic(std::move(music));
}

void SdlAudioDevice::setMusicMuted(bool muted) {
    impl_->musicMuted = muted;
    Impl::Locked lock(impl_->device);
    impl_->mixer.setMusicVolume(impl_->musicLevel());
}

void SdlAudioDevice::setMusicVolume(float volume) {
    impl_->musicVolume = volume < 0 ? 0 : volume > 1 ? 1 : volume;
    Impl::Locked lock(impl_->device);
    impl_->mixer.setMusicVolume(impl_->musicLevel());
}

// The device itself keeps running and is fed silence; one-shots and music both hold their places.
void SdlAudioDevice::pauseAll(bool paused) {
    Impl::Locked lock(impl_->device);
    impl_->mixer.setPaused(paused);
}

size_t SdlAudioDevice::cachedClips() const { return impl_->clips.size(); }

}  // namespace tv
