/*
 * Turns a WebDAV listing into DavEntry records in one pass of the Expat parser. The handlers share
 * a Reader: onStart pushes each element on a path and opens an entry per response, onText fills
 * its address, onEnd pops the path. A handler that objects sets `refusal` and stops the parser,
 * and parseMultistatus turns that, a parse error or a wrong root into nullopt.
 */
#include "platform/desktop/DavMultistatus.h"

#include <expat.h>

namespace tv::desktop {
namespace {

// Expat joins a namespace and a local name with this separator.
constexpr char kSep = ' ';

// Lives on the stack of parseMultistatus, and Expat holds its address during the parse, so it must
// not be moved until the parser is freed.
struct Reader {
    XML_Parser parser = nullptr;
    std::vector<DavEntry> entries;
    std::vector<std::string> open;  // the element path from the root, as "namespace local"
    std::string root;  // the document element
    bool inHref = false;
    std::string refusal;

    // The element `n` levels up from the innermost one, or "" past the root.
    const std::string& up(std::size_t n) const {
        // A static empty string gives the returned reference something lasting to point to when
        // the path is shorter than n.
        static const std::string none;
        return open.size() > n ? open[open.size() - 1 - n] : none;
    }
};

void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char**) {
    auto* r = static_cast<Reader*>(user);
    // Pushed before the tests, so up(0) is this element and up(1) its parent.
    r->open.emplace_back(name);
    const std::string& el = r->open.back();
    if (r->open.size() == 1) r->root = el;
    if (el == "DAV: response") {
        r->entries.emplace_back();
    } else if (el == "DAV: href" && r->up(1) == "DAV: response") {
        // An href counts only directly under a response; one inside a property is not the entry's
        // address.
        r->inHref = true;
    } else if (el == "DAV: collection" && r->up(1) == "DAV: resourcetype" && !r->entries.empty()) {
        r->entries.back().collection = true;  // responses do not nest: the last one is the one open
    }
}

void XMLCALL onEnd(void* user, const XML_Char*) {
    auto* r = static_cast<Reader*>(user);
    // Tested before the pop, while the closing element is still up(0).
    if (r->up(0) == "DAV: href") r->inHref = false;
    if (!r->open.empty()) r->open.pop_back();
}

void XMLCALL onText(void* user, const XML_Char* s, int len) {
    auto* r = static_cast<Reader*>(user);
    if (!r->inHref || r->entries.empty()) return;
    std::string& href = r->entries.back().href;
    // Expat may deliver one address in several pieces, so the limit applies to the running total:
    // 4000 bytes held and 97 more make 4097 and are refused.
    if (href.size() + static_cast<std::size_t>(len) > 4096) {
        r->refusal = "an address in the listing is longer than 4096 bytes";
        XML_StopParser(r->parser, XML_FALSE);
        return;
    }
    href.append(s, static_cast<std::size_t>(len));
}

// A listing needs no document type; one could only declare entities to expand.
void XMLCALL onDoctype(void* user, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto* r = static_cast<Reader*>(user);
    r->refusal = "the listing declares a document type";
    XML_StopParser(r->parser, XML_FALSE);
}

}  // namespace

std::optional<std::vector<DavEntry>> parseMultistatus(std::string_view xml, std::string* why, std::size_t maxBytes) {
    auto refuse = [&](std::string message) -> std::optional<std::vector<DavEntry>> {
        if (why) *why = std::move(message);
        return std::nullopt;
    };
    // Comes before the parser is created and before the size is cast to int, so maxBytes must
    // itself fit an int; the default of 8388608 does.
    if (xml.size() > maxBytes) return refuse("the listing is more than " + std::to_string(maxBytes) + " bytes");
    Reader r;
    r.parser = XML_ParserCreateNS(nullptr, kSep);
    if (!r.parser) return refuse("out of memory");
    XML_SetUserData(r.parser, &r);
    XML_SetElementHandler(r.parser, onStart, onEnd);
    XML_SetCharacterDataHandler(r.parser, onText);
    XML_SetStartDoctypeDeclHandler(r.parser, onDoctype);
    // XML_TRUE marks this as the last piece, so a document cut short is an error.
    const XML_Status status = XML_Parse(r.parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE);
    std::string error;
    // A stopped parser also reports an error status, so the handler's own reason is looked at
    // first.
    if (!r.refusal.empty()) error = r.refusal;
    else if (status != XML_STATUS_OK)
        error = std::string("the listing is not well-formed XML (") + XML_ErrorString(XML_GetErrorCode(r.parser)) +
                ", line " + std::to_string(XML_GetCurrentLineNumber(r.parser)) + ")";
    else if (r.root != "DAV: multistatus")
        error = "the listing is not a WebDAV multistatus";
    // Freed only now, because the error text above still asks the parser for its code and line.
    XML_ParserFree(r.parser);
    if (!error.empty()) return refuse(std::move(error));
    return std::move(r.entries);
}

}  // namespace tv::desktop
