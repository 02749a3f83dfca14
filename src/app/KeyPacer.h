#pragma once
// KeyPacer: keeps the autopilot's key presses to what a person's fingers can do.
// A press lasts at least minPressFrames, a key stays up at least minGapFrames
// before it goes down again, and no more than maxChanges key changes (a key going
// down or up) fall in any window of windowFrames. The autopilot asks for a
// change; the pacer makes it only when all three rules allow it, and says so.
//
// KeyRhythm measures the same three things from the changes actually made, so a
// drive can prove afterwards that it stayed within them.
#include <deque>
#include <string>
#include <vector>

class KeyPacer {
public:
    // At 60 frames a second: presses of 120 ms or more, 150 ms between presses
    // of one key, at most 5 key changes in any one second.
    struct Limits {
        int minPressFrames = 8;   // 133 ms
        int minGapFrames = 9;     // 150 ms
        int maxChanges = 5;
        int windowFrames = 60;
    };

    KeyPacer() = default;
    explicit KeyPacer(Limits limits) : limits_(limits) {}

    bool isDown(const std::string& key) const;
    // Whether a change of `key` (down or up) may be made at `frame`.
    bool canChange(const std::string& key, int frame) const;
    // Changes to `down` if allowed; true when the key is now as asked.
    bool set(const std::string& key, bool down, int frame);
    // Changes left in the window ending at `frame`.
    int changesLeft(int frame) const;
    // The key's last change, or a very old frame.
    int lastChange(const std::string& key) const;

    const Limits& limits() const { return limits_; }

private:
    struct KeyState {
        std::string key;
        bool down = false;
        int changedAt = -1000000;
    };
    KeyState* find(const std::string& key);
    const KeyState* find(const std::string& key) const;
    Limits limits_;
    std::vector<KeyState> keys_;
    std::deque<int> changes_;  // frames of the recent changes
};

// What a sequence of key changes looked like to the hands making them.
class KeyRhythm {
public:
    void change(const std::string& key, bool down, int frame);
    // The shortest press and the shortest gap between two presses of one key,
    // in frames (a large number when there were none), and the most changes
    // within any window of `windowFrames`.
    int shortestPress() const { return shortestPress_; }
    int shortestGap() const { return shortestGap_; }
    int mostChanges(int windowFrames) const;
    int changes() const { return static_cast<int>(frames_.size()); }
    // Whether the rhythm stays within the limits; `why` says how it did not.
    bool within(const KeyPacer::Limits& limits, std::string& why) const;

private:
    struct Last {
        std::string key;
        bool down = false;
        int at = 0;
        bool pressedBefore = false;
    };
    std::vector<Last> keys_;
    std::vector<int> frames_;
    int shortestPress_ = 1 << 30, shortestGap_ = 1 << 30;
};
