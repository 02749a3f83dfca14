/*
 * Appends each analytics event to a log on disk as one line of JSON. write() builds the whole line
 * first, because its length decides whether the current file is moved aside before the append.
 * Switched off, it returns before it touches the disk.
 */
#include "platform/desktop/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace tv::desktop {
namespace {

std::string iso8601(double unixSeconds) {
    // Converting NaN or infinity to time_t is undefined, so such a time is written as
    // 1970-01-01T00:00:00Z.
    if (!std::isfinite(unixSeconds)) unixSeconds = 0;
    const std::time_t t = static_cast<std::time_t>(std::floor(unixSeconds));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

}  // namespace

AnalyticsLog::AnalyticsLog(std::filesystem::path dataDir, std::size_t maxBytes)
    : dir_(std::move(dataDir)), maxBytes_(maxBytes) {}

bool AnalyticsLog::write(const std::string& event, const nlohmann::json& params, double unixSeconds) {
    if (!enabled_) return false;
    nlohmann::ordered_json line;
    line["time"] = iso8601(unixSeconds);
    line["event"] = event;
    line["params"] = params.is_object() ? params : nlohmann::json::object();
    // Invalid UTF-8 is replaced, where the default handler would make dump() throw.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    auto fail = [&](const std::string& why) {
        if (!failedOnce_) logWarning("analytics: " + why);
        failedOnce_ = true;
        return false;
    };
    struct stat st {};
    // An empty file is not moved aside, even for a line longer than the limit. With a limit of
    // 1000, 950 bytes plus a line of 50 stay together; a line of 51 starts a new file.
    if (::lstat(current().c_str(), &st) == 0 && st.st_size > 0 &&
        static_cast<std::size_t>(st.st_size) + text.size() > maxBytes_) {
        if (::rename(current().c_str(), previous().c_str()) != 0) return fail("cannot write " + current().string() + ": " + std::strerror(errno));
    }
    // One write of the whole line with O_APPEND: a line is never split by another writer.
    std::string why;
    if (!appendToFile(current(), text, &why)) return fail(why);
    return true;
}

}  // namespace tv::desktop
