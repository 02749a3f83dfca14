/*
 * Rations key changes by frame number, and measures a finished sequence by the same rules.
 * KeyPacer keeps each key's state and last change, plus one list of recent changes shared by all
 * keys; set() asks canChange(), which asks changesLeft(). KeyRhythm is fed separately through
 * change() and judged with within(). Both expect frame numbers that never go backwards.
 */
#include "app/KeyPacer.h"

#include <algorithm>

KeyPacer::KeyState* KeyPacer::find(const std::string& key) {
    for (KeyState& k : keys_)
        if (k.key == key) return &k;
    return nullptr;
}

const KeyPacer::KeyState* KeyPacer::find(const std::string& key) const {
    for (const KeyState& k : keys_)
        if (k.key == key) return &k;
    return nullptr;
}

bool KeyPacer::isDown(const std::string& key) const {
    const KeyState* k = find(key);
    return k && k->down;
}

int KeyPacer::lastChange(const std::string& key) const {
    const KeyState* k = find(key);
    return k ? k->changedAt : -1000000;
}

int KeyPacer::changesLeft(int frame) const {
    // The window is the windowFrames + 1 frames from frame − windowFrames to frame: two changes a
    // whole second apart still count as one second's.
    const int since = frame - limits_.windowFrames;
    const auto inWindow = std::count_if(changes_.begin(), changes_.end(), [&](int f) { return f >= since; });
    return limits_.maxChanges - static_cast<int>(inWindow);
}

// The shared budget comes first, then the key's own timing. With the default limits a key pressed
// at frame 100 may be released from 108, and after that release pressed again from 117.
bool KeyPacer::canChange(const std::string& key, int frame) const {
    if (changesLeft(frame) <= 0) return false;
    const KeyState* k = find(key);
    if (!k) return true;
    const int held = frame - k->changedAt;
    return k->down ? held >= limits_.minPressFrames : held >= limits_.minGapFrames;
}

bool KeyPacer::set(const std::string& key, bool down, int frame) {
    KeyState* k = find(key);
    if (!k) {
        keys_.push_back({key, false, -1000000});
        k = &keys_.back();
    }
    // Asking for the state the key already has succeeds without using up a change, so a caller can
    // repeat its wish every frame.
    if (k->down == down) return true;
    if (!canChange(key, frame)) return false;
    k->down = down;
    k->changedAt = frame;
    changes_.push_back(frame);
    while (!changes_.empty() && changes_.front() < frame - limits_.windowFrames) changes_.pop_front();
    return true;
}

void KeyRhythm::change(const std::string& key, bool down, int frame) {
    frames_.push_back(frame);
    auto it = std::find_if(keys_.begin(), keys_.end(), [&](const Last& l) { return l.key == key; });
    if (it == keys_.end()) {
        keys_.push_back({key, down, frame, down});
        return;
    }
    if (it->down && !down) shortestPress_ = std::min(shortestPress_, frame - it->at);
    // A gap needs an earlier press: a key whose first recorded change is a release has none yet.
    if (!it->down && down && it->pressedBefore) shortestGap_ = std::min(shortestGap_, frame - it->at);
    it->down = down;
    it->at = frame;
    it->pressedBefore = it->pressedBefore || down;
}

// Slides a window over the rising frames. For 0, 30, 60, 61 and a window of 60, frame 60 still
// reaches back to 0 and counts 3; frame 61 drops 0 and counts 3 again.
int KeyRhythm::mostChanges(int windowFrames) const {
    int most = 0;
    size_t first = 0;
    for (size_t i = 0; i < frames_.size(); ++i) {
        while (frames_[first] < frames_[i] - windowFrames) ++first;
        most = std::max(most, static_cast<int>(i - first + 1));
    }
    return most;
}

bool KeyRhythm::within(const KeyPacer::Limits& limits, std::string& why) const {
    why.clear();
    if (shortestPress_ < limits.minPressFrames)
        why += "a key press of " + std::to_string(shortestPress_) + " frames; ";
    if (shortestGap_ < limits.minGapFrames)
        why += "a key pressed again after " + std::to_string(shortestGap_) + " frames; ";
    if (const int most = mostChanges(limits.windowFrames); most > limits.maxChanges)
        why += std::to_string(most) + " key changes within a second; ";
    return why.empty();
}
