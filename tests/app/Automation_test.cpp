// The automation mode from the outside: the program run with a script.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "RunGame.h"
#include "app/Automation.h"

namespace {

using tvtest::Result;
using tvtest::runScript;

TEST(Automation, PrintsTheNewRecordAndPassesItsExpectations) {
    const Result r = runScript("print record\nexpect record /cointCount 0\n");
    EXPECT_EQ(r.code, 0) << r.out;
    // Looks for the start of the record as compact JSON, so added spaces or a different first
    // field would fail here.
    EXPECT_NE(r.out.find("{\"packData\":[{\"packno\":0,"), std::string::npos) << r.out;
}

TEST(Automation, AFailedExpectationExitsOneNamingItsLine) {
    const Result r = runScript("# a comment\nexpect screen HomeScreen\nexpect record /cointCount 5\nfrobnicate\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("line 3: expect record /cointCount 5"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("found:    0"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("line 4"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("line 2"), std::string::npos) << r.out;
}

TEST(Automation, DriveReportsARouteItCannotReadOrACarThatIsNotThere) {
    const Result r = runScript("level 1 1\ndrive /nonexistent/route.json\ncar 99\nexpect screen GameScreen\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("line 2: drive /nonexistent/route.json"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("no such file"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("line 3: car 99"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("line 4"), std::string::npos) << r.out;  // the level is still being played
}

// Each command given words it cannot take is a failed line that shows the command's own form.
TEST(Automation, ABadLineOfAnyCommandShowsItsUsage) {
    const auto commands = Automation::commandUsages();
    std::string script;
    // Each command gets one line, in the order of the list, so the counter in the loop below finds
    // its report by line number.
    for (const auto& [name, usage] : commands) script += name + " 1 2 3 4 5\n";
    const Result r = runScript(script);
    EXPECT_EQ(r.code, 1);
    int line = 0;
    for (const auto& [name, usage] : commands) {
        ++line;
        const std::string report = "line " + std::to_string(line) + ": " + name + " 1 2 3 4 5\n  expected: a command of the form: ";
        const size_t at = r.out.find(report);
        // Must stop the test when the report is missing, since the compare below uses the position
        // as an offset.
        ASSERT_NE(at, std::string::npos) << name << "\n" << r.out;
        // The form shown is the command's own (or a more precise one of it).
        EXPECT_EQ(r.out.compare(at + report.size(), name.size(), name), 0) << name << "\n" << r.out;
    }
    // The total equals the number of commands, so each line counts as one failure.
    EXPECT_NE(r.out.find(std::to_string(commands.size()) + " expectations failed"), std::string::npos) << r.out;
}

// The language's reference lists every command the game knows, and knows every command it lists.
TEST(Automation, TheReferenceDocumentsEveryCommand) {
    std::ifstream doc(std::string(TOVREL_ASSET_DIR) + "/../docs/automation.md");
    ASSERT_TRUE(doc) << "docs/automation.md not found";
    std::string text((std::istreambuf_iterator<char>(doc)), std::istreambuf_iterator<char>());
    std::set<std::string> known;
    for (const auto& [name, usage] : Automation::commandUsages()) {
        known.insert(name);
        // Checks one direction, from game to document; the loop over the rows checks the other.
        EXPECT_NE(text.find("| `" + name), std::string::npos) << name << " has no row in the command tables";
    }
    // Every table row names a command of the game.
    std::istringstream lines(text);
    for (std::string row; std::getline(lines, row);) {
        // Table rows for commands open with a bar, a space and a backtick; headings, rulers and
        // prose are passed over.
        if (row.rfind("| `", 0) != 0) continue;
        // Skips those three characters and cuts at the next space or backtick: in a row starting
        // "| `wait 5`" the end is found at 7, which leaves the 4 letters of "wait".
        const std::string first = row.substr(3, row.find_first_of(" `", 3) - 3);
        EXPECT_TRUE(known.count(first)) << "the reference lists \"" << first << "\", which the game does not know";
    }
}

TEST(Automation, TokenizerHandlesQuotesEscapesAndComments) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
        bool ok;
    };
    // Quotes join words and are dropped themselves, and a # inside them is plain text. A backslash
    // in quotes keeps the quote or backslash after it. A line with only a comment succeeds with no
    // words, while a quote left open is an error.
    const Case cases[] = {
        {"tap MainMenuCanvas/StartBtn", {"tap", "MainMenuCanvas/StartBtn"}, true},
        {"  expect text A/B \"SOUND : ENABLED\"  # trailing", {"expect", "text", "A/B", "SOUND : ENABLED"}, true},
        {R"(store-set K string "say \"hi\" \\ ok")", {"store-set", "K", "string", R"(say "hi" \ ok)"}, true},
        {"# only a comment", {}, true},
        {"expect text X \"#not a comment\"", {"expect", "text", "X", "#not a comment"}, true},
        {"expect text X \"open", {}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words;
        std::string error;
        EXPECT_EQ(Automation::tokenize(c.line, words, error), c.ok) << c.line;
        // The words are compared only after success; what a failed call leaves in them is not
        // pinned down.
        if (c.ok) {
            EXPECT_EQ(words, c.words) << c.line;
        }
    }
}

}  // namespace
