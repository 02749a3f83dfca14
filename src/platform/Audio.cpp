/*
 * Sends the sounds of AudioSource components to one shared AudioDevice, which is a silent one
 * until another is set, so instance() has a device to return from the first call. Music and
 * one-shots are muted in different places: a muted source holds its one-shots back itself, while
 * looping music goes to the device, which is told to mute it.
 */
#include "platform/Audio.h"

#include <charconv>

#include "platform/CallLog.h"
#include "platform/Numbers.h"

namespace tv {
namespace {
class SilentDevice final : public AudioDevice {
public:
    void playOneShot(const AudioClip&, float) override {}
    void playMusic(const AudioClip&) override {}
    void setMusicMuted(bool) override {}
    void pauseAll(bool) override {}
};
std::unique_ptr<AudioDevice>& device() {
    static std::unique_ptr<AudioDevice> d = std::make_unique<SilentDevice>();
    return d;
}
// As printf's "%g" writes it (the call log's form), without printf's cost on every sound.
std::string number(float v) {
    char buf[32];
    const auto r = tv::writeGeneral(buf, buf + sizeof buf, static_cast<double>(v), 6);
    return std::string(buf, r.ptr);
}
}  // namespace

AudioDevice& AudioDevice::instance() { return *device(); }
void AudioDevice::set(std::unique_ptr<AudioDevice> d) {
    device() = d ? std::move(d) : std::make_unique<SilentDevice>();
}

void AudioSource::load(const nlohmann::json& j) {
    field::get(j, "clip", clip);
    field::get(j, "loop", loop);
    field::get(j, "playOnAwake", playOnAwake);
    bool m = false;
    field::get(j, "mute", m);
    // Set directly instead of through setMute(), so loading writes no log line and leaves the
    // device alone; awake() passes the value on.
    mute_ = m;
}

void AudioSource::awake() {
    if (playOnAwake && clip && loop) {
        AudioDevice::instance().playMusic(*clip);
        AudioDevice::instance().setMusicMuted(mute_);
    }
}

void AudioSource::playOneShot(const AudioClip* c, float volume) {
    if (!c) return;
    // Logged before the mute check, so a muted sound leaves its line too, such as "audio.play
    // click 0.5".
    if (CallLog::recording()) CallLog::add("audio.play " + c->name + " " + number(volume));
    if (!mute_) AudioDevice::instance().playOneShot(*c, volume);
}

void AudioSource::setMute(bool m) {
    mute_ = m;
    if (loop) {
        CallLog::add(std::string("audio.music-mute ") + (m ? "yes" : "no"));
        AudioDevice::instance().setMusicMuted(m);
    }
}

}  // namespace tv
