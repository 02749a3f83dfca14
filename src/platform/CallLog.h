#pragma once
// The call log: one line per call that leaves the game logic for a platform service
// (audio, analytics, games service, ads, notifications, the operating system). The services'
// lines are written by their logged wrappers (LoggedServices), never by a backend.
// The automation mode reads it with `expect called` and `print calls`.
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class CallLog {
public:
    static void add(std::string line);
    // A player's session keeps no log: nobody reads it there, and it would grow with every sound and
    // service call for as long as the game runs. Recording is off until a Game whose calls are logged
    // (the automation's) turns it on.
    static void setRecording(bool on);
    // Whether lines are kept: a caller that builds its line for the log asks first.
    static bool recording();
    // Lines since the last mark().
    static const std::vector<std::string>& lines();
    static void mark();
    static void clear();
    static bool contains(std::string_view text);
};

}  // namespace tv
