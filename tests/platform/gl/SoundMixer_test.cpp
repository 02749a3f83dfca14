// The game's own mixer: clips at their volume on both sides, resampled to the output's rate, sixteen at
// once; the music looping, keeping its place while muted or paused.
#include "platform/sdl/SoundMixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using tv::SoundClip;
using tv::SoundMixer;

namespace {

// Samples are interleaved, so a stereo clip of four samples lasts two frames.
std::shared_ptr<const SoundClip> clip(int rate, int channels, std::vector<int16_t> samples) {
    auto c = std::make_shared<SoundClip>();
    c->rate = rate;
    c->channels = channels;
    c->samples = std::move(samples);
    return c;
}

// The next `frames` of the mix, as left and right samples.
std::vector<int16_t> next(SoundMixer& m, int frames) {
    // Filled with a value no case expects, so a mix that left silent frames unwritten would show.
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 12345);
    m.mix(out.data(), frames);
    return out;
}

TEST(SoundMixer, ClipsPlayAtTheirVolumeOnBothSidesAndEnd) {
    struct Case {
        const char* what;
        std::shared_ptr<const SoundClip> clip;
        float volume;
        std::vector<int16_t> heard;  // the first four frames, left and right
    };
    // At half the rate the clip advances half a frame per output frame: 0, then 500 between 0 and
    // 1000, then 1000, then 500 on the way from the last sample to silence.
    const Case cases[] = {
        {"mono, whole", clip(100, 1, {1000, -2000, 3000}), 1.0f, {1000, 1000, -2000, -2000, 3000, 3000, 0, 0}},
        {"mono, half", clip(100, 1, {1000, -2000, 3000}), 0.5f, {500, 500, -1000, -1000, 1500, 1500, 0, 0}},
        {"stereo keeps its sides", clip(100, 2, {100, -100, 200, -200}), 1.0f, {100, -100, 200, -200, 0, 0, 0, 0}},
        {"half the output's rate: each frame twice as long, the steps between", clip(50, 1, {0, 1000}), 1.0f,
         {0, 0, 500, 500, 1000, 1000, 500, 500}},
    };
    for (const Case& c : cases) {
        // A new mixer for each case, so no voice is left over from the one before.
        SoundMixer m(100);
        m.play(c.clip, c.volume);
        EXPECT_EQ(next(m, 4), c.heard) << c.what;
        // Four more frames take the longest clip well past its end; only then is its voice sure to
        // be free.
        next(m, 4);
        EXPECT_EQ(m.playing(), 0) << c.what << ": played to its end, its voice is free";
    }
}

TEST(SoundMixer, SixteenClipsAtOnceAndTheirSumClipped) {
    SoundMixer m(100);
    const auto loud = clip(100, 1, {3000, 3000, 3000, 3000});
    // One more than there are voices; the extra clip is dropped and does not replace a playing
    // one.
    for (int i = 0; i < SoundMixer::kVoices + 1; ++i) m.play(loud, 1.0f);
    EXPECT_EQ(m.playing(), SoundMixer::kVoices) << "no voice free for the seventeenth";
    // Sixteen times 3000 is 48000, beyond 16 bits: the sum must stop at 32767 and not wrap to a
    // negative sample.
    EXPECT_EQ(next(m, 1), (std::vector<int16_t>{32767, 32767}));
    m.stopAll();
    EXPECT_EQ(next(m, 1), (std::vector<int16_t>{0, 0}));
}

TEST(SoundMixer, MusicLoopsAndKeepsItsPlaceMutedOrPaused) {
    SoundMixer m(100);
    m.playMusic(clip(100, 1, {1, 2, 3}));
    EXPECT_EQ(next(m, 4), (std::vector<int16_t>{1, 1, 2, 2, 3, 3, 1, 1})) << "from its end to its start again";
    m.setMusicVolume(0);
    // The mixer stands at the 2 here; this silent frame uses it up, which is why the 3 comes next.
    EXPECT_EQ(next(m, 1), (std::vector<int16_t>{0, 0}));
    m.setMusicVolume(1);
    EXPECT_EQ(next(m, 1), (std::vector<int16_t>{3, 3})) << "muted, it moved on in time";
    m.setPaused(true);
    EXPECT_EQ(next(m, 2), (std::vector<int16_t>{0, 0, 0, 0}));
    m.setPaused(false);
    // The two paused frames used up nothing, so after the 3 the loop starts again at 1.
    EXPECT_EQ(next(m, 1), (std::vector<int16_t>{1, 1})) << "paused, it waited where it was";
    m.playMusic(clip(100, 1, {7}));
    // A clip of a single sample loops on every frame, the shortest loop there can be.
    EXPECT_EQ(next(m, 2), (std::vector<int16_t>{7, 7, 7, 7})) << "new music from its start, at the volume set";
    m.stopMusic();
    EXPECT_FALSE(m.musicPlaying());
}

}  // namespace
