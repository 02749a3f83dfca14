/*
 * Hands each message, under one mutex, first to the registered captures and then, unless quiet or
 * below the level, to standard error. A capture puts its own address in the shared list when built
 * and takes it out when destroyed, under the same mutex. The level and the quiet flag are atomics,
 * so their setters take no lock.
 */
#include "platform/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace tv {
namespace {
std::atomic<LogLevel> g_level = LogLevel::Info;
std::atomic<bool> g_quiet = false;
std::vector<LogCapture*> g_captures;
// Lines may come from another thread (the preference store's writer).
std::mutex g_mutex;

const char* tag(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void log(LogLevel level, std::string_view message) {
    std::lock_guard lock(g_mutex);
    // Runs before the filter, so a Debug line is captured even while the level is Info and nothing
    // is printed.
    for (LogCapture* c : g_captures) c->lines.emplace_back(message);
    if (g_quiet || level < g_level) return;
    // The precision bounds the read, since a string_view need not end in a null.
    std::fprintf(stderr, "tovrel [%s] %.*s\n", tag(level), static_cast<int>(message.size()), message.data());
}

void setLogLevel(LogLevel level) { g_level = level; }
std::optional<LogLevel> parseLogLevel(std::string_view name) {
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        if (name == tag(l)) return l;
    return std::nullopt;
}
void setLogQuiet(bool quiet) { g_quiet = quiet; }

LogCapture::LogCapture() {
    std::lock_guard lock(g_mutex);
    g_captures.push_back(this);
}
LogCapture::~LogCapture() {
    std::lock_guard lock(g_mutex);
    std::erase(g_captures, this);
}
bool LogCapture::contains(std::string_view text) const {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace tv
