/*
 * Looks the operating system up in the current services on each call and throws instead of
 * returning a null reference.
 */
#include "platform/Os.h"

#include <stdexcept>

#include "platform/services/Services.h"

namespace tv {

Os& os() {
    Os* o = services().os.get();
    if (!o) throw std::logic_error("tv::os(): the services in use have no operating system");
    return *o;
}

}  // namespace tv
