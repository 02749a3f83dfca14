#pragma once
// Analytics: custom events with a parameter dictionary, sent through the
// analytics service in use while the player leaves analytics on (the settings
// screen's ANALYTICS switch, kept in the preference store; on until turned off).
// Off, an event goes nowhere.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Analytics {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;
    static void CustomEvent(const std::string& name, const Params& params);

    // The preference store's key of the switch: the int 1 (on) or 0 (off).
    static constexpr std::string_view enabledKey = "ANALYTICS";
    static bool isEnabled();
    static void setEnabled(bool on);
};
