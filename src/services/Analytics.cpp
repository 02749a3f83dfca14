#include "services/Analytics.h"

#include "platform/CallLog.h"

void Analytics::CustomEvent(const std::string& name, const Params& params) {
    std::string line = "analytics.event " + name;
    for (const auto& [k, v] : params) line += " " + k + "=" + v;
    tv::CallLog::add(std::move(line));
}
