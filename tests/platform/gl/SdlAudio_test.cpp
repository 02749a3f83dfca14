// The sound device: silent (and saying so once) without an audio output,
// and playing clips and music through SDL's dummy output.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/sdl/SdlAudio.h"

using namespace tv;

namespace {

// A short 16-bit mono WAV with a tone.
std::filesystem::path writeWav() {
    // The temp file has a fixed name, so a rerun overwrites it; the test that asks for it removes
    // it at the end.
    const auto path = std::filesystem::temp_directory_path() / "tovrel_audio_test.wav";
    const uint32_t rate = 22050, samples = 2205;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size counts the bytes after its own field: 36 of header plus 2205 * 2 of samples,
    // 4446 here.
    f.write("RIFF", 4), u32(36 + samples * 2), f.write("WAVE", 4);
    // PCM format, one channel; the byte rate is 22050 * 2 = 44100 and each frame takes 2 bytes.
    f.write("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    f.write("data", 4), u32(samples * 2);
    // A square wave of 50 samples a period: 22050 / 50 = 441 Hz, for a tenth of a second.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50) < 25 ? 8000 : -8000));
    return path;
}

TEST(SdlAudio, WithoutAnOutputTheGameIsSilentAndSaysSoOnce) {
    // SDL reads the variable when its audio starts, so it has to be set before tryOpen.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    EXPECT_EQ(SdlAudioDevice::tryOpen(), nullptr);
    EXPECT_EQ(SdlAudioDevice::tryOpen(), nullptr);
    unsetenv("SDL_AUDIODRIVER");
    int said = 0;
    for (const auto& line : log.lines) said += line.find("no audio device: sound is off") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST(SdlAudio, PlaysClipsOnceReadAndLoopsMusic) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = SdlAudioDevice::tryOpen();
    // Cleared before the skip below can return, so later tests in this process don't inherit the
    // dummy driver.
    unsetenv("SDL_AUDIODRIVER");
    if (!device) GTEST_SKIP() << "SDL has no dummy audio output here";
    auto* sdl = dynamic_cast<SdlAudioDevice*>(device.get());
    ASSERT_NE(sdl, nullptr);
    const auto file = writeWav();
    const AudioClip click{"Audio/Test", "Test", file};
    const AudioClip missing{"Audio/Missing", "Missing", file.parent_path() / "tovrel_no_such_clip.wav"};
    LogCapture log;
    device->playOneShot(click, 0.5f);
    device->playOneShot(click, 1.0f);
    EXPECT_EQ(sdl->cachedClips(), 1u);  // read once, played twice
    device->playOneShot(missing, 1.0f);
    device->playOneShot(missing, 1.0f);
    // A failed read adds nothing to the cache, yet the second try must not warn again.
    EXPECT_EQ(sdl->cachedClips(), 1u);
    int warned = 0;
    for (const auto& line : log.lines) warned += line.find("tovrel_no_such_clip") != std::string::npos;
    EXPECT_EQ(warned, 1);
    device->playMusic(click);
    device->setMusicMuted(true);
    device->pauseAll(true);
    device->pauseAll(false);
    device->setMusicMuted(false);
    // The device goes while its music is still playing; sdl points into it and must not be used
    // afterwards.
    device.reset();
    std::filesystem::remove(file);
}

}  // namespace
