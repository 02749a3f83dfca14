/*
 * Works out the per-user data directory from the environment and prepares it for use.
 * defaultDataDir only computes a path; checkDataDir has ensureDir create the directory, then tries
 * it with a real temporary file and returns any problem as text.
 */
#include "platform/DataDir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <system_error>

#include "platform/Log.h"

namespace tv {

std::filesystem::path defaultDataDir() {
    namespace fs = std::filesystem;
    // An empty or relative value falls through to the home directory: `data` is ignored, while
    // `/srv/d` gives `/srv/d/tovrel`.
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
    // The last level is made with mkdir so that it starts out private. EEXIST is accepted because
    // something else may have created the name since the first check; the test below then decides
    // whether it is a directory.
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

std::string checkDataDir(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(dir, ec);
    if (fs::exists(st) && !fs::is_directory(st)) return dir.string() + " is not a directory";
    if (!ensureDir(dir)) return "cannot create the directory " + dir.string();
    std::string probe = (dir / ".tovrel-write-test-XXXXXX").string();
    // mkstemp replaces the X's inside `probe` itself, so the unlink below removes the file really
    // created.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return "cannot write in " + dir.string() + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    struct stat lst {};
    const fs::path prefs = dir / "prefs.json";
    // lstat examines the link itself, where stat would follow it; a missing file passes.
    if (::lstat(prefs.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode))
        return prefs.string() + " is a link to another file; the game will not write through it";
    return {};
}

}  // namespace tv
