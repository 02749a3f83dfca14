// The WebDAV cloud location in a browser page, as the desktop's does it (a PUT of a temporary file, then
// a MOVE over the real name; a conditional write checks the ETag right before the move; folders made
// from the top down; PROPFIND to list), each request through the browser's own HTTP. The server must
// allow the page's origin (CORS: the methods, the headers Authorization, Depth, Destination, Overwrite,
// If-None-Match and Content-Type, and ETag shown to the page), as a player's server set up for the
// browser game does. The page runs the game on its one thread, and a location's calls block: each
// request waits for its answer (a synchronous XMLHttpRequest), as the desktop's waits on its own
// thread. The password is sent only to the server's own origin, never stored.
#include <emscripten.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/desktop/CloudLocation.h"

// clang-format off
// One request; the answer stays in Module.tovrelDav for the calls below. Returns the HTTP status, 0 when
// no answer came (refused, cut short, or not allowed for this page by the server).
EM_JS(int, tovrel_web_dav_request, (const char* method, const char* url, const char* user, const char* password,
                                    const char* headers, const char* body, int bodyLength), {
    const reply = Module.tovrelDav = {status: 0, etag: "", body: new Uint8Array(0), error: ""};
    try {
        const xhr = new XMLHttpRequest();
        // A page may not set responseType on a synchronous request, so the body cannot be had as
        // an ArrayBuffer. It is read as text and turned back into bytes below.
        xhr.open(UTF8ToString(method), UTF8ToString(url), false);
        // The bytes as they came, one character a byte.
        xhr.overrideMimeType("text/plain; charset=x-user-defined");
        // btoa takes only characters up to 0xFF, so the name and password become UTF-8 bytes first
        // and then one character a byte: "é" goes in as 0xC3 0xA9.
        const credentials = new TextEncoder().encode(UTF8ToString(user) + ":" + UTF8ToString(password));
        xhr.setRequestHeader("Authorization", "Basic " + btoa(String.fromCharCode.apply(null, credentials)));
        const more = JSON.parse(UTF8ToString(headers));
        for (const name in more) xhr.setRequestHeader(name, more[name]);
        // slice copies the bytes out of the program's memory. A null body pointer sends no body,
        // whatever bodyLength says.
        xhr.send(body ? HEAPU8.slice(body, body + bodyLength) : null);
        reply.status = xhr.status;
        // The header is null when the server sent none or does not show it to the page; both
        // become an empty ETag.
        reply.etag = xhr.getResponseHeader("ETag") || "";
        const text = xhr.responseText || "";
        reply.body = new Uint8Array(text.length);
        // x-user-defined maps the bytes 0x80 to 0xFF to U+F780 to U+F7FF. The mask takes the byte
        // back: 0xE9 arrives as U+F7E9, and & 0xff gives 0xE9.
        for (let i = 0; i < text.length; ++i) reply.body[i] = text.charCodeAt(i) & 0xff;
    } catch (e) {
        // A synchronous send throws when the network or CORS stops it. Zero is the mark for "no
        // answer", which failure() turns into Unreachable.
        reply.status = 0;
        reply.error = String(e.message || e);
    }
    return reply.status;
});
EM_JS(int, tovrel_web_dav_body_size, (), { return Module.tovrelDav.body.length; });
// The caller makes room for tovrel_web_dav_body_size() bytes first; no closing zero is written.
EM_JS(void, tovrel_web_dav_body, (char* to), { HEAPU8.set(Module.tovrelDav.body, to); });
// The string is allocated in the program's heap and belongs to the caller, who passes it to
// taken() to be freed. The same holds for the other functions here that return char*.
EM_JS(char*, tovrel_web_dav_etag, (), { return allocateUTF8(Module.tovrelDav.etag); });
EM_JS(char*, tovrel_web_dav_error, (), { return allocateUTF8(Module.tovrelDav.error); });
// The entries of the last answer, a DAV: multistatus read by the browser's XML parser by namespace:
// [{"href": ..., "collection": ...}], or "" when it is no such document.
EM_JS(char*, tovrel_web_dav_entries, (), {
    const text = new TextDecoder().decode(Module.tovrelDav.body);
    const doc = new DOMParser().parseFromString(text, "application/xml");
    if (doc.getElementsByTagName("parsererror").length || !doc.documentElement ||
        doc.documentElement.namespaceURI !== "DAV:" || doc.documentElement.localName !== "multistatus")
        return allocateUTF8("");
    const out = [];
    for (const r of doc.documentElement.getElementsByTagNameNS("DAV:", "response")) {
        const href = r.getElementsByTagNameNS("DAV:", "href")[0];
        if (!href) continue;
        // A response counts as a folder when a DAV: collection element stands anywhere inside it.
        // Matching by namespace makes the server's choice of prefix, such as d: or D:, irrelevant.
        out.push({href: href.textContent.trim(), collection: r.getElementsByTagNameNS("DAV:", "collection").length > 0});
    }
    return allocateUTF8(JSON.stringify(out));
});
// The address checked and split: {"base": scheme://host[:port]/path without its last slash, "path": the
// path decoded, "why": why it is refused}.
EM_JS(char*, tovrel_web_dav_address, (const char* text), {
    let out;
    try {
        const u = new URL(UTF8ToString(text));
        // The URL parser keeps the brackets around an IPv6 host, hence "[::1]". Plain http is
        // accepted only for a host that passes this test.
        const loopback = u.hostname === "localhost" || u.hostname === "[::1]" || u.hostname.startsWith("127.");
        if (u.protocol !== "https:" && u.protocol !== "http:") out = {why: "the address must start with https://"};
        else if (u.protocol === "http:" && !loopback)
            out = {why: "the address must start with https:// (plain http would send the password readable)"};
        else if (u.username || u.password) out = {why: "put the user name in its own field, not in the address"};
        else {
            let path = u.pathname;
            while (path.endsWith("/")) path = path.slice(0, -1);
            out = {base: u.origin + path, path: decodeURIComponent(path)};
        }
    } catch (e) {
        out = {why: "not a web address: " + UTF8ToString(text)};
    }
    return allocateUTF8(JSON.stringify(out));
});
// clang-format on

namespace tv::desktop {
namespace {

// Takes ownership of a string from the page: copies it, then frees it. Null gives an empty string.
std::string taken(char* s) {
    std::string out = s ? s : "";
    std::free(s);
    return out;
}

// An http of 0 means no answer, and only then is error filled. The body stays empty when tooLarge
// is set and for a listing, which is parsed in the page.
struct Reply {
    int http = 0;
    std::string body, etag, error;
    bool tooLarge = false;
};

// Encodes one path segment, byte by byte: "a b" becomes "a%20b". A slash would be encoded too, so
// urlOf() splits the path before calling this.
std::string percentEncode(const std::string& part) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : part) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') out += static_cast<char>(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Public methods take unencoded paths relative to base_, and urlOf() encodes them just before a
// request. Between calls the object remembers only which folders it has made or found, a shortcut
// that write() throws away when the server's answers contradict it.
class PageWebDavLocation final : public CloudLocation {
public:
    PageWebDavLocation(const WebDavOptions& o, std::string base, std::string basePath)
        : opt_(o), base_(std::move(base)), basePath_(std::move(basePath)) {}

    std::string describe() const override { return "WebDAV " + base_ + " as " + opt_.user; }

    // Depth 0 asks about the base folder alone. If it is missing, probing creates it, so a first
    // sign-in to an empty server can succeed.
    CloudWrite probe() override {
        Reply r = request("PROPFIND", "/", kPropfindBody, {{"Depth", "0"}, {"Content-Type", "application/xml"}}, 1 << 20);
        if (r.http == 404) {
            Reply m = request("MKCOL", "/", {}, {}, 1 << 16);
            // MKCOL answers 405 when something already exists at that address, so another client
            // creating the folder in between is no failure.
            if (m.http == 201 || m.http == 405) return {CloudStatus::Ok, {}, {}};
            return failure(m, "cannot create the folder at the server");
        }
        if (r.http == 207 || r.http == 200) return {CloudStatus::Ok, {}, {}};
        if (r.http == 401 || r.http == 403) return failure(r, "cannot sign in");
        return failure(r, "the server does not answer as a WebDAV folder");
    }

    // The limit decides what is copied into the program, not what the browser downloads. The ETag
    // returned with the bytes is what a later conditional write() passes as ifMatch.
    CloudFile read(const std::string& path, std::size_t maxBytes) override {
        if (!isValidCloudPath(path)) return {CloudStatus::BadPath, {}, {}, "bad path"};
        Reply r = request("GET", urlOf(path), {}, {}, maxBytes);
        if (r.tooLarge) return {CloudStatus::TooLarge, {}, {}, path + " is more than " + std::to_string(maxBytes) + " bytes"};
        if (r.http == 200) return {CloudStatus::Ok, std::move(r.body), r.etag, {}};
        if (r.http == 404) return {CloudStatus::NotFound, {}, {}, path + " does not exist"};
        CloudWrite f = failure(r, "cannot read " + path);
        return {f.status, {}, {}, f.message};
    }

    // ifMatch has three meanings: kAnyVersion overwrites without a check, an empty value requires
    // that the file does not exist yet, and anything else must equal the file's present ETag.
    CloudWrite write(const std::string& path, std::string_view bytes, std::string_view ifMatch) override {
        if (!isValidCloudPath(path)) return {CloudStatus::BadPath, {}, "bad path"};
        const std::size_t slash = path.rfind('/');
        const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        // "saves/a.dat" is uploaded as "saves/.a.dat.tmp-" plus twelve hex digits. The temporary
        // file sits in the target's own folder, so the folders made for it serve the MOVE too, and
        // the random tag keeps two writers apart.
        const std::string tmp = (dir.empty() ? "" : dir + "/") + "." + name + ".tmp-" + randomTag();
        if (!madeFolders_.count(dir))
            if (CloudWrite made = makeFolders(dir); made.status != CloudStatus::Ok) return made;
        // If-None-Match: * asks the server to refuse with 412 rather than overwrite a temporary
        // file that already has this name.
        Reply put = request("PUT", urlOf(tmp), bytes, {{"If-None-Match", "*"}}, 1 << 16);
        if (put.http == 409 || put.http == 404 || put.http == 500) {  // a folder on the way went since
            // Any folder along the path may be the one that went, so the whole cache is dropped
            // and the chain made again. The upload is retried once only.
            madeFolders_.clear();
            if (CloudWrite made = makeFolders(dir); made.status != CloudStatus::Ok) return made;
            put = request("PUT", urlOf(tmp), bytes, {{"If-None-Match", "*"}}, 1 << 16);
        }
        if (put.http != 201 && put.http != 204 && put.http != 200) return failure(put, "cannot upload " + path);
        if (ifMatch != kAnyVersion) {
            Reply head = request("HEAD", urlOf(path), {}, {}, 0);
            const bool exists = head.http == 200;
            std::optional<CloudWrite> refused;
            // Any answer other than 200 or 404 leaves the file's state unknown, so the write is
            // refused rather than risk replacing a newer version.
            if (head.http != 200 && head.http != 404) refused = failure(head, "cannot check " + path);
            else if (ifMatch.empty() && exists) refused = CloudWrite{CloudStatus::Conflict, {}, path + " was written by someone else"};
            else if (!ifMatch.empty() && (!exists || head.etag != ifMatch))
                refused = CloudWrite{CloudStatus::Conflict, {}, path + " changed since it was read"};
            if (refused) {
                // The real file has not been touched yet; only the temporary one needs removing.
                // The result is ignored because the refusal is what the caller must hear about.
                request("DELETE", urlOf(tmp), {}, {}, 1 << 16);
                return *refused;
            }
        }
        // Destination has to be a full address, hence base_ in front. The server answers 201 when
        // the name was new and 204 when an existing file was replaced.
        Reply mv = request("MOVE", urlOf(tmp), {}, {{"Destination", base_ + urlOf(path)}, {"Overwrite", "T"}}, 1 << 16);
        if (mv.http != 201 && mv.http != 204) {
            request("DELETE", urlOf(tmp), {}, {}, 1 << 16);
            return failure(mv, "cannot put " + path + " in place");
        }
        // The new ETag is fetched so that the caller can make its next write conditional without
        // reading the file again. The bytes are already in place, so a failed HEAD still returns
        // Ok, with whatever ETag it gave.
        Reply head = request("HEAD", urlOf(path), {}, {}, 0);
        return {CloudStatus::Ok, head.etag, {}};
    }

    CloudList list(const std::string& dir) override {
        if (!dir.empty() && !isValidCloudPath(dir)) return {CloudStatus::BadPath, {}, "bad path"};
        // Depth 1 returns the folder itself and its direct entries. The last argument leaves the
        // answer in the page for tovrel_web_dav_entries().
        Reply r = request("PROPFIND", dir.empty() ? std::string("/") : urlOf(dir) + "/", kPropfindBody,
                          {{"Depth", "1"}, {"Content-Type", "application/xml"}}, 8u << 20, true);
        if (r.tooLarge) return {CloudStatus::TooLarge, {}, "the listing of " + dir + " is too long"};
        if (r.http == 404) return {CloudStatus::NotFound, {}, dir + " does not exist"};
        if (r.http != 207) {
            CloudWrite f = failure(r, "cannot list " + dir);
            return {f.status, {}, f.message};
        }
        // This must run before any other request(), which would replace the answer held in the
        // page. The false makes a parse error give a discarded value instead of an exception, so
        // the empty string for a bad document fails the array check below.
        const nlohmann::json entries = nlohmann::json::parse(taken(tovrel_web_dav_entries()), nullptr, false);
        if (!entries.is_array()) return {CloudStatus::Failed, {}, "cannot list " + dir + ": not a WebDAV listing"};
        CloudList out;
        out.status = CloudStatus::Ok;
        // With basePath_ "/dav" and dir "saves" this is "/dav/saves". For the top folder of a
        // server addressed without a path it is empty.
        const std::string self = basePath_ + (dir.empty() ? "" : "/" + dir);
        for (const auto& e : entries) {
            std::string p = e.value("href", "");
            if (const std::size_t scheme = p.find("://"); scheme != std::string::npos) {
                const std::size_t pathStart = p.find('/', scheme + 3);
                p = pathStart == std::string::npos ? "/" : p.substr(pathStart);
            }
            // Servers differ in which characters they escape and whether folders end in a slash,
            // so both are evened out before comparing.
            p = decoded(p);
            while (p.size() > 1 && p.back() == '/') p.pop_back();
            // The listed folder is in its own listing and is skipped. An empty self appears there
            // as "/", because the loop above keeps the last slash.
            if (p == (self.empty() ? "/" : self)) continue;
            const std::size_t cut = p.rfind('/');
            // Only entries directly inside the folder listed.
            if (cut == std::string::npos || p.substr(0, cut) != self) continue;
            // For "/dav/saves/a.dat" cut is 10: the part before it equals self, and the name is
            // "a.dat".
            const std::string name = p.substr(cut + 1);
            if (!isValidCloudPath(name)) continue;
            // The trailing slash is how the caller tells a folder from a file.
            out.names.push_back(e.value("collection", false) ? name + "/" : name);
        }
        return out;
    }

    CloudWrite remove(const std::string& path) override {
        if (!isValidCloudPath(path)) return {CloudStatus::BadPath, {}, "bad path"};
        Reply r = request("DELETE", urlOf(path), {}, {}, 1 << 16);
        if (r.http == 204 || r.http == 200) return {CloudStatus::Ok, {}, {}};
        if (r.http == 404) return {CloudStatus::NotFound, {}, path + " does not exist"};
        return failure(r, "cannot remove " + path);
    }

private:
    // Undoes percent-encoding. A "%" without two hex digits after it is kept as it stands, so
    // "50%" stays "50%", and "+" is not turned into a space.
    static std::string decoded(const std::string& s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += s[i];
            }
        }
        return out;
    }

    // Encodes each segment and puts a slash before it: "a/b c" becomes "/a/b%20c". The <= lets an
    // empty path run the loop once and give "/".
    static std::string urlOf(const std::string& path) {
        std::string out;
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            out += "/" + percentEncode(path.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }

    static std::string randomTag() {
        static std::mt19937_64 rng{std::random_device{}()};
        static const char* digits = "0123456789abcdef";
        std::string s;
        std::uint64_t v = rng();
        // Each step takes the lowest four bits as one hex digit, so twelve digits use 48 of the 64
        // random bits.
        for (int i = 0; i < 12; ++i, v >>= 4) s += digits[v & 15];
        return s;
    }

    // Works from the top down because MKCOL does not create missing parents: "a/b/c" asks for "a",
    // then "a/b", then "a/b/c". A 405 means the folder is already there and counts as made.
    CloudWrite makeFolders(const std::string& dir) {
        Reply top = request("MKCOL", "/", {}, {}, 1 << 16);
        if (top.http != 201 && top.http != 405) return failure(top, "cannot create the folder at the server");
        std::string sofar;
        std::size_t start = 0;
        while (start < dir.size()) {
            std::size_t end = dir.find('/', start);
            if (end == std::string::npos) end = dir.size();
            if (!sofar.empty()) sofar += '/';
            sofar.append(dir, start, end - start);
            if (!madeFolders_.count(sofar)) {
                Reply m = request("MKCOL", urlOf(sofar) + "/", {}, {}, 1 << 16);
                if (m.http != 201 && m.http != 405) return failure(m, "cannot create the folder " + sofar);
                // Noted at once, so if a deeper folder fails the next attempt need not ask for
                // this one again.
                madeFolders_.insert(sofar);
            }
            start = end + 1;
        }
        // For an empty dir the loop above does not run; this line is what marks the base folder as
        // made.
        madeFolders_.insert(dir);
        return {CloudStatus::Ok, {}, {}};
    }

    // Turns an HTTP status into the caller's status and message. Callers deal first with the
    // answers that mean something special to them, such as 404 in read(), since here a 404 is a
    // plain Failed.
    static CloudWrite failure(const Reply& r, const std::string& what) {
        if (r.http == 0)
            return {CloudStatus::Unreachable, {},
                    what + ": no answer (the server is not there, or does not allow this page: " + r.error + ")"};
        if (r.http == 401 || r.http == 403)
            return {CloudStatus::AuthFailed, {}, what + ": wrong user name or password (HTTP " + std::to_string(r.http) + ")"};
        if (r.http == 412) return {CloudStatus::Conflict, {}, what + ": changed at the server (HTTP 412)"};
        if (r.http == 507 || r.http == 413)
            return {CloudStatus::Failed, {}, what + ": the server has no room (HTTP " + std::to_string(r.http) + ")"};
        return {CloudStatus::Failed, {}, what + ": HTTP " + std::to_string(r.http)};
    }

    // One request to `path` below the base; the answer's body is kept up to `maxBytes` (a listing's
    // stays in the page for its reading).
    Reply request(const char* method, const std::string& path, std::string_view body,
                  const nlohmann::json& headers, std::size_t maxBytes, bool listing = false) {
        Reply r;
        // Headers passed as {} arrive as a JSON null, which would dump as "null"; the page is
        // given an empty object instead.
        const std::string h = headers.is_null() ? "{}" : headers.dump();
        const bool sends = std::string_view(method) == "PUT" || std::string_view(method) == "PROPFIND";
        // Each call replaces the answer held in the page, so the ETag, error and body have to be
        // fetched before the next one. The pointers need to live only for the call, since the page
        // waits for the answer inside it.
        r.http = tovrel_web_dav_request(method, (base_ + path).c_str(), opt_.user.c_str(), opt_.password.c_str(),
                                        h.c_str(), sends ? body.data() : nullptr, static_cast<int>(body.size()));
        r.etag = taken(tovrel_web_dav_etag());
        if (r.http == 0) r.error = taken(tovrel_web_dav_error());
        const auto size = static_cast<std::size_t>(tovrel_web_dav_body_size());
        // A body of exactly maxBytes is still accepted. One byte more sets tooLarge and nothing is
        // copied.
        if (size > maxBytes) {
            r.tooLarge = true;
        } else if (!listing) {
            r.body.resize(size);
            if (size) tovrel_web_dav_body(r.body.data());
        }
        return r;
    }

    // Asks for resourcetype alone, the property that holds the collection element marking a
    // folder.
    static constexpr const char* kPropfindBody =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><propfind xmlns=\"DAV:\"><prop><resourcetype/></prop></propfind>";

    WebDavOptions opt_;
    // Paths relative to the base, without a trailing slash; the empty string stands for the base
    // folder itself.
    std::set<std::string> madeFolders_;
    std::string base_, basePath_;
};

}  // namespace

// Returns null when the address is refused and, if whyNot is given, puts the reason there. No
// request is sent here, so a wrong password or an absent server shows only at probe() or a later
// call.
std::unique_ptr<CloudLocation> makeWebDavLocation(const WebDavOptions& options, std::string* whyNot) {
    const nlohmann::json a = nlohmann::json::parse(taken(tovrel_web_dav_address(options.url.c_str())), nullptr, false);
    if (!a.is_object() || a.contains("why")) {
        if (whyNot) *whyNot = a.is_object() ? a.value("why", "") : "not a web address";
        return nullptr;
    }
    return std::make_unique<PageWebDavLocation>(options, a.value("base", ""), a.value("path", ""));
}

}  // namespace tv::desktop
