#include "data/Constants.h"

// Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) about `"P" + std::to_string(...)`.
std::string Constants::levelSceneName(int pack, int level) {
    std::string name = "P";
    name += std::to_string(pack);
    name += '_';
    name += std::to_string(level);
    return name;
}

std::string Constants::storePageURL() {
    return std::string(storeHost) + "/store/apps/details?id=" + std::string(packageName);
}

