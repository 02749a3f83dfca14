#pragma once
// Where the player's cloud copy lives on a desktop: a folder that a sync tool keeps in step between
// machines, or a WebDAV server. A location stores whole small files by relative path ("a/b/c", each part
// letters, digits, '.', '_', '-' or ' ', never starting with '.'); every write replaces a file whole or
// not at all, and can be made conditional on the version (ETag) the writer read. The saved-game layout
// on top of it is CloudSaves.
//
// Calls block until the location answers (a WebDAV request is bounded by its timeouts); callers that
// must not wait run them off the main thread. A location object is used by one thread at a time.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tv::desktop {

enum class CloudStatus {
    Ok,
    NotFound,     // no such file
    Conflict,     // the file changed since the version the writer read
    AuthFailed,   // the server refused the user name or password
    Unreachable,  // no answer: the server or the folder is not there
    TooLarge,     // the file is bigger than the reader accepts
    BadPath,      // a path the location refuses to name
    Failed,       // anything else (full disk, server error, ...)
};
const char* cloudStatusName(CloudStatus s);

struct CloudFile {
    CloudStatus status = CloudStatus::Failed;
    std::string bytes;
    std::string etag;     // version of what was read (empty unless Ok)
    std::string message;  // human-readable cause when not Ok; never holds a secret
};

struct CloudWrite {
    CloudStatus status = CloudStatus::Failed;
    std::string etag;  // the version now stored (Ok only)
    std::string message;
};

struct CloudList {
    CloudStatus status = CloudStatus::Failed;
    std::vector<std::string> names;  // entries directly inside; folders end with '/'
    std::string message;
};

// Write condition: `ifMatch` empty means "only if the file does not exist yet", kAnyVersion means
// "whatever is there", anything else must equal the file's current ETag.
inline constexpr std::string_view kAnyVersion = "*";

class CloudLocation {
public:
    virtual ~CloudLocation() = default;
    // What the log may say about the location (no password).
    virtual std::string describe() const = 0;
    // Whether the location answers and accepts us; Ok, AuthFailed or Unreachable with a message.
    virtual CloudWrite probe() = 0;
    virtual CloudFile read(const std::string& path, std::size_t maxBytes) = 0;
    virtual CloudWrite write(const std::string& path, std::string_view bytes, std::string_view ifMatch) = 0;
    virtual CloudList list(const std::string& dir) = 0;
    virtual CloudWrite remove(const std::string& path) = 0;
};

// True for a path the locations accept (see the header comment).
bool isValidCloudPath(std::string_view path);

// A folder on this machine; created (0700) on first write. Nothing below the folder is reached through a
// link (a profile folder linked elsewhere is refused, never written).
std::unique_ptr<CloudLocation> makeFolderLocation(std::string folder);

// Why the game will not keep a cloud copy in `folder`, or empty when it may. The folder must be a full
// path inside the player's home, the data folder `dataDir` (which the player may have put anywhere with
// --data-dir) or the temporary folder: anywhere else (/etc, /usr, another user's home) belongs to the
// system or to somebody else.
std::string refusedCloudFolder(const std::string& folder, const std::filesystem::path& dataDir);

struct WebDavOptions {
    std::string url;   // base collection, http(s)://host[:port]/path
    std::string user;
    std::string password;
    long connectTimeoutSeconds = 5;
    long requestTimeoutSeconds = 30;
    // Throttles uploads (bytes per second, 0 = no limit); tests use it to catch an upload midway.
    long long maxSendBytesPerSecond = 0;
};
// A WebDAV collection over libcurl. Plain http is accepted only for this machine's own addresses (the
// password would cross the network readable); the answer is null with `whyNot` set otherwise.
std::unique_ptr<CloudLocation> makeWebDavLocation(const WebDavOptions& options, std::string* whyNot);

}  // namespace tv::desktop
