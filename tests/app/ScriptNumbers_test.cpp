// Numbers in scripts are read whole and within a range: a bad one fails its line with the allowed
// range and the run goes on to the end, instead of returning at once, running for ever or being taken
// in part.
#include <gtest/gtest.h>

#include <string>

#include "RunGame.h"

using tvtest::Result;
using tvtest::runScript;

TEST(ScriptNumbers, ABadNumberFailsItsLineWithTheAllowedRange) {
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"wait 1e12", "\"1e12\" is out of range (allowed: 0 to 3600)"},
        {"wait -1", "out of range (allowed: 0 to 3600)"},
        {"wait soon", "\"soon\" is not a number"},
        {"hold 10,10 1e12", "out of range (allowed: 0 to 3600)"},
        {"frames 2000000000", "\"2000000000\" is out of range (allowed: 0 to 216000)"},
        {"frames 1.5", "is not a whole number"},
        {"level 99 99", "\"99\" is out of range (allowed: 1 to 9)"},
        {"level 1 0", "\"0\" is out of range (allowed: 1 to 99)"},
        {"level 4 99", "there is none"},
        {"car 0", "out of range (allowed: 1 to"},
        {"down 10,10 finger 99", "out of range (allowed: 0 to 9)"},
        {"up finger x", "is not a whole number"},
        {"store-set k int 4294967296", "out of range (allowed: -2147483648 to 2147483647)"},
        {"store-set k float 1e999", "out of range"},
        {"clock +1e300", "out of range"},
        {"set device-memory-mb -5", "out of range (allowed: 0 to 1048576)"},
        {"set remote EXITMETHOD 1.5", "is not a whole number"},
        {"drive tools/levels/routes/P1_1.json fingers 1e9", "out of range"},
        {"drive tools/levels", "not a file"},
        {"drive /", "not a file"},
    };
    std::string script;
    for (const auto& c : cases) script += std::string(c.line) + "\n";
    script += "expect screen HomeScreen\n";  // the run goes on to the end, on the menu it started on
    const Result r = runScript(script);
    EXPECT_EQ(r.code, 1) << r.out;
    int lineNo = 0;
    for (const auto& c : cases) {
        ++lineNo;
        SCOPED_TRACE(c.line);
        const std::string head = "line " + std::to_string(lineNo) + ": " + c.line + "\n";
        const size_t at = r.out.find(head);
        ASSERT_NE(at, std::string::npos) << r.out;
        const size_t next = r.out.find("\nline ", at + 1);
        EXPECT_NE(r.out.substr(at, next - at).find(c.says), std::string::npos) << r.out.substr(at, next - at);
    }
    EXPECT_EQ(r.out.find("line " + std::to_string(lineNo + 1) + ":"), std::string::npos) << "the last line held";
    EXPECT_NE(r.out.find(std::to_string(lineNo) + " expectations failed"), std::string::npos) << r.out;
}
