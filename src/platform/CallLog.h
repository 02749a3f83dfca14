#pragma once
// The call log: one line per call that leaves the game logic for a platform service
// (audio, analytics, games service, ads, notifications, the operating system).
// The automation mode reads it with `expect called` and `print calls`.
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class CallLog {
public:
    static void add(std::string line);
    // Lines since the last mark().
    static const std::vector<std::string>& lines();
    static void mark();
    static void clear();
    static bool contains(std::string_view text);
};

}  // namespace tv
