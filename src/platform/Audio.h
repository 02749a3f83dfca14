#pragma once
// Sound: an audio device (SDL_mixer in a window, silent headless) and the
// AudioSource component that plays clips on it. Every play and every change of
// the music mute is written to the call log.
#include <memory>

#include "platform/Component.h"
#include "platform/Resources.h"

namespace tv {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void playOneShot(const AudioClip& clip, float volume) = 0;
    virtual void playMusic(const AudioClip& clip) = 0;
    virtual void setMusicMuted(bool muted) = 0;
    // The music's loudness, 0 to 1, while it is not muted.
    virtual void setMusicVolume(float /*volume*/) {}
    virtual void pauseAll(bool paused) = 0;

    static AudioDevice& instance();
    // Replaces the device (null: the silent one).
    static void set(std::unique_ptr<AudioDevice> device);
};

// A source of sound on an object: one-shot effects, or a looping clip (music)
// that starts when the object is created active if playOnAwake.
class AudioSource : public Component {
    TV_COMPONENT(AudioSource)
public:
    void load(const nlohmann::json& j) override;
    void awake() override;
    void playOneShot(const AudioClip* clip, float volume);
    void setMute(bool m);
    bool mute() const { return mute_; }
    const AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = false;

private:
    bool mute_ = false;
};

}  // namespace tv
