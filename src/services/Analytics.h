#pragma once
// Analytics: custom events with a parameter dictionary. Every event goes to the
// call log as `analytics.event NAME KEY=VALUE ...`.
#include <string>
#include <utility>
#include <vector>

class Analytics {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;
    static void CustomEvent(const std::string& name, const Params& params);
};
