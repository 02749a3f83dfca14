#include "platform/DataDir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/Log.h"

namespace tv {

std::filesystem::path defaultDataDir() {
    namespace fs = std::filesystem;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        fs::path p(xdg);
        if (p.is_absolute()) return p / "tovrel";
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    fs::path base = (home && *home) ? fs::path(home) : fs::path(".");
    return base / ".local" / "share" / "tovrel";
}

bool ensureDir(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    if (dir.has_parent_path() && !dir.parent_path().empty()) {
        fs::create_directories(dir.parent_path(), ec);
        if (ec) {
            logError("data directory: cannot create " + dir.parent_path().string() + ": " + ec.message());
            return false;
        }
    }
    if (::mkdir(dir.c_str(), 0700) == 0) {
        ::chmod(dir.c_str(), 0700);  // exactly 0700, whatever the umask
    } else if (errno != EEXIST) {
        logError("data directory: cannot create " + dir.string() + ": " + std::strerror(errno));
        return false;
    }
    if (!fs::is_directory(dir, ec)) {
        logError("data directory: " + dir.string() + " is not a directory");
        return false;
    }
    return true;
}

}  // namespace tv
