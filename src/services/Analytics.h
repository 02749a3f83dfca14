#pragma once
// Analytics: custom events with a parameter dictionary, sent through the
// analytics service in use.
#include <string>
#include <utility>
#include <vector>

class Analytics {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;
    static void CustomEvent(const std::string& name, const Params& params);
};
