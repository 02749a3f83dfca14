/*
 * Keeps the call log as one process-wide list of lines, which add() extends while recording is on.
 */
#include "platform/CallLog.h"

namespace tv {
namespace {
std::vector<std::string>& store() {
    static std::vector<std::string> s;
    return s;
}
bool g_recording = false;
}  // namespace

void CallLog::add(std::string line) {
    if (g_recording) store().push_back(std::move(line));
}
bool CallLog::recording() { return g_recording; }
void CallLog::setRecording(bool on) {
    g_recording = on;
    // Switching off drops the lines, so the next recording starts empty.
    if (!on) store().clear();
}
// This is the live list, so later add() and mark() calls change what the caller sees.
const std::vector<std::string>& CallLog::lines() { return store(); }
void CallLog::mark() { store().clear(); }
void CallLog::clear() { store().clear(); }
bool CallLog::contains(std::string_view text) {
    for (const auto& l : store())
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace tv
