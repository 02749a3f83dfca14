/*
 * Mixes voices by summing them as floats and turning the sum into 16-bit samples only at the end.
 * A voice is in use exactly while it holds a clip: play fills a free one and mix clears it once
 * add reports its end. The music is one more voice that wraps round instead of ending. Empty clips
 * are refused on the way in, so add can count on at least one frame.
 */
#include "platform/sdl/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace tv {

void SoundMixer::play(std::shared_ptr<const SoundClip> clip, float volume) {
    if (!clip || clip->frames() == 0) return;
    for (Voice& v : voices_)
        if (!v.clip) {
            v = {std::move(clip), 0, std::clamp(volume, 0.0f, 1.0f)};
            return;
        }
}

// The volume survives a change of clip, whereas stopMusic puts it back to 1.
void SoundMixer::playMusic(std::shared_ptr<const SoundClip> clip) {
    const float volume = music_.volume;
    music_ = {};
    if (clip && clip->frames() > 0) music_ = {std::move(clip), 0, volume};
    else music_.volume = volume;
}

void SoundMixer::setMusicVolume(float volume) { music_.volume = std::clamp(volume, 0.0f, 1.0f); }

void SoundMixer::stopAll() {
    for (Voice& v : voices_) v = {};
    stopMusic();
}

int SoundMixer::playing() const {
    return static_cast<int>(std::count_if(std::begin(voices_), std::end(voices_), [](const Voice& v) { return v.clip != nullptr; }));
}

bool SoundMixer::add(Voice& v, float* sum, int frames, bool loop) const {
    const SoundClip& c = *v.clip;
    const size_t n = c.frames();
    // A 22050 Hz clip on a 44100 Hz output moves 0.5 frames at a time, so every second output
    // frame is the average of two neighbours.
    const double step = static_cast<double>(c.rate) / rate_;
    const int16_t* s = c.samples.data();
    for (int i = 0; i < frames; ++i) {
        if (v.position >= static_cast<double>(n)) {
            if (!loop) return false;
            // Keeps the fraction across the loop: with 100 frames, position 100.5 becomes 0.5.
            v.position = std::fmod(v.position, static_cast<double>(n));
        }
        const auto at = static_cast<size_t>(v.position);
        const float t = static_cast<float>(v.position - static_cast<double>(at));
        // The frame after the last is the first again when looping, silence when not.
        const size_t next = at + 1 < n ? at + 1 : loop ? 0 : n;
        for (int ch = 0; ch < 2; ++ch) {
            const int from = c.channels == 2 ? ch : 0;
            const float a = s[at * static_cast<size_t>(c.channels) + static_cast<size_t>(from)];
            const float b = next < n ? s[next * static_cast<size_t>(c.channels) + static_cast<size_t>(from)] : 0.0f;
            sum[2 * i + ch] += (a + (b - a) * t) * v.volume;
        }
        v.position += step;
    }
    return loop || v.position < static_cast<double>(n);
}

void SoundMixer::mix(int16_t* out, int frames) {
    if (frames <= 0) return;
    sum_.assign(static_cast<size_t>(frames) * 2, 0.0f);
    if (!paused_) {
        for (Voice& v : voices_)
            if (v.clip && !add(v, sum_.data(), frames, false)) v = {};
        // Muted music moves on all the same: turned up again, it plays on in time.
        if (music_.clip) add(music_, sum_.data(), frames, true);
    }
    // Voices can add up past 16 bits: 20000 + 20000 is held at 32767.
    for (size_t i = 0; i < sum_.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(sum_[i], -32768.0f, 32767.0f)));
}

}  // namespace tv
