#pragma once
// Reading numbers typed by a person (command-line options, automation scripts): the whole text must be
// the number, and the number must lie in the range the caller allows. Anything else is refused with a
// sentence that says what was wrong and which range is allowed, never cut, wrapped or clamped.
#include <optional>
#include <string>
#include <string_view>

namespace tv {

// A whole decimal integer ("42", "-3", "+7") within lo..hi. On failure returns nothing and, when
// `why` is given, sets it to e.g. "\"abc\" is not a whole number (allowed: 1 to 1000000)".
std::optional<long long> parseWholeNumber(std::string_view text, long long lo, long long hi,
                                          std::string* why = nullptr);

// A finite decimal number ("1.5", "-2", "3e2") within lo..hi; "nan", "inf" and hex forms are refused.
std::optional<double> parseDecimalNumber(std::string_view text, double lo, double hi, std::string* why = nullptr);

// "WxH" with both sides whole numbers within lo..hi, and nothing else around them.
bool parseSizeText(std::string_view text, int lo, int hi, int& w, int& h, std::string* why = nullptr);

}  // namespace tv
