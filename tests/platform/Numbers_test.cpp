// Numbers typed by a person are read whole and within their range, or refused with the range.
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

// The allowed range is -100 to 100 throughout. An empty `value` means the text must be refused,
// and `says` is then a part of the reason to look for, not the whole of it.
TEST(Numbers, WholeNumbersAreReadWholeWithinTheirRange) {
    struct Case {
        const char* text;
        std::optional<long long> value;
        const char* says;
    };
    // The two refusals are kept apart: a well-formed number too long for any long long still
    // counts as "out of range", while "+-5" fails as text because only one sign is accepted.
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
        if (!c.value) {
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
        }
    }
}

// Here "1e999", too large for a double, is out of range, whereas "inf" and "nan" are not numbers
// at all, and neither is hexadecimal. The accepted values are exactly representable, so comparing
// with EXPECT_EQ is sound.
TEST(Numbers, DecimalNumbersAreFiniteAndWithinTheirRange) {
    struct Case {
        const char* text;
        std::optional<double> value;
        const char* says;
    };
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
    EXPECT_TRUE(tv::parseSizeText("1280x720", 64, 16384, w, h));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // "10x10" is well formed and fails only on the lower limit of 64; the others fail on their
    // form, including the capital X and the leading space.
    for (const char* bad : {"1280x720junk", "1280", "x720", "1280x", "1280x720x5", "10x10", "1280X720", " 1280x720"}) {
        SCOPED_TRACE(bad);
        std::string why;
        EXPECT_FALSE(tv::parseSizeText(bad, 64, 16384, w, h, &why));
        EXPECT_FALSE(why.empty());
    }
}

// The readers and writers used where the standard library has no floating-point from_chars give what
// the library's own give, to the bit, for the same text.
TEST(Numbers, FloatingPointTextIsReadAndWrittenAsTheStandardLibraryDoes) {
    const char* texts[] = {
        "0", "-0", "1.5", "-2.25", ".5", "5.", "3e2", "1E-3", "2.5e+10", "0.1", "123456789012345678901234567890",
        "1e308", "1e-320", "1.7976931348623157e308", "1e999", "-1e999", "1e-999", "inf", "-INF", "infinity",
        "nan", "NaN(x1)", "nan(", "1e", "1e+", "1.5x", "+1", " 1", "", "-", ".", "e5", "0x10", "-0x1p3", "infx",
        "00012.50", "4.9e-324",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        const char* last = t + std::strlen(t);
        // Both start from the same value because from_chars leaves its output alone when nothing
        // parses: for "" both must still be 42.
        double want = 42, got = 42;
        const auto a = std::from_chars(t, last, want);
        const auto b = tv::readDoubleFallback(t, last, got);
        EXPECT_EQ(b.ec, a.ec);
        // Compares how far each reader got: "1.5x" stops after 3 characters, and "1e" after 1, as
        // the exponent has no digits.
        EXPECT_EQ(b.ptr - t, a.ptr - t);
        // NaN never equals itself and its payload may vary, so only its kind and sign are
        // compared.
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(got));
            EXPECT_EQ(std::signbit(got), std::signbit(want));
        } else {
            // Compares bits because == would take -0 and 0 for equal.
            EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(want));
        }
    }
    const double values[] = {0.0, -0.0, 1.0, 0.1, 1.0 / 3, 123456.0, 1234567.0, 1e-5, 1.5e300, -2.5e-310, 1e21};
    for (const double v : values) {
        // Precision 0 counts as 1 in the general format, and 17 digits are enough to tell any two
        // doubles apart.
        for (const int precision : {0, 1, 6, 17}) {
            SCOPED_TRACE(testing::Message() << v << " at " << precision);
            char a[64], b[64];
            const auto ra = std::to_chars(a, a + sizeof a, v, std::chars_format::general, precision);
            const auto rb = tv::writeGeneralFallback(b, b + sizeof b, v, precision);
            // Neither writer ends its text with a null, so the strings are built up to the
            // returned pointer.
            EXPECT_EQ(std::string(b, rb.ptr), std::string(a, ra.ptr));
        }
    }
    // "0.125" needs five characters and gets three, so the writer has to report the shortage.
    char small[3];
    EXPECT_EQ(tv::writeGeneralFallback(small, small + sizeof small, 0.125, 6).ec, std::errc::value_too_large);
}
