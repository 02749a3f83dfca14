// The WebDAV cloud location over libcurl: GET to read, a PUT of a temporary file then a MOVE over the
// real name to write (so a connection lost mid-upload leaves the old file whole), PROPFIND to list,
// MKCOL for missing folders. A conditional write asks the server for the file's current ETag right
// before it moves the new file in, and refuses when it changed; the PUT carries If-None-Match so that
// servers which check it never overwrite a stray temporary file.
//
// What the servers people run need: a collection is always addressed with its trailing slash (Apache
// redirects the bare name, nginx refuses MKCOL on it); folders are made from the top down before the
// first file goes into them (nginx answers a PUT into a missing folder with 500, Apache with 409), and
// 405 on MKCOL means the folder is there already; a redirect is followed only to the same scheme, host
// and port, so the password never goes anywhere else. Listings are read by an XML parser, by the DAV:
// namespace, whatever prefix the server gives it.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <random>
#include <set>

#include "platform/SharedLibrary.h"
#include "platform/desktop/CloudLocation.h"
#include "platform/desktop/DavMultistatus.h"

namespace tv::desktop {
namespace {

// libcurl is opened when a WebDAV location is first made, not at the program's start: it and the
// libraries it brings (TLS, LDAP, SSH, Kerberos, ...) would be loaded before every first picture for
// what only a player who keeps progress on a WebDAV server uses.
struct Curl {
    // Each pointer takes its type from curl's own header through decltype, so a call through the
    // table is checked like a direct call, though no symbol is linked.
    SharedLibrary library{"libcurl.so.4", "libcurl-gnutls.so.4"};
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_reset) easy_reset = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_escape) easy_escape = nullptr;
    decltype(&curl_free) free = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    // True when the library opened and no symbol was missing. While it is false some of the
    // pointers may still be null, so makeWebDavLocation tests it before it calls through the
    // table.
    bool loaded = false;

    Curl() {
        // The chain stops at the first symbol not found and leaves the later pointers null. A new
        // curl function needs three things: a member, a line here, and acceptance that a libcurl
        // without it is refused altogether.
        loaded = library.open() &&
                 library.find(global_init, "curl_global_init") &&
                 library.find(easy_init, "curl_easy_init") &&
                 library.find(easy_cleanup, "curl_easy_cleanup") &&
                 library.find(easy_reset, "curl_easy_reset") &&
                 library.find(easy_setopt, "curl_easy_setopt") &&
                 library.find(easy_perform, "curl_easy_perform") &&
                 library.find(easy_getinfo, "curl_easy_getinfo") &&
                 library.find(easy_strerror, "curl_easy_strerror") &&
                 library.find(easy_escape, "curl_easy_escape") &&
                 library.find(free, "curl_free") &&
                 library.find(slist_append, "curl_slist_append") &&
                 library.find(slist_free_all, "curl_slist_free_all") &&
                 library.find(url, "curl_url") &&
                 library.find(url_set, "curl_url_set") &&
                 library.find(url_get, "curl_url_get") &&
                 library.find(url_cleanup, "curl_url_cleanup");
        // curl_global_init has to come before other curl calls. Running it inside this
        // constructor, which builds a function-local static, makes it happen once and before lib()
        // returns to anyone.
        if (loaded) global_init(CURL_GLOBAL_DEFAULT);
    }
};

const Curl& lib() {
    static const Curl curl;  // opened once, by whichever thread comes first
    return curl;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Takes whitespace off both ends; for a header value that includes the CR LF which curl leaves on
// the line.
std::string trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

// Undoes percent-encoding in one pass: "my%20files" gives "my files". A '%' without two hex digits
// after it is copied as it stands, so "50%" and "%zz" come through unchanged, and std::stoi is
// never given something it would throw on. A '+' stays a '+'.
std::string percentDecode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// What one HTTP exchange came to. `http` stays 0 unless curl completed the transfer, so a caller
// can test the status alone and leave the reading of `code` to failure().
struct Reply {
    CURLcode code = CURLE_OK;
    long http = 0;
    std::string redirect;  // where a 3xx answer points, resolved against the request's address
    std::string body;
    std::string etag;
    bool tooLarge = false;
    std::string error;  // curl's own words when the request did not complete
};

// What onBody needs for one transfer. Both this and the Reply it points to live in requestAt's
// frame while curl runs.
struct Sink {
    Reply* reply;
    std::size_t maxBytes;
};

std::size_t onBody(char* data, std::size_t size, std::size_t n, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t len = size * n;
    // The limit is tested before the chunk is added, so the body never grows past maxBytes. With a
    // limit of 10 and 8 bytes held, 2 more are accepted and 3 are not.
    if (sink->reply->body.size() + len > sink->maxBytes) {
        sink->reply->tooLarge = true;
        // Any count other than `len` makes curl end the transfer with a write error. requestAt
        // then sets the status to 0, and tooLarge is what tells this case from a lost connection.
        return 0;  // stops the transfer
    }
    sink->reply->body.append(data, len);
    return len;
}

// curl calls this for each header line, the status line included. The data has no terminating
// zero, so it is read by length alone.
std::size_t onHeader(char* data, std::size_t size, std::size_t n, void* user) {
    auto* reply = static_cast<Reply*>(user);
    const std::size_t len = size * n;
    std::string_view line(data, len);
    const std::size_t colon = line.find(':');
    // Header names are compared without case, since servers write ETag, Etag or etag. The value
    // keeps its quotes and any W/ prefix: write() compares it whole with what an earlier reply
    // gave.
    if (colon != std::string_view::npos && lower(std::string(line.substr(0, colon))) == "etag")
        reply->etag = trim(line.substr(colon + 1));
    return len;
}

struct Upload {
    std::string_view bytes;
    std::size_t at = 0;
};

// Hands curl the next piece of the upload. When `at` reaches the end the length is 0, which curl
// takes as the end of the data.
std::size_t onRead(char* buf, std::size_t size, std::size_t n, void* user) {
    auto* up = static_cast<Upload*>(user);
    const std::size_t len = std::min(size * n, up->bytes.size() - up->at);
    std::copy_n(up->bytes.data() + up->at, len, buf);
    up->at += len;
    return len;
}

bool isLoopbackHost(const std::string& host) {
    const std::string h = lower(host);
    // An IPv6 host may come in brackets, as curl's URL parser gives it, or without them; both
    // forms are listed.
    return h == "localhost" || h == "::1" || h == "[::1]" || h.rfind("127.", 0) == 0;
}

// Runs each operation as one or more blocking requests on a single curl handle. The public methods
// turn a path into an address with urlOf, go through request() and requestAt(), and turn the Reply
// into a status, leaving the unexpected answers to failure(). The handle and madeFolders_ are
// shared without a lock, so calls on one object must not overlap.
class WebDavLocation final : public CloudLocation {
public:
    WebDavLocation(const WebDavOptions& o, std::string base, std::string basePath)
        : opt_(o), base_(std::move(base)), basePath_(std::move(basePath)) {
        // easy_init may return null. The object is still usable then: requestAt answers
        // CURLE_FAILED_INIT, which reaches the caller as an ordinary failure.
        curl_ = lib().easy_init();
    }
    ~WebDavLocation() override {
        if (curl_) lib().easy_cleanup(curl_);
    }

    std::string describe() const override { return "WebDAV " + base_ + " as " + opt_.user; }

    CloudWrite probe() override {
        // Depth 0 asks about the base folder alone, which keeps the answer small however much is
        // stored there.
        Reply r = request("PROPFIND", "/", kPropfindBody, {"Depth: 0", "Content-Type: application/xml"}, 1 << 20);
        if (r.http == 404) {
            // A missing base folder is not an error at first use: it is made here. 405 is accepted
            // too, as the folder may have appeared between the two requests.
            Reply m = request("MKCOL", "/", nullptr, {}, 1 << 16);
            if (m.http == 201 || m.http == 405) return {CloudStatus::Ok, {}, {}};
            return failure(m, "cannot create the folder at the server");
        }
        if (r.http == 207 || r.http == 200) return {CloudStatus::Ok, {}, {}};
        if (r.http == 401 || r.http == 403) return failure(r, "cannot sign in");
        return failure(r, "the server does not answer as a WebDAV folder");
    }

    CloudFile read(const std::string& path, std::size_t maxBytes) override {
        if (!isValidCloudPath(path)) return {CloudStatus::BadPath, {}, {}, "bad path"};
        Reply r = request("GET", urlOf(path), nullptr, {}, maxBytes);
        // Has to be tested before the status: a transfer stopped at the limit has http 0, and
        // failure() would report it as a plain curl error.
        if (r.tooLarge) return {CloudStatus::TooLarge, {}, {}, path + " is more than " + std::to_string(maxBytes) + " bytes"};
        // The ETag goes back with the content, so that the caller can give it to write() as
        // ifMatch and learn whether the file changed in between.
        if (r.http == 200) return {CloudStatus::Ok, std::move(r.body), r.etag, {}};
        if (r.http == 404) return {CloudStatus::NotFound, {}, {}, path + " does not exist"};
        CloudWrite f = failure(r, "cannot read " + path);
        return {f.status, {}, {}, f.message};
    }

    // Uploads under a temporary name, checks the version, then moves the file into place.
    // `ifMatch` has three meanings: kAnyVersion skips the check, an empty value demands that the
    // file does not exist yet, and anything else must equal the server's present ETag. The upload
    // comes first so that as little time as possible lies between the check and the MOVE.
    CloudWrite write(const std::string& path, std::string_view bytes, std::string_view ifMatch) override {
        if (!isValidCloudPath(path)) return {CloudStatus::BadPath, {}, "bad path"};
        const std::size_t slash = path.rfind('/');
        const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        // The temporary file sits beside its target, so the folders made for one serve the other.
        // "saves/slot1.json" is uploaded as "saves/.slot1.json.tmp-" and twelve random hex digits,
        // which keeps two writers of one file from sharing a temporary name.
        std::string tmp = dir;  // appended piece by piece: GCC 12 at -O3 warns falsely about a + chain
        if (!tmp.empty()) tmp += '/';
        tmp += '.';
        tmp += name;
        tmp += ".tmp-";
        tmp += randomTag();

        // Folders already known to exist cost no request, so repeated writes to one folder skip
        // the MKCOL calls.
        if (!madeFolders_.count(dir))
            if (CloudWrite made = makeFolders(dir); made.status != CloudStatus::Ok) return made;
        Reply put = upload(tmp, bytes);
        if (put.http == 409 || put.http == 404 || put.http == 500) {  // a folder on the way went since
            // The remembered folders are no longer to be believed, so all are forgotten and made
            // again from the base down. This is done once; a second refusal is reported to the
            // caller.
            madeFolders_.clear();
            if (CloudWrite made = makeFolders(dir); made.status != CloudStatus::Ok) return made;
            put = upload(tmp, bytes);
        }
        if (put.http != 201 && put.http != 204 && put.http != 200) return failure(put, "cannot upload " + path);

        if (ifMatch != kAnyVersion) {
            Reply head = request("HEAD", urlOf(path), nullptr, {}, 0);
            const bool exists = head.http == 200;
            std::optional<CloudWrite> refused;
            // Only 200 and 404 say whether the file exists. After any other answer the version is
            // unknown, so the write is refused and not risked.
            if (head.http != 200 && head.http != 404) refused = failure(head, "cannot check " + path);
            else if (ifMatch.empty() && exists) refused = CloudWrite{CloudStatus::Conflict, {}, path + " was written by someone else"};
            else if (!ifMatch.empty() && (!exists || head.etag != ifMatch))
                refused = CloudWrite{CloudStatus::Conflict, {}, path + " changed since it was read"};
            if (refused) {
                // The upload is already at the server by now, so a refused write has to remove it.
                // The result of this DELETE is not looked at: the refusal is what the caller needs
                // to hear.
                request("DELETE", urlOf(tmp), nullptr, {}, 1 << 16);
                return *refused;
            }
        }
        // WebDAV takes the target of a MOVE from this header. It is built from the same base and
        // the same encoding as the request addresses, so both name the same file.
        const std::string destination = "Destination: " + base_ + urlOf(path);
        Reply mv = request("MOVE", urlOf(tmp), nullptr, {destination, "Overwrite: T"}, 1 << 16);
        if (mv.http != 201 && mv.http != 204) {
            request("DELETE", urlOf(tmp), nullptr, {}, 1 << 16);
            return failure(mv, "cannot put " + path + " in place");
        }
        // Asks for the new file's ETag, which the caller needs for its next conditional write. The
        // file is in place by now, so the result is Ok whatever this answers, and the etag is
        // empty when the reply carried none.
        Reply head = request("HEAD", urlOf(path), nullptr, {}, 0);
        return {CloudStatus::Ok, head.etag, {}};
    }

    CloudList list(const std::string& dir) override {
        if (!dir.empty() && !isValidCloudPath(dir)) return {CloudStatus::BadPath, {}, "bad path"};
        // An empty `dir` means the base folder itself. In both cases the address ends in a slash,
        // as collections need.
        const std::string url = dir.empty() ? std::string("/") : urlOf(dir) + "/";
        Reply r = request("PROPFIND", url, kPropfindBody, {"Depth: 1", "Content-Type: application/xml"},
                          kMaxMultistatusBytes);
        if (r.tooLarge) return {CloudStatus::TooLarge, {}, "the listing of " + dir + " is too long"};
        if (r.http == 404) return {CloudStatus::NotFound, {}, dir + " does not exist"};
        if (r.http != 207) {
            CloudWrite f = failure(r, "cannot list " + dir);
            return {f.status, {}, f.message};
        }
        std::string why;
        std::optional<std::vector<DavEntry>> entries = parseMultistatus(r.body, &why);
        if (!entries) return {CloudStatus::Failed, {}, "cannot list " + dir + ": " + why};
        CloudList out;
        out.status = CloudStatus::Ok;
        // The full decoded path of the listed folder, to compare with the decoded hrefs. With
        // basePath_ "/my files" and dir "saves" it is "/my files/saves"; for the base of a
        // server's root it is empty.
        const std::string self = basePath_ + (dir.empty() ? "" : "/" + dir);
        for (const DavEntry& e : *entries) {
            std::string p = percentDecode(e.href);
            // An href may be a whole address or only a path; scheme and host are cut off so that
            // both compare alike.
            if (const std::size_t scheme = p.find("://"); scheme != std::string::npos) {
                const std::size_t pathStart = p.find('/', scheme + 3);
                p = pathStart == std::string::npos ? "/" : p.substr(pathStart);
            }
            while (p.size() > 1 && p.back() == '/') p.pop_back();
            const std::string selfTrim = self.empty() ? "/" : self;
            // A Depth 1 answer also holds the folder that was asked about, which is not one of its
            // own entries.
            if (p == selfTrim) continue;
            // Splits the entry into parent and name. "/my files/saves/slot1.json" has the parent
            // "/my files/saves", equal to `self`, and is kept; "/my files/saves/old/a.json" has
            // another parent and is skipped.
            const std::size_t cut = p.rfind('/');
            // Only entries directly inside the folder listed.
            if (cut == std::string::npos || p.substr(0, cut) != (self.empty() ? "" : self)) continue;
            std::string name = p.substr(cut + 1);
            // Names come from the server, so they pass the same test as paths from the caller. One
            // that fails is left out and the rest of the listing stands.
            if (!isValidCloudPath(name)) continue;
            // The trailing slash is how a caller tells a folder from a file.
            out.names.push_back(e.collection ? name + "/" : name);
        }
        return out;
    }

    CloudWrite remove(const std::string& path) override {
        if (!isValidCloudPath(path)) return {CloudStatus::BadPath, {}, "bad path"};
        Reply r = request("DELETE", urlOf(path), nullptr, {}, 1 << 16);
        if (r.http == 204 || r.http == 200) return {CloudStatus::Ok, {}, {}};
        if (r.http == 404) return {CloudStatus::NotFound, {}, path + " does not exist"};
        return failure(r, "cannot remove " + path);
    }

private:
    // The URL path (below the base) of a relative path, each part percent-encoded.
    std::string urlOf(const std::string& path) const {
        // Encodes part by part because easy_escape would turn the '/' between them into %2F. "my
        // saves/a.json" becomes "/my%20saves/a.json".
        std::string out;
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            const std::string part = path.substr(start, end - start);
            char* esc = lib().easy_escape(curl_, part.c_str(), static_cast<int>(part.size()));
            out += "/";
            out += esc ? esc : "";
            // The string belongs to curl and has to go back through curl_free, not through the
            // program's own free.
            lib().free(esc);
            start = end + 1;
        }
        return out;
    }

    static std::string randomTag() {
        static std::mt19937_64 rng{std::random_device{}()};
        static const char* digits = "0123456789abcdef";
        std::string s;
        std::uint64_t v = rng();
        // Takes the lowest four bits of one random number twelve times, which uses 48 of its 64
        // bits.
        for (int i = 0; i < 12; ++i, v >>= 4) s += digits[v & 15];
        return s;
    }

    // Makes the base collection and each folder of `dir` from the top down; 405 is one already there.
    CloudWrite makeFolders(const std::string& dir) {
        // The base comes first, since a server refuses a folder whose parent is missing. For "a/b"
        // the requests are "/", "/a/" and "/a/b/", less those in madeFolders_.
        Reply top = request("MKCOL", "/", nullptr, {}, 1 << 16);
        if (top.http != 201 && top.http != 405) return failure(top, "cannot create the folder at the server");
        std::string sofar;
        std::size_t start = 0;
        while (start < dir.size()) {
            std::size_t end = dir.find('/', start);
            if (end == std::string::npos) end = dir.size();
            if (!sofar.empty()) sofar += '/';
            sofar.append(dir, start, end - start);
            if (!madeFolders_.count(sofar)) {
                Reply m = request("MKCOL", urlOf(sofar) + "/", nullptr, {}, 1 << 16);
                if (m.http != 201 && m.http != 405) return failure(m, "cannot create the folder " + sofar);
                // Remembered as soon as it is made, so when a deeper folder fails the next attempt
                // does not ask for this one again.
                madeFolders_.insert(sofar);
            }
            start = end + 1;
        }
        // Matters when `dir` is empty: the loop does not run then, and without this line each
        // write into the base folder would send the MKCOL again.
        madeFolders_.insert(dir);
        return {CloudStatus::Ok, {}, {}};
    }

    // Turns a reply the caller did not expect into a status and a message. Curl's own errors come
    // first because they have no HTTP status. The split between Unreachable and Failed separates a
    // server that could not be reached, or dropped the connection, from one that refused.
    CloudWrite failure(const Reply& r, const std::string& what) const {
        if (r.code != CURLE_OK && r.http == 0) {
            const bool gone = r.code == CURLE_COULDNT_CONNECT || r.code == CURLE_COULDNT_RESOLVE_HOST ||
                              r.code == CURLE_OPERATION_TIMEDOUT || r.code == CURLE_SEND_ERROR ||
                              r.code == CURLE_RECV_ERROR || r.code == CURLE_GOT_NOTHING ||
                              r.code == CURLE_PARTIAL_FILE || r.code == CURLE_UPLOAD_FAILED;
            return {gone ? CloudStatus::Unreachable : CloudStatus::Failed, {},
                    what + ": " + (r.error.empty() ? lib().easy_strerror(r.code) : r.error)};
        }
        if (r.http == 401 || r.http == 403)
            return {CloudStatus::AuthFailed, {}, what + ": wrong user name or password (HTTP " +
                                                     std::to_string(r.http) + ")"};
        if (r.http >= 300 && r.http < 400)
            return {CloudStatus::Failed, {}, what + ": the server sends it elsewhere (HTTP " + std::to_string(r.http) +
                                                 (r.redirect.empty() ? ")" : ", to " + r.redirect + ")") +
                                                 "; only the same server is followed"};
        // 412 means that a precondition of the request did not hold, so it counts as a conflict,
        // like a changed ETag.
        if (r.http == 412) return {CloudStatus::Conflict, {}, what + ": changed at the server (HTTP 412)"};
        if (r.http == 507 || r.http == 413)
            return {CloudStatus::Failed, {}, what + ": the server has no room (HTTP " + std::to_string(r.http) + ")"};
        return {CloudStatus::Failed, {}, what + ": HTTP " + std::to_string(r.http)};
    }

    Reply upload(const std::string& path, std::string_view bytes) {
        // The limit here is for the server's answer, not for the bytes sent. A small one will do,
        // since only the status matters.
        return request("PUT", urlOf(path), nullptr, {"If-None-Match: *"}, 1 << 16, &bytes);
    }

    // One request to `path` below the base, following up to three redirects that stay on the same
    // scheme, host and port (Apache sends a folder named without its slash to the slashed address).
    Reply request(const char* method, const std::string& path, const char* body,
                  const std::vector<std::string>& headers, std::size_t maxBytes,
                  const std::string_view* uploadBytes = nullptr) {
        std::string url = base_ + path;
        Reply reply;
        // Four rounds are the first request and three redirects. If the last answer still
        // redirects, or points to another origin, that 3xx reply is returned and failure() names
        // the address. Each hop repeats the same method, headers and body.
        for (int hop = 0; hop < 4; ++hop) {
            reply = requestAt(method, url, body, headers, maxBytes, uploadBytes);
            const bool redirected = reply.http == 301 || reply.http == 302 || reply.http == 307 || reply.http == 308;
            if (!redirected || reply.redirect.empty() || !sameOrigin(reply.redirect)) break;
            url = reply.redirect;
        }
        return reply;
    }

    bool sameOrigin(const std::string& url) const { return originOf(url) == originOf(base_); }

    static std::string originOf(const std::string& url) {
        CURLU* u = lib().url();
        if (!u) return {};
        std::string out;
        if (lib().url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
            char* scheme = nullptr;
            char* host = nullptr;
            char* port = nullptr;
            lib().url_get(u, CURLUPART_SCHEME, &scheme, 0);
            lib().url_get(u, CURLUPART_HOST, &host, 0);
            lib().url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT);
            if (scheme && host && port) out = lower(scheme) + "://" + lower(host) + ":" + port;
            lib().free(scheme);
            lib().free(host);
            lib().free(port);
        }
        lib().url_cleanup(u);
        return out;
    }

    // Performs a single exchange without following redirects. The Reply, Sink, Upload and error
    // buffer are made anew each time, so a PUT repeated after a redirect sends its bytes from the
    // start.
    Reply requestAt(const char* method, const std::string& url, const char* body,
                    const std::vector<std::string>& headers, std::size_t maxBytes,
                    const std::string_view* uploadBytes) {
        Reply reply;
        if (!curl_) {
            reply.code = CURLE_FAILED_INIT;
            return reply;
        }
        // Clears the options of the previous request, among them its method and its pointers to
        // locals that are gone. The reset keeps open connections, so the next request can use the
        // same one.
        lib().easy_reset(curl_);
        char errbuf[CURL_ERROR_SIZE] = {0};
        Sink sink{&reply, maxBytes};
        Upload up;
        // easy_setopt is variadic, so the compiler does not convert a number to the type the
        // option expects; hence the 0L and 1L and the casts to long and curl_off_t below.
        lib().easy_setopt(curl_, CURLOPT_URL, url.c_str());
        lib().easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
        lib().easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 0L);  // credentials go to this server only
        // Keeps curl from using signals for its timeouts, which would disturb a program with
        // several threads.
        lib().easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        lib().easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, opt_.connectTimeoutSeconds);
        lib().easy_setopt(curl_, CURLOPT_TIMEOUT, opt_.requestTimeoutSeconds);
        lib().easy_setopt(curl_, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        lib().easy_setopt(curl_, CURLOPT_USERNAME, opt_.user.c_str());
        lib().easy_setopt(curl_, CURLOPT_PASSWORD, opt_.password.c_str());
        lib().easy_setopt(curl_, CURLOPT_ERRORBUFFER, errbuf);
        lib().easy_setopt(curl_, CURLOPT_WRITEFUNCTION, onBody);
        lib().easy_setopt(curl_, CURLOPT_WRITEDATA, &sink);
        lib().easy_setopt(curl_, CURLOPT_HEADERFUNCTION, onHeader);
        lib().easy_setopt(curl_, CURLOPT_HEADERDATA, &reply);
        lib().easy_setopt(curl_, CURLOPT_USERAGENT, "Tovrel");
        const std::string m = method;
        if (m == "HEAD") {
            // A HEAD answer announces a length but has no body; with this option curl does not
            // wait for one.
            lib().easy_setopt(curl_, CURLOPT_NOBODY, 1L);
        } else if (m == "PUT" && uploadBytes) {
            up.bytes = *uploadBytes;
            lib().easy_setopt(curl_, CURLOPT_UPLOAD, 1L);
            lib().easy_setopt(curl_, CURLOPT_READFUNCTION, onRead);
            lib().easy_setopt(curl_, CURLOPT_READDATA, &up);
            // With the size known beforehand curl can send a Content-Length in place of a chunked
            // body.
            lib().easy_setopt(curl_, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(up.bytes.size()));
            if (opt_.maxSendBytesPerSecond > 0)
                lib().easy_setopt(curl_, CURLOPT_MAX_SEND_SPEED_LARGE, static_cast<curl_off_t>(opt_.maxSendBytesPerSecond));
        } else if (m != "GET") {
            lib().easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, method);
            // Curl does not copy this text, so it must outlive the transfer; kPropfindBody is a
            // constant. Its default Content-Type would be that of a web form, which is why the
            // callers give their own.
            if (body) lib().easy_setopt(curl_, CURLOPT_POSTFIELDS, body);
        }
        // An empty "Expect:" stops curl from sending Expect: 100-continue and waiting for the
        // server's go-ahead before a larger upload.
        curl_slist* list = lib().slist_append(nullptr, "Expect:");
        for (const std::string& h : headers) list = lib().slist_append(list, h.c_str());
        lib().easy_setopt(curl_, CURLOPT_HTTPHEADER, list);
        reply.code = lib().easy_perform(curl_);
        lib().easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &reply.http);
        char* where = nullptr;
        // With redirects not followed, curl gives here the address it would have gone to. The
        // string belongs to the handle, so it is copied before the handle is used again.
        if (lib().easy_getinfo(curl_, CURLINFO_REDIRECT_URL, &where) == CURLE_OK && where) reply.redirect = where;
        if (reply.code != CURLE_OK) {
            // An answer cut short is no answer: only the status line of a complete reply counts.
            reply.error = errbuf[0] ? errbuf : lib().easy_strerror(reply.code);
            reply.http = 0;
        }
        lib().slist_free_all(list);
        // The handle outlives errbuf, so the pointer is taken back before this function returns.
        lib().easy_setopt(curl_, CURLOPT_ERRORBUFFER, nullptr);
        return reply;
    }

    // Asks for resourcetype alone, the property that tells folders from files, so that listings
    // stay short.
    static constexpr const char* kPropfindBody =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><propfind xmlns=\"DAV:\"><prop><resourcetype/></prop></propfind>";

    WebDavOptions opt_;
    std::set<std::string> madeFolders_;  // folders known to be at the server ("" is the base)
    std::string base_;      // scheme://host[:port]/path, no trailing slash
    std::string basePath_;  // the /path part, decoded, no trailing slash
    CURL* curl_ = nullptr;
};

}  // namespace

// Checks the address before a location exists, and returns null with the reason in `whyNot`, which
// may itself be null. Nothing is sent to the server here; probe() does that.
std::unique_ptr<CloudLocation> makeWebDavLocation(const WebDavOptions& options, std::string* whyNot) {
    auto refuse = [&](std::string why) -> std::unique_ptr<CloudLocation> {
        if (whyNot) *whyNot = std::move(why);
        return nullptr;
    };
    // Two different failures end here: a library that does not open, and one that opens but lacks
    // a needed symbol. Opening it again tells which message fits.
    if (!lib().loaded)
        return refuse(lib().library.open() ? "this libcurl is too old (it has no URL parser)"
                                           : "libcurl is not installed (" + lib().library.error() + ")");
    CURLU* u = lib().url();
    if (!u) return refuse("out of memory");
    // Flags of 0 mean that no scheme is guessed, so "dav.example.org/x" is refused here.
    if (lib().url_set(u, CURLUPART_URL, options.url.c_str(), 0) != CURLUE_OK) {
        lib().url_cleanup(u);
        return refuse("not a web address: " + options.url);
    }
    char* scheme = nullptr;
    char* host = nullptr;
    char* path = nullptr;
    char* userPart = nullptr;
    lib().url_get(u, CURLUPART_SCHEME, &scheme, 0);
    lib().url_get(u, CURLUPART_HOST, &host, 0);
    lib().url_get(u, CURLUPART_PATH, &path, 0);
    lib().url_get(u, CURLUPART_USER, &userPart, 0);
    // The parts are copied into strings first, so the four curl strings can be freed in one place
    // before any of the refusals below.
    const std::string s = scheme ? lower(scheme) : "";
    const std::string h = host ? host : "";
    std::string p = path ? path : "/";
    const bool hasUserInUrl = userPart != nullptr;
    lib().free(scheme);
    lib().free(host);
    lib().free(path);
    lib().free(userPart);
    std::string why;
    if (s != "https" && s != "http") why = "the address must start with https://";
    else if (s == "http" && !isLoopbackHost(h))
        why = "the address must start with https:// (plain http would send the password readable)";
    else if (hasUserInUrl) why = "put the user name in its own field, not in the address";
    if (!why.empty()) {
        lib().url_cleanup(u);
        return refuse(why);
    }
    // Request paths are appended to the base, so a query or fragment left at its end would swallow
    // them.
    lib().url_set(u, CURLUPART_QUERY, nullptr, 0);
    lib().url_set(u, CURLUPART_FRAGMENT, nullptr, 0);
    char* full = nullptr;
    lib().url_get(u, CURLUPART_URL, &full, 0);
    std::string base = full ? full : options.url;
    lib().free(full);
    lib().url_cleanup(u);
    while (!base.empty() && base.back() == '/') base.pop_back();
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p == "/") p.clear();
    return std::make_unique<WebDavLocation>(options, base, percentDecode(p));
}

}  // namespace tv::desktop
