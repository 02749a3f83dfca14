// WebDAV listings as servers write them, and as nobody should: read by the DAV: namespace whatever the
// prefix, with one entry a response, and refused whole when the markup is not a sound multistatus.
#include "platform/desktop/DavMultistatus.h"

#include <gtest/gtest.h>

namespace {

using tv::desktop::parseMultistatus;

// The href goes in as it stands, so a caller writes an ampersand already escaped. The padding
// lands inside the prop element after the resource type, where it can add bulk or further
// properties without changing what the entry should parse to.
std::string response(const std::string& href, bool collection, const std::string& padding = {}) {
    return "<D:response><D:href>" + href + "</D:href><D:propstat><D:prop><D:resourcetype>" +
           (collection ? "<D:collection/>" : "") + "</D:resourcetype>" + padding +
           "</D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>";
}

std::string multistatus(const std::string& body) {
    return R"(<?xml version="1.0" encoding="utf-8"?><D:multistatus xmlns:D="DAV:">)" + body + "</D:multistatus>";
}

TEST(DavMultistatus, EntriesAreFoundByNamespaceWhateverThePrefix) {
    struct Case {
        const char* name;
        std::string xml;
        std::vector<std::pair<std::string, bool>> want;
    };
    const std::vector<Case> cases = {
        {"nginx", multistatus(response("/tovrel/", true) + response("/tovrel/a%20b.json", false)),
         {{"/tovrel/", true}, {"/tovrel/a%20b.json", false}}},
        // Apache names the live properties with a second prefix for the same namespace.
        {"Apache", R"(<?xml version="1.0"?><D:multistatus xmlns:D="DAV:"><D:response xmlns:lp1="DAV:">)"
                   R"(<D:href>/t/p/</D:href><D:propstat><D:prop><lp1:resourcetype><D:collection/></lp1:resourcetype>)"
                   R"(</D:prop></D:propstat></D:response></D:multistatus>)",
         {{"/t/p/", true}}},
        {"no prefix", R"(<multistatus xmlns="DAV:"><response><href>http://h/x</href><propstat><prop>)"
                      R"(<resourcetype/></prop></propstat></response></multistatus>)",
         {{"http://h/x", false}}},
        // Names that only look like DAV's: another namespace, or DAV: words outside a resource type.
        {"other namespaces", R"(<d:multistatus xmlns:d="DAV:" xmlns:x="urn:x"><d:response><d:href>/a</d:href>)"
                             R"(<d:propstat><d:prop><d:resourcetype><x:collection/></d:resourcetype><d:collection/>)"
                             R"(</d:prop></d:propstat></d:response><x:response><d:href>/b</d:href></x:response></d:multistatus>)",
         {{"/a", false}}},
        {"escaped text", multistatus(response("/a&amp;b", false)), {{"/a&b", false}}},
        // One response of 60 KB (many properties): the parser reads it as any other.
        {"a 60 KB response", multistatus(response("/big", false, std::string(60000, ' ') + "<D:getetag>x</D:getetag>")),
         {{"/big", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        // No size limit is passed, so the default one applies and has to let the case with 60,000
        // bytes of padding through.
        auto got = parseMultistatus(c.xml, &why);
        ASSERT_TRUE(got) << why;
        // Stops the test on a wrong count, since the loop below indexes the result by the expected
        // entries. In the case of other namespaces the count also shows that the foreign response
        // for /b was dropped.
        ASSERT_EQ(got->size(), c.want.size());
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_EQ((*got)[i].href, c.want[i].first);
            EXPECT_EQ((*got)[i].collection, c.want[i].second);
        }
    }
}

TEST(DavMultistatus, MarkupThatIsNoSoundListingIsRefusedWithAReason) {
    // The second entity would expand to eight times ten characters, only 80 in all, so size cannot
    // be the cause of the refusal: the declaration itself must be.
    const std::string laughs =
        R"(<?xml version="1.0"?><!DOCTYPE m [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;">]>)"
        R"(<D:multistatus xmlns:D="DAV:"><D:response><D:href>&b;</D:href></D:response></D:multistatus>)";
    struct Case {
        const char* name;
        std::string xml;
        const char* reason;
    };
    // The cut at 80 characters keeps the XML declaration (38), the opening root tag (30) and the
    // opening response tag (12), so the text ends between tags with two elements still open.
    const std::vector<Case> cases = {
        {"cut short", multistatus(response("/a", false)).substr(0, 80), "not well-formed"},
        {"not XML", "HTTP 207 but a web page <html>", "not well-formed"},
        {"empty", "", "not well-formed"},
        {"an HTML page", "<html><body>login</body></html>", "not a WebDAV multistatus"},
        {"entities declared", laughs, "document type"},
        {"an address of 5 000 bytes", multistatus(response(std::string(5000, 'a'), false)), "longer than 4096"},
        {"over the size cap", multistatus(response("/a", false, std::string(2000, ' '))), "more than 1000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        // The size case gets a limit of 1000 bytes, which its 2000 spaces exceed. The others get
        // 1000 + 1,048,576, so that the address of 5000 bytes meets the limit on addresses and not
        // the one on the whole listing.
        EXPECT_FALSE(parseMultistatus(c.xml, &why, 1000 + (std::string(c.name) == "over the size cap" ? 0 : 1 << 20)));
        // Looks for a fragment of the reason, so the wording around it may change.
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}

}  // namespace
