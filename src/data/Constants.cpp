#include "data/Constants.h"

std::string Constants::storePageURL() {
    return std::string(storeHost) + "/store/apps/details?id=" + std::string(packageName);
}

