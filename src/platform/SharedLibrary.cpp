/*
 * Opens the first of several library names that the loader accepts and looks up its symbols; if
 * none opens, the first name's error is kept.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace tv {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if ((handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL))) {
            error_.clear();
            return;
        }
        if (error_.empty()) error_ = dlerror();
    }
}

void* SharedLibrary::address(const char* symbol) const { return handle_ ? dlsym(handle_, symbol) : nullptr; }

}  // namespace tv
