// The folder cloud location: files under one directory, each replaced by writing a temporary file
// beside it, flushing it to disk and renaming it over the old one, so a reader (or a sync tool) only
// ever sees the old or the new file whole. The ETag is the size and a hash of the content: a folder has
// no server to hand out versions, and a sync tool may bring in a file from another machine at any time.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/desktop/CloudLocation.h"

namespace tv::desktop {
namespace fs = std::filesystem;

// With no default label a compiler can warn when a new status lacks a name. The return after the
// switch serves values outside the enum.
const char* cloudStatusName(CloudStatus s) {
    switch (s) {
        case CloudStatus::Ok: return "ok";
        case CloudStatus::NotFound: return "not found";
        case CloudStatus::Conflict: return "conflict";
        case CloudStatus::AuthFailed: return "wrong user name or password";
        case CloudStatus::Unreachable: return "unreachable";
        case CloudStatus::TooLarge: return "too large";
        case CloudStatus::BadPath: return "bad path";
        case CloudStatus::Failed: return "failed";
    }
    return "failed";
}

// Accepts relative paths of 1 to 200 bytes whose parts use ASCII letters, digits, dot, underscore,
// hyphen and inner spaces. The methods below join such a path to root_, so this check is what
// keeps ".." and absolute paths out.
bool isValidCloudPath(std::string_view path) {
    if (path.empty() || path.size() > 200) return false;
    std::size_t start = 0;
    // The <= lets a trailing slash be seen: for "a/" the second round starts at 2, equal to the
    // size, finds an empty part and rejects the path. For "a" the next start is 2, past the size
    // of 1, and the loop ends.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        // Refusing a leading dot covers ".", ".." and hidden names at once, including the
        // temporary files that write creates. An empty part comes from a leading, doubled or
        // trailing slash.
        if (part.empty() || part.front() == '.' || part.front() == ' ' || part.back() == ' ') return false;
        for (char c : part) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            c == '.' || c == '_' || c == '-' || c == ' ';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

namespace {

// The tag depends on the bytes alone, so a file rewritten with the same content keeps its tag and
// causes no conflict. The quotes belong to the tag and take part in comparisons.
std::string contentTag(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // The longest tag is 2 quotes, 16 hex digits of size, a hyphen and 16 digits of hash, 35
    // characters plus the terminator, so 48 is enough.
    char buf[48];
    std::snprintf(buf, sizeof buf, "\"%zx-%016llx\"", bytes.size(), static_cast<unsigned long long>(h));
    return buf;
}

// Call it before anything else that may change errno.
std::string errnoText() { return std::strerror(errno); }

bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked: with 100 left and 60 taken, the next round sends
        // the last 40. A call interrupted by a signal is repeated.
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

// Flushes the directory entry itself, so that a rename or removal survives a power loss. It is
// best effort: a failure here is not reported, as the change has already been made.
void fsyncDir(const fs::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

class FolderLocation final : public CloudLocation {
public:
    explicit FolderLocation(std::string folder) : root_(std::move(folder)) {}

    std::string describe() const override { return "folder " + root_.string(); }

    // Creates the folder when it is missing, so a successful probe may change the disk. Something
    // else under that name is Failed, and a folder that cannot be created is Unreachable.
    CloudWrite probe() override {
        std::error_code ec;
        if (fs::is_directory(root_, ec)) return {CloudStatus::Ok, {}, {}};
        if (fs::exists(root_, ec)) return {CloudStatus::Failed, {}, root_.string() + " is not a folder"};
        if (!makeDirs(root_)) return {CloudStatus::Unreachable, {}, "cannot create " + root_.string() + ": " + errnoText()};
        return {CloudStatus::Ok, {}, {}};
    }

    CloudFile read(const std::string& path, std::size_t maxBytes) override {
        CloudFile out;
        if (!isValidCloudPath(path)) return {CloudStatus::BadPath, {}, {}, "bad path"};
        const fs::path file = root_ / path;
        // O_NOFOLLOW refuses a symbolic link as the last part of the path, which then ends as
        // Failed.
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            // ENOTDIR means that a parent in the path is a file, so the wanted file cannot exist
            // either.
            if (errno == ENOENT || errno == ENOTDIR) return {CloudStatus::NotFound, {}, {}, path + " does not exist"};
            return {CloudStatus::Failed, {}, {}, "cannot open " + file.string() + ": " + errnoText()};
        }
        struct stat st {};
        // The check is made on the open descriptor, so it concerns the very file that is read
        // below, even if the name is replaced meanwhile.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return {CloudStatus::Failed, {}, {}, file.string() + " is not a plain file"};
        }
        if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
            ::close(fd);
            return {CloudStatus::TooLarge, {}, {},
                    path + " is " + std::to_string(st.st_size) + " bytes, more than " + std::to_string(maxBytes)};
        }
        // Read at most one byte past the limit: the file may grow under a sync tool.
        std::string bytes;
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR) continue;
                // Saved before close, which may overwrite errno.
                const std::string why = errnoText();
                ::close(fd);
                return {CloudStatus::Failed, {}, {}, "cannot read " + file.string() + ": " + why};
            }
            if (n == 0) break;
            bytes.append(buf, static_cast<std::size_t>(n));
            if (bytes.size() > maxBytes) {
                ::close(fd);
                return {CloudStatus::TooLarge, {}, {}, path + " is more than " + std::to_string(maxBytes) + " bytes"};
            }
        }
        ::close(fd);
        out.status = CloudStatus::Ok;
        out.etag = contentTag(bytes);
        out.bytes = std::move(bytes);
        return out;
    }

    // The condition ifMatch has three forms: kAnyVersion writes without a check, an empty tag
    // demands that the file does not exist yet, and another tag must equal that of the current
    // content. An existing file has a non-empty tag, so an empty ifMatch gives Conflict for it.
    CloudWrite write(const std::string& path, std::string_view bytes, std::string_view ifMatch) override {
        if (!isValidCloudPath(path)) return {CloudStatus::BadPath, {}, "bad path"};
        const fs::path file = root_ / path;
        if (!makeDirs(file.parent_path()))
            return {CloudStatus::Unreachable, {}, "cannot create " + file.parent_path().string() + ": " + errnoText()};
        if (ifMatch != kAnyVersion) {
            // The tag is a hash of the content, so the current file has to be read whole; SIZE_MAX
            // keeps its size from getting in the way.
            CloudFile current = read(path, SIZE_MAX);
            if (current.status == CloudStatus::NotFound) {
                if (!ifMatch.empty()) return {CloudStatus::Conflict, {}, path + " was removed since it was read"};
            } else if (current.status != CloudStatus::Ok) {
                return {current.status, {}, current.message};
            } else if (current.etag != ifMatch) {
                return {CloudStatus::Conflict, {}, path + " changed since it was read"};
            }
        }
        // Built by appending: GCC 12 at -O3 warns falsely about a chain of + on strings.
        std::string tmpName = ".";
        tmpName += file.filename().string();
        tmpName += ".tmp-XXXXXX";
        // The temporary file sits in the target's own directory because rename replaces a file
        // atomically just within one file system.
        std::string tmp = (file.parent_path() / tmpName).string();
        // mkstemp fills in the X characters in place, so tmp then holds the real name that rename
        // and unlink need.
        const int fd = ::mkstemp(tmp.data());
        if (fd < 0) return {CloudStatus::Failed, {}, "cannot write in " + file.parent_path().string() + ": " + errnoText()};
        // The data is flushed before the rename; otherwise a crash could leave the new name
        // pointing at incomplete content. The chain stops at the first failure, whose errno the
        // next line saves.
        bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
        const std::string why = ok ? std::string() : errnoText();
        // close stands on the left so that it runs even when ok is already false; the other way
        // round the descriptor would leak.
        ok = (::close(fd) == 0) && ok;
        if (!ok || ::rename(tmp.c_str(), file.c_str()) != 0) {
            // An empty why means that the write itself succeeded, so errno still comes from close
            // or rename. It is read before unlink can change it.
            const std::string cause = why.empty() ? errnoText() : why;
            ::unlink(tmp.c_str());
            return {CloudStatus::Failed, {}, "cannot write " + file.string() + ": " + cause};
        }
        fsyncDir(file.parent_path());
        // The new tag is computed from the given bytes, so the caller can pass it as ifMatch next
        // time without reading the file back.
        return {CloudStatus::Ok, contentTag(bytes), {}};
    }

    // Lists the direct children of dir, or of the root when dir is empty, as bare names in no
    // particular order. Folders get a trailing slash, and entries that are neither folder nor
    // regular file are left out.
    CloudList list(const std::string& dir) override {
        CloudList out;
        fs::path folder = root_;
        if (!dir.empty()) {
            if (!isValidCloudPath(dir)) return {CloudStatus::BadPath, {}, "bad path"};
            folder /= dir;
        }
        std::error_code ec;
        fs::directory_iterator it(folder, ec);
        if (ec) {
            if (ec == std::errc::no_such_file_or_directory) return {CloudStatus::NotFound, {}, dir + " does not exist"};
            return {CloudStatus::Failed, {}, "cannot list " + folder.string() + ": " + ec.message()};
        }
        for (const auto& entry : it) {
            std::string name = entry.path().filename().string();
            if (!isValidCloudPath(name)) continue;  // temporary files, hidden files, odd names
            std::error_code e2;
            if (entry.is_directory(e2)) name += '/';
            else if (!entry.is_regular_file(e2)) continue;
            out.names.push_back(std::move(name));
        }
        out.status = CloudStatus::Ok;
        return out;
    }

    CloudWrite remove(const std::string& path) override {
        if (!isValidCloudPath(path)) return {CloudStatus::BadPath, {}, "bad path"};
        const fs::path file = root_ / path;
        if (::unlink(file.c_str()) != 0) {
            if (errno == ENOENT) return {CloudStatus::NotFound, {}, path + " does not exist"};
            return {CloudStatus::Failed, {}, "cannot remove " + file.string() + ": " + errnoText()};
        }
        // Flushed so that the removed file does not come back after a crash.
        fsyncDir(file.parent_path());
        return {CloudStatus::Ok, {}, {}};
    }

private:
    // Creates missing parents first: for /a/b/c with only /a present it makes /a/b, then /a/b/c,
    // each for the owner alone. The recursion ends at an existing folder, at the file system root
    // or at a relative path without a parent.
    static bool makeDirs(const fs::path& dir) {
        std::error_code ec;
        if (fs::is_directory(dir, ec)) return true;
        if (dir.has_parent_path() && dir.parent_path() != dir && !makeDirs(dir.parent_path())) return false;
        // EEXIST is accepted because another process may have created the folder in between; the
        // test on the next line still rejects a file of that name.
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
        return fs::is_directory(dir, ec);
    }

    fs::path root_;
};

}  // namespace

std::unique_ptr<CloudLocation> makeFolderLocation(std::string folder) {
    return std::make_unique<FolderLocation>(std::move(folder));
}

}  // namespace tv::desktop
