#include "data/Constants.h"

std::string Constants::storePageURL() {
    return std::string(storeHost) + "/store/apps/details?id=" + std::string(packageName);
}

void Constants::resetForTests() {
    noOfCars = 0;
    INTERVAL_NOTIFICATION_IN_MINUTES = 1440;
}
