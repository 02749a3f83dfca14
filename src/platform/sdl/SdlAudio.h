#pragma once
// SdlAudioDevice: the game's sounds through SDL's audio output and the game's
// own mixer (SoundMixer.h). One-shot clips (WAV or OGG, read once per clip and
// kept) play on free voices at their volume; the music is one looping clip,
// muted by turning its volume to 0 so that it keeps its place.
//
//   if (auto d = tv::SdlAudioDevice::tryOpen()) tv::AudioDevice::set(std::move(d));
#include <memory>

#include "platform/Audio.h"

namespace tv {

class SdlAudioDevice final : public AudioDevice {
public:
    // The device, or null when the machine has no audio output; then it logs
    // "no audio device: sound is off" (once per run) and the game stays silent.
    static std::unique_ptr<AudioDevice> tryOpen();
    ~SdlAudioDevice() override;

    void playOneShot(const AudioClip& clip, float volume) override;
    void playMusic(const AudioClip& clip) override;
    void setMusicMuted(bool muted) override;
    void setMusicVolume(float volume) override;
    void pauseAll(bool paused) override;

    // Chunks read so far (one per clip file).
    size_t cachedClips() const;

private:
    SdlAudioDevice();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tv
