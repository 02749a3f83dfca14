// Numbers typed by a person are read whole and within their range, or refused with the range.
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <optional>

TEST(Numbers, WholeNumbersAreReadWholeWithinTheirRange) {
    struct Case {
        const char* text;
        std::optional<long long> value;
        const char* says;
    };
    // The limits passed below are -100 and 100, so 101 and -101 sit one step outside each end.
    // Only the first of them spells out the whole message; the others check a fragment. The last
    // text is digits throughout but too big for long long, and must still be refused for its
    // range, not as unreadable text.
    const Case cases[] = {
        {"42", 42, ""},         {"-3", -3, ""},          {"+7", 7, ""},          {"0", 0, ""},
        {"", {}, "not a whole number"},                  {"abc", {}, "not a whole number"},
        {"12x", {}, "not a whole number"},               {"1.5", {}, "not a whole number"},
        {"1e3", {}, "not a whole number"},               {" 5", {}, "not a whole number"},
        {"5 ", {}, "not a whole number"},                {"-", {}, "not a whole number"},
        {"+-5", {}, "not a whole number"},               {"0x10", {}, "not a whole number"},
        {"101", {}, "out of range (allowed: -100 to 100)"},
        {"-101", {}, "out of range"},                    {"99999999999999999999999", {}, "out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        EXPECT_EQ(tv::parseWholeNumber(c.text, -100, 100, &why), c.value);
        // A case that expects a value leaves the reason unchecked, which is why its text is empty.
        if (!c.value) {
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
        }
    }
}

TEST(Numbers, DecimalNumbersAreFiniteAndWithinTheirRange) {
    struct Case {
        const char* text;
        std::optional<double> value;
        const char* says;
    };
    // 1e999 overflows a double and must be reported as out of range, while the words inf and nan
    // are not numbers at all. 0x1p3 is valid to strtod, as 8, yet is refused here.
    const Case cases[] = {
        {"1.5", 1.5, ""},  {"-2", -2.0, ""}, {"3e2", 300.0, ""}, {".5", 0.5, ""}, {"+4", 4.0, ""},
        {"1e12", {}, "out of range (allowed: -1000 to 1000)"},   {"1e999", {}, "out of range"},
        {"nan", {}, "not a number"},  {"inf", {}, "not a number"}, {"-inf", {}, "not a number"},
        {"0x1p3", {}, "not a number"}, {"1.5s", {}, "not a number"}, {"", {}, "not a number"},
        {"--1", {}, "not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        EXPECT_EQ(tv::parseDecimalNumber(c.text, -1000, 1000, &why), c.value);
        if (!c.value) {
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
        }
    }
}

TEST(Numbers, SizesAreTwoWholeSidesAndNothingElse) {
    int w = 0, h = 0;
    // The limits hold for each side by itself. Leaving out the last argument shows that the reason
    // is optional.
    EXPECT_TRUE(tv::parseSizeText("1280x720", 64, 16384, w, h));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // 10x10 is the one well-formed size in this list: it fails because 10 is below 64.
    for (const char* bad : {"1280x720junk", "1280", "x720", "1280x", "1280x720x5", "10x10", "1280X720", " 1280x720"}) {
        SCOPED_TRACE(bad);
        std::string why;
        EXPECT_FALSE(tv::parseSizeText(bad, 64, 16384, w, h, &why));
        EXPECT_FALSE(why.empty());
    }
}
