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

#include "platform/AtomicFile.h"
#include "platform/DataDir.h"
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

class FolderLocation final : public CloudLocation {
public:
    explicit FolderLocation(std::string folder) : root_(std::move(folder)) {}

    std::string describe() const override { return "folder " + root_.string(); }

    CloudWrite probe() override {
        std::error_code ec;
        if (fs::is_directory(root_, ec)) return {CloudStatus::Ok, {}, {}};
        if (fs::exists(root_, ec)) return {CloudStatus::Failed, {}, root_.string() + " is not a folder"};
        std::string why;
        if (!makePrivateDirs(root_, &why))
            return {errno == EACCES || errno == EPERM ? CloudStatus::Failed : CloudStatus::Unreachable, {}, why};
        return {CloudStatus::Ok, {}, {}};
    }

    CloudFile read(const std::string& path, std::size_t maxBytes) override {
        CloudFile out;
        if (!isValidCloudPath(path)) return {CloudStatus::BadPath, {}, {}, "bad path"};
        const Folder folder = openParent(path, false);
        if (folder.fd < 0) {
            if (folder.err == ENOENT) return {CloudStatus::NotFound, {}, {}, path + " does not exist"};
            return {CloudStatus::Failed, {}, {}, folder.why};
        }
        // Reads at most one byte past the limit: the file may grow under a sync tool.
        FileRead r = readFileCappedAt(folder.fd, leafOf(path), maxBytes);
        switch (r.status) {
            case ReadStatus::Ok: break;
            case ReadStatus::NotFound: return {CloudStatus::NotFound, {}, {}, path + " does not exist"};
            case ReadStatus::TooLarge: return {CloudStatus::TooLarge, {}, {}, path + ": " + r.message};
            default: return {CloudStatus::Failed, {}, {}, (root_ / parentOf(path)).string() + "/" + r.message};
        }
        out.status = CloudStatus::Ok;
        out.etag = contentTag(r.bytes);
        out.bytes = std::move(r.bytes);
        return out;
    }

    CloudWrite write(const std::string& path, std::string_view bytes, std::string_view ifMatch) override {
        if (!isValidCloudPath(path)) return {CloudStatus::BadPath, {}, "bad path"};
        const fs::path file = root_ / path;
        const Folder folder = openParent(path, true);
        if (folder.fd < 0)
            return {folder.err == ELOOP || folder.err == ENOTDIR ? CloudStatus::Failed : CloudStatus::Unreachable, {},
                    folder.why};
        if (ifMatch != kAnyVersion) {
            CloudFile current = read(path, SIZE_MAX);
            if (current.status == CloudStatus::NotFound) {
                if (!ifMatch.empty()) return {CloudStatus::Conflict, {}, path + " was removed since it was read"};
            } else if (current.status != CloudStatus::Ok) {
                return {current.status, {}, current.message};
            } else if (current.etag != ifMatch) {
                return {CloudStatus::Conflict, {}, path + " changed since it was read"};
            }
        }
        std::string why;
        if (!writeFileAtomicallyAt(folder.fd, leafOf(path), bytes, &why, TempName::Hidden))
            return {CloudStatus::Failed, {}, "cannot write " + file.string() + ": " + why};
        return {CloudStatus::Ok, contentTag(bytes), {}};
    }

    CloudList list(const std::string& dir) override {
        CloudList out;
        fs::path folder = root_;
        if (!dir.empty()) {
            if (!isValidCloudPath(dir)) return {CloudStatus::BadPath, {}, "bad path"};
            folder /= dir;
            // A folder below the root that is a link is not listed, as it is not written.
            std::error_code lec;
            if (fs::is_symlink(folder, lec)) return {CloudStatus::Failed, {}, folder.string() + " is a link, not a folder"};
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
            if (entry.is_symlink(e2)) continue;  // never followed by the writes either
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
        const Folder folder = openParent(path, false);
        if (folder.fd < 0) {
            if (folder.err == ENOENT) return {CloudStatus::NotFound, {}, path + " does not exist"};
            return {CloudStatus::Failed, {}, folder.why};
        }
        if (::unlinkat(folder.fd, leafOf(path).c_str(), 0) != 0) {
            if (errno == ENOENT) return {CloudStatus::NotFound, {}, path + " does not exist"};
            return {CloudStatus::Failed, {}, "cannot remove " + file.string() + ": " + errnoText()};
        }
        ::fsync(folder.fd);
        return {CloudStatus::Ok, {}, {}};
    }

private:
    // An open folder of the location, closed with it.
    struct Folder {
        int fd = -1;
        int err = 0;
        std::string why;
        Folder() = default;
        Folder(Folder&& o) noexcept : fd(o.fd), err(o.err), why(std::move(o.why)) { o.fd = -1; }
        Folder(const Folder&) = delete;
        Folder& operator=(const Folder&) = delete;
        ~Folder() {
            if (fd >= 0) ::close(fd);
        }
    };

    static std::string parentOf(const std::string& path) {
        const std::size_t slash = path.rfind('/');
        return slash == std::string::npos ? std::string() : path.substr(0, slash);
    }
    static std::string leafOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

    // The folder holding `path`, reached from the root without following any link below it (the root
    // itself is the player's choice and may be one); with `create`, missing folders are made 0700.
    Folder openParent(const std::string& path, bool create) const {
        Folder f;
        std::string why;
        if (create && !makePrivateDirs(root_, &why)) {
            f.err = errno;
            f.why = why;
            return f;
        }
        const int root = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (root < 0) {
            f.err = errno;
            f.why = "cannot open " + root_.string() + ": " + errnoText();
            return f;
        }
        f.fd = openFolderBelow(root, parentOf(path), create, &why);
        f.err = errno;
        ::close(root);
        if (f.fd < 0) f.why = root_.string() + ": " + why;
        return f;
    }

    fs::path root_;
};

}  // namespace

namespace {

// Whether `path` is `base` or inside it, comparing the paths as written (after removing "." and "..").
bool isInside(const fs::path& path, const fs::path& base) {
    if (base.empty() || !base.is_absolute()) return false;
    const fs::path p = path.lexically_normal(), b = base.lexically_normal();
    auto pi = p.begin();
    for (auto bi = b.begin(); bi != b.end(); ++bi, ++pi) {
        if (bi->empty()) continue;  // a trailing separator
        if (pi == p.end() || *pi != *bi) return false;
    }
    return true;
}

}  // namespace

std::string refusedCloudFolder(const std::string& folder, const fs::path& dataDir) {
    const fs::path p(folder);
    if (folder.empty() || !p.is_absolute()) return "the cloud folder must be a full path";
    std::error_code tec, dec;
    const fs::path temp = fs::temp_directory_path(tec);
    const fs::path data = fs::absolute(dataDir, dec);
    const fs::path home = homeDir();
    if (isInside(p, home) || (!dec && isInside(p, data)) || (!tec && isInside(p, temp))) return {};
    return "the cloud folder " + p.lexically_normal().string() + " is outside your home folder" +
           (home.empty() ? std::string() : " (" + home.string() + ")") + "; choose one inside it";
}

std::unique_ptr<CloudLocation> makeFolderLocation(std::string folder) {
    return std::make_unique<FolderLocation>(std::move(folder));
}

}  // namespace tv::desktop
