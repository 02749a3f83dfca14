/*
 * Keeps the single process-wide Conditions object, built on first use, and reads integer settings
 * from it.
 */
#include "platform/Conditions.h"

namespace tv {

Conditions& Conditions::get() {
    static Conditions c;
    return c;
}

int Conditions::remoteInt(std::string_view key, int def) {
    const auto& r = get().remote;
    auto it = r.find(key);
    return it == r.end() ? def : it->second;
}

}  // namespace tv
