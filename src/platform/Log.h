#pragma once
// The game's log: one line per message on standard error, with a level tag.
// Tests can capture the lines to check what was reported (see LogCapture).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

enum class LogLevel { Debug, Info, Warning, Error };

void log(LogLevel level, std::string_view message);
inline void logDebug(std::string_view m) { log(LogLevel::Debug, m); }
inline void logInfo(std::string_view m) { log(LogLevel::Info, m); }
inline void logWarning(std::string_view m) { log(LogLevel::Warning, m); }
inline void logError(std::string_view m) { log(LogLevel::Error, m); }

// Lines below this level are not printed (they are still captured). Default: Info.
void setLogLevel(LogLevel level);
// "debug", "info", "warning" or "error" (as TOVREL_LOG and the command line name them); empty if none.
std::optional<LogLevel> parseLogLevel(std::string_view name);
// Silences printing entirely (capture still works); used by tests and benchmarks.
void setLogQuiet(bool quiet);

// While alive, every logged line (all levels) is also appended to `lines`.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool contains(std::string_view text) const;
    std::vector<std::string> lines;
};

}  // namespace tv
