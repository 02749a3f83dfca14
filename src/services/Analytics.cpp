/*
 * Forwards custom events to the analytics service, reading the stored switch at each event so that
 * a change applies from the next one on.
 */
#include "services/Analytics.h"

#include "data/PreferenceGenerator.h"
#include "platform/services/Services.h"

void Analytics::CustomEvent(const std::string& name, const Params& params) {
    if (!isEnabled()) return;
    tv::services().analytics->customEvent(name, params);
}

bool Analytics::isEnabled() { return PreferenceGenerator::getBoolvalue(enabledKey, true); }

void Analytics::setEnabled(bool on) { PreferenceGenerator::setBoolvalue(enabledKey, on); }
