#include "services/Analytics.h"

#include "platform/services/Services.h"

void Analytics::CustomEvent(const std::string& name, const Params& params) {
    tv::services().analytics->customEvent(name, params);
}
