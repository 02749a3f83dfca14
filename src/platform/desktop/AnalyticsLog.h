#pragma once
// Analytics events kept on this computer only: one JSON object a line in analytics.jsonl of the data
// folder, never sent anywhere. When the file would pass `maxBytes` it becomes analytics.1.jsonl
// (replacing the older one) and a new file starts, so at most two files and about 2 MB are kept.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace tv::desktop {

class AnalyticsLog {
public:
    explicit AnalyticsLog(std::filesystem::path dataDir, std::size_t maxBytes = 1u << 20);

    // Appends {"time": ISO-8601 UTC, "event": name, "params": params}. Off: nothing is written.
    // Returns whether the line was written (a failure is logged once per run).
    bool write(const std::string& event, const nlohmann::json& params, double unixSeconds);

    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    std::filesystem::path current() const { return dir_ / "analytics.jsonl"; }
    std::filesystem::path previous() const { return dir_ / "analytics.1.jsonl"; }

private:
    std::filesystem::path dir_;
    std::size_t maxBytes_;
    bool enabled_ = true;
    bool failedOnce_ = false;
};

}  // namespace tv::desktop
