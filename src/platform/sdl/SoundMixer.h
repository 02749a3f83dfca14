#pragma once
// SoundMixer: the game's sounds mixed into one stream of 16-bit stereo frames at the output's rate, as
// the sound device's callback asks for them: up to 16 one-shot clips at once, each at its volume, and
// one looping music clip whose volume can go to 0 while it keeps its place. Clips stay as they were
// read (mono or stereo, 16-bit, at their own rate) and are resampled while they are mixed, so the
// music, mono at 22 kHz, takes in memory what it takes on disk.
//
//   tv::SoundMixer m(44100);
//   m.play(clip, 0.5f);          // a one-shot on a free voice (none free: the clip is not heard)
//   m.playMusic(music);          // loops until stopMusic
//   m.mix(out, frames);          // out: 2 * frames samples, left and right
//
// Not thread-safe: the device calls mix on its own thread and holds its lock around the other calls.
#include <cstdint>
#include <memory>
#include <vector>

namespace tv {

struct SoundClip {
    int rate = 44100;
    int channels = 1;               // 1 or 2, interleaved
    std::vector<int16_t> samples;   // frames * channels
    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

class SoundMixer {
public:
    static constexpr int kVoices = 16;

    explicit SoundMixer(int outputRate) : rate_(outputRate) {}

    void play(std::shared_ptr<const SoundClip> clip, float volume);
    // From the clip's start, looping; replaces the music playing.
    void playMusic(std::shared_ptr<const SoundClip> clip);
    void stopMusic() { music_ = {}; }
    bool musicPlaying() const { return music_.clip != nullptr; }
    void setMusicVolume(float volume);
    // Paused, nothing moves on: the stream is silence until it resumes where it was.
    void setPaused(bool paused) { paused_ = paused; }
    void stopAll();
    // One-shot clips playing.
    int playing() const;

    void mix(int16_t* out, int frames);

private:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        double position = 0;  // in the clip's frames
        float volume = 1;
    };
    // Adds one voice's next `frames` to `sum`; false once a one-shot has played to its end.
    bool add(Voice& v, float* sum, int frames, bool loop) const;

    int rate_;
    Voice voices_[kVoices];
    Voice music_;
    std::vector<float> sum_;
    bool paused_ = false;
};

}  // namespace tv
