// Fuzz target: a WebDAV server's PROPFIND answer (any bytes). Reading never crashes, an answer is either
// refused with a reason or gives entries whose addresses are within the reader's bounds.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "platform/desktop/DavMultistatus.h"

namespace tvfuzz {
const char* targetName() { return "dav_listing"; }

void setUp() {}

const std::vector<std::string>& seeds() {
    static const std::vector<std::string> s = {
        R"(<?xml version="1.0" encoding="utf-8"?><D:multistatus xmlns:D="DAV:"><D:response xmlns:lp1="DAV:">)"
        R"(<D:href>/tovrel/profiles/</D:href><D:propstat><D:prop><lp1:resourcetype><D:collection/></lp1:resourcetype>)"
        R"(</D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response><D:response><D:href>)"
        R"(/tovrel/profiles/Ben%20Lee/</D:href><D:propstat><D:prop><D:resourcetype><D:collection/></D:resourcetype>)"
        R"(</D:prop></D:propstat></D:response></D:multistatus>)",
        R"(<multistatus xmlns="DAV:"><response><href>http://h/a&amp;b</href><propstat><prop><resourcetype/>)"
        R"(</prop></propstat></response></multistatus>)",
    };
    return s;
}
}  // namespace tvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto entries = tv::desktop::parseMultistatus(xml, &why, 1 << 16);
    if (!entries && why.empty()) tvfuzz::fail("a listing refused without a reason");
    if (entries)
        for (const auto& e : *entries)
            if (e.href.size() > 4096) tvfuzz::fail("an address past the bound");
    return 0;
}
