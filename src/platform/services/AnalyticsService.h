#pragma once
// AnalyticsService: custom events with a dictionary of text parameters, sent
// for the game's own statistics (how levels end, how the rate prompt goes).
// Fire and forget: nothing comes back and a lost event is harmless.
#include <string>
#include <utility>
#include <vector>

namespace tv {

class AnalyticsService {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;
    virtual ~AnalyticsService() = default;
    virtual void customEvent(const std::string& name, const Params& params) = 0;
};

}  // namespace tv
