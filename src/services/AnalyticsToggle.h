#pragma once
// The settings screen's analytics switch: its label says whether the game keeps analytics
// ("ANALYTICS : ON" / "ANALYTICS : OFF"), a press turns them the other way.
#include "platform/Component.h"

class AnalyticsToggle : public tv::Component {
    TV_COMPONENT(AnalyticsToggle)
public:
    AnalyticsToggle();
    void onEnable() override;
    void toggle();
    static const char* labelFor(bool on) { return on ? "ANALYTICS : ON" : "ANALYTICS : OFF"; }

private:
    void showState();
};
