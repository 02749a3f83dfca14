/*
 * Replaces, appends to and reads files, and creates folders, through raw POSIX descriptors. A
 * replacement runs in a fixed order in writeAt: create a temporary file, write and flush it,
 * rename it over the target, then flush the folder. Both public write functions end there, one
 * after opening the parent folder itself, the other with the caller's descriptor. Both capped
 * readers share readOpen, which checks the opened descriptor rather than the path. Failures travel
 * through errno, so the helpers read or save it before another system call can overwrite it.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/Log.h"

namespace tv {
namespace fs = std::filesystem;
namespace {

std::string errnoText() { return std::strerror(errno); }

// Reports a failure: into `why` when the caller takes it, else the log. Keeps errno.
bool fail(std::string* why, const std::string& message) {
    // Logging may itself make calls that change errno, so the value is put back afterwards;
    // callers such as openFolderBelow promise it to their own callers.
    const int err = errno;
    if (why) *why = message;
    else logError(message);
    errno = err;
    return false;
}

// write may accept only part of the buffer, so the loop advances by what was taken: of 10 bytes, a
// first call taking 6 leaves 4 for the next. A call interrupted by a signal is repeated; on any
// other error errno still holds the cause for the caller.
bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Creates a new temporary file for `name` in `dirFd`; never opens one that was there, never a link.
int createTemp(int dirFd, const std::string& name, TempName temp, std::string* tmpName) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    if (temp == TempName::Beside) {
        *tmpName = name + ".tmp";
        int fd = ::openat(dirFd, tmpName->c_str(), flags, 0600);
        // A leftover of an interrupted write (or a planted link) goes first; unlink removes a link
        // itself, never what it points to.
        if (fd < 0 && errno == EEXIST && ::unlinkat(dirFd, tmpName->c_str(), 0) == 0)
            fd = ::openat(dirFd, tmpName->c_str(), flags, 0600);
        return fd;
    }
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // One generator per thread, so writers on several threads need no lock for it.
    thread_local std::mt19937 rng{std::random_device{}()};
    // The bounds are inclusive: the array holds 62 characters plus the terminating zero, so sizeof
    // is 63 and the last valid index is 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix(6, 'a');
        for (char& c : suffix) c = kLetters[pick(rng)];
        *tmpName = "." + name + ".tmp-" + suffix;
        const int fd = ::openat(dirFd, tmpName->c_str(), flags, 0600);
        // Only a name clash is worth another try; any other error, such as a full disk or missing
        // permission, would repeat with every name.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Takes over fd and closes it on every path, so callers must not touch it afterwards.
FileRead readOpen(int fd, const std::string& shown, std::size_t maxBytes) {
    FileRead out;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        out.status = ReadStatus::NotAFile;
        out.message = shown + " is not a plain file";
        return out;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        out.status = ReadStatus::TooLarge;
        out.message = shown + " is " + std::to_string(st.st_size) + " bytes, more than the " +
                      std::to_string(maxBytes) + " such a file can need";
        return out;
    }
    out.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The status stays at its default, Failed, and the bytes read so far are dropped so
            // that no caller can take a partial file for a whole one.
            out.message = "cannot read " + shown + ": " + errnoText();
            ::close(fd);
            out.bytes.clear();
            return out;
        }
        if (n == 0) break;
        out.bytes.append(buf, static_cast<std::size_t>(n));
        // The size from fstat was only a snapshot. Checking after each block bounds a growing file
        // to at most one buffer of 65536 bytes past the limit before it is refused.
        if (out.bytes.size() > maxBytes) {
            ::close(fd);
            out.bytes.clear();
            out.status = ReadStatus::TooLarge;
            out.message = shown + " is more than the " + std::to_string(maxBytes) + " bytes such a file can need";
            return out;
        }
    }
    ::close(fd);
    out.status = ReadStatus::Ok;
    return out;
}

// Must be called straight after the failed open, since it picks the status from errno. Causes
// other than a missing path or a link keep the default status Failed.
FileRead openFailed(const std::string& shown) {
    FileRead out;
    if (errno == ENOENT || errno == ENOTDIR) {
        out.status = ReadStatus::NotFound;
        out.message = shown + " does not exist";
    } else if (errno == ELOOP) {
        out.status = ReadStatus::NotAFile;
        out.message = shown + " is a link; the game does not read through it";
    } else {
        out.message = "cannot open " + shown + ": " + errnoText();
    }
    return out;
}

// The write itself; `shown` is how messages name the folder the file is in.
bool writeAt(int dirFd, const std::string& shown, const std::string& name, std::string_view bytes, std::string* why,
             TempName temp) {
    std::string tmp;
    const int fd = createTemp(dirFd, name, temp, &tmp);
    // From here tmp is the name for messages; the bare name is cut out again below. With shown
    // "data/" and "save.json.tmp", tmp becomes "data/save.json.tmp", and dropping 5 characters
    // restores the name that the calls relative to dirFd need.
    tmp = shown + tmp;
    if (fd < 0) {
        if (errno == ELOOP) return fail(why, tmp + " is a link; the game does not write through it");
        return fail(why, "cannot write " + tmp + ": " + errnoText());
    }
    // The umask can take bits away from the mode given at creation, so it is set again. The flush
    // has to come before the rename, or a power cut could leave the final name pointing at
    // incomplete data.
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    std::string writeError = ok ? std::string() : errnoText();
    // close can report a delayed write error, so its result counts too, but an earlier error keeps
    // its own text.
    if (::close(fd) != 0 && ok) {
        ok = false;
        writeError = errnoText();
    }
    const std::string tmpName = tmp.substr(shown.size());
    if (!ok) {
        ::unlinkat(dirFd, tmpName.c_str(), 0);
        return fail(why, "cannot write " + tmp + ": " + writeError);
    }
    // Both names are in the same folder, so the rename swaps the entry in one step and a reader
    // opening the name gets either the old file or the new one.
    if (::renameat(dirFd, tmpName.c_str(), dirFd, name.c_str()) != 0) {
        const std::string cause = errnoText();
        ::unlinkat(dirFd, tmpName.c_str(), 0);
        return fail(why, "cannot replace " + shown + name + ": " + cause);
    }
    if (::fsync(dirFd) != 0) return fail(why, "cannot flush the folder of " + shown + name + ": " + errnoText());
    return true;
}

}  // namespace

bool writeFileAtomicallyAt(int dirFd, const std::string& name, std::string_view bytes, std::string* why,
                           TempName temp) {
    return writeAt(dirFd, {}, name, bytes, why, temp);
}

bool writeFileAtomically(const fs::path& path, std::string_view bytes, std::string* why, TempName temp) {
    // A bare file name has an empty parent, which stands for the current folder and adds no prefix
    // to messages.
    const fs::path dir = path.parent_path();
    const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return fail(why, "cannot write " + path.string() + ": " + errnoText());
    const bool ok = writeAt(dirFd, dir.empty() ? std::string() : dir.string() + "/", path.filename().string(), bytes,
                            why, temp);
    ::close(dirFd);
    return ok;
}

bool appendToFile(const fs::path& path, std::string_view bytes, std::string* why) {
    // O_NONBLOCK keeps the open from hanging on a named pipe that has no reader; the check below
    // then refuses whatever is not a plain file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == ELOOP) return fail(why, path.string() + " is a link; the game does not write through it");
        return fail(why, "cannot write " + path.string() + ": " + errnoText());
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return fail(why, path.string() + " is not a plain file");
    }
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    const int err = errno;
    ::close(fd);
    // A partial write counts as failure and is not continued, because the rest would go out as a
    // second write that another appender could get in front of. In that case errno holds no cause,
    // hence the fixed text.
    if (n != static_cast<ssize_t>(bytes.size())) {
        errno = err;
        return fail(why, "cannot write " + path.string() + ": " + (n < 0 ? errnoText() : "short write"));
    }
    return true;
}

bool makePrivateDirs(const fs::path& dir, std::string* why) {
    std::error_code ec;
    if (dir.empty() || fs::is_directory(dir, ec)) return true;
    const fs::path parent = dir.parent_path();
    // Parents are made first. The recursion ends at an existing folder, at the empty parent of a
    // relative path, or at the root, which is its own parent.
    if (!parent.empty() && parent != dir && !makePrivateDirs(parent, why)) return false;
    if (::mkdir(dir.c_str(), 0700) == 0) {
        ::chmod(dir.c_str(), 0700);  // exactly 0700, whatever the umask
        return true;
    }
    // Something else may have created the folder between the check above and mkdir; that is
    // success, and its mode is left alone.
    if (errno == EEXIST && fs::is_directory(dir, ec)) return true;
    if (errno == EEXIST) {
        errno = ENOTDIR;
        return fail(why, dir.string() + " is not a folder");
    }
    if (errno == EACCES || errno == EPERM)
        return fail(why, "no permission to create " + dir.string() + ": " + errnoText());
    return fail(why, "cannot create " + dir.string() + ": " + errnoText());
}

int openFolderBelow(int rootFd, std::string_view relative, bool create, std::string* why) {
    // Works on a duplicate so that each step can close the folder it leaves while rootFd stays
    // open for the caller. An empty relative path returns this duplicate.
    int fd = ::dup(rootFd);
    if (fd < 0) {
        fail(why, "cannot open a folder: " + errnoText());
        return -1;
    }
    std::size_t start = 0;
    while (start < relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string part(relative.substr(start, end - start));
        start = end + 1;
        // Doubled, leading and trailing slashes give empty parts: "a//b" yields "a", "" and "b",
        // and "/a" still starts at rootFd.
        if (part.empty()) continue;
        // O_NOFOLLOW guards only the last component of a path, so each part is opened on its own,
        // relative to the folder already held.
        int next = ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && create) {
            // If another process made the part first, the reopen uses the same flags, so a link or
            // a file in its place is still refused.
            if (::mkdirat(fd, part.c_str(), 0700) == 0 || errno == EEXIST)
                next = ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (next >= 0) ::fchmod(next, 0700);
        }
        if (next < 0) {
            const int err = errno;
            ::close(fd);
            errno = err;
            if (err == ELOOP || err == ENOTDIR)
                fail(why, std::string(relative) + ": " + part + " is a link or a file, not a folder; the game does not write through it");
            else
                fail(why, "cannot open " + std::string(relative) + ": " + std::strerror(err));
            errno = err;
            return -1;
        }
        ::close(fd);
        fd = next;
    }
    return fd;
}

bool syncFolder(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

FileRead readFileCapped(const fs::path& path, std::size_t maxBytes, bool noFollow) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer; this way the open returns
    // and readOpen rejects it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (noFollow ? O_NOFOLLOW : 0));
    if (fd < 0) return openFailed(path.string());
    return readOpen(fd, path.string(), maxBytes);
}

FileRead readFileCappedAt(int dirFd, const std::string& name, std::size_t maxBytes) {
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return openFailed(name);
    return readOpen(fd, name, maxBytes);
}

}  // namespace tv
