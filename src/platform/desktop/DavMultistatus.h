#pragma once
// The answer of a WebDAV PROPFIND (a DAV: multistatus document), read with a real XML parser: one entry
// per response, with its address as the server wrote it and whether it is a collection. Elements are
// told by their namespace (DAV:), never by their prefix; a document type, an answer over `maxBytes` or
// malformed markup is refused with `why` set. The answer is outside input: nothing in it is trusted.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::desktop {

struct DavEntry {
    std::string href;  // as written: percent-encoded, a path or a full address
    bool collection = false;
};

inline constexpr std::size_t kMaxMultistatusBytes = 8u << 20;

std::optional<std::vector<DavEntry>> parseMultistatus(std::string_view xml, std::string* why,
                                                      std::size_t maxBytes = kMaxMultistatusBytes);

}  // namespace tv::desktop
