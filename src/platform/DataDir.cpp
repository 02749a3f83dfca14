/*
 * Finds the folder for the player's data, checks that it can be used and locks it for one running
 * game. Failures come back as text or false with a reason, not as exceptions of its own. The lock
 * is the flock on an open descriptor kept in DataDirLock; the process id written in the file
 * serves just to tell a second game who holds it.
 */
#include "platform/DataDir.h"

#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace tv {

std::filesystem::path defaultDataDir() {
    namespace fs = std::filesystem;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        fs::path p(xdg);
        // A relative XDG_DATA_HOME is passed over, as it would make the folder depend on the
        // working directory.
        if (p.is_absolute()) return p / "tovrel";
    }
    const fs::path home = homeDir();
    const fs::path base = home.empty() ? fs::path(".") : home;
    return base / ".local" / "share" / "tovrel";
}

std::filesystem::path homeDir() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    return (home && *home) ? std::filesystem::path(home) : std::filesystem::path();
}

bool ensureDir(const std::filesystem::path& dir) {
    std::string why;
    if (!makePrivateDirs(dir, &why)) {
        logError("data directory: " + why);
        return false;
    }
    return true;
}

namespace {

constexpr const char* kWriteTestPrefix = ".tovrel-write-test-";

// A game killed between making its write test and removing it leaves the file behind: the next start
// removes what it finds (only plain files and links of that exact pattern, never what a link points to).
void removeStaleWriteTests(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string prefix = kWriteTestPrefix;
    // The error_code forms do not throw; an unreadable folder or a failed step ends the sweep.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The 6 is the length of the XXXXXX part that mkstemp fills in.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code sec;
        const fs::file_status st = it->symlink_status(sec);
        if (!sec && (fs::is_regular_file(st) || fs::is_symlink(st))) ::unlink(it->path().c_str());
    }
}

}  // namespace

std::string checkDataDir(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // status() follows links, so a link to a directory is accepted here. A missing path passes too
    // and is created by ensureDir().
    const fs::file_status st = fs::status(dir, ec);
    if (fs::exists(st) && !fs::is_directory(st)) return dir.string() + " is not a directory";
    if (!ensureDir(dir)) return "cannot create the directory " + dir.string();
    removeStaleWriteTests(dir);
    // mkstemp overwrites the X's in place, so this text must be writable and afterwards names the
    // file to remove.
    std::string probe = (dir / (std::string(kWriteTestPrefix) + "XXXXXX")).string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return "cannot write in " + dir.string() + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    struct stat lst {};
    const fs::path prefs = dir / "prefs.json";
    if (::lstat(prefs.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode))
        return prefs.string() + " is a link to another file; the game will not write through it";
    return {};
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool DataDirLock::acquire(const std::filesystem::path& dir, std::string* why, long* holder) {
    if (holder) *holder = 0;
    const std::filesystem::path file = dir / kFileName;
    // O_NOFOLLOW refuses a link under the lock's name. O_CLOEXEC keeps the descriptor out of
    // programs the game starts, which would otherwise hold the lock on after the game ends.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        *why = "cannot use " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved now, since pread and close may overwrite errno.
        const int err = errno;
        char buf[32] = {};
        // One byte less than the zeroed buffer, so strtol finds a terminated text.
        const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        ::close(fd);
        if (err != EWOULDBLOCK) {
            *why = "cannot lock " + file.string() + ": " + std::strerror(err);
            return false;
        }
        const long pid = n > 0 ? std::strtol(buf, nullptr, 10) : 0;
        if (holder) *holder = pid > 0 ? pid : 0;
        *why = "the game is already running with the data folder " + dir.string() +
               (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string());
        return false;
    }
    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    // The file is emptied once the lock is ours, so another holder's id is not wiped. A failure
    // here is only a warning because the lock itself already holds.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
        logWarning("data directory: cannot note this game in " + file.string());
    // A lock held from an earlier call is let go after the new one is taken, so a failed call
    // leaves it in place.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return true;
}

}  // namespace tv
