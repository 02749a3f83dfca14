#pragma once
// Reading numbers typed by a person (command-line options, automation scripts): the whole text must be
// the number, and the number must lie in the range the caller allows. Anything else is refused with a
// sentence that says what was wrong and which range is allowed, never cut, wrapped or clamped.
#include <charconv>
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

// Decimal floating-point text in the C locale, as std::from_chars and std::to_chars read and write
// it, on every standard library: some (clang's libc++ up to 19) have only the integer forms.
// readDouble takes what from_chars takes in its general format: an optional '-', digits with an
// optional point and exponent, "inf", "infinity" or "nan"; no '+', no space, no hex. On a value out of
// a double's range it says result_out_of_range and leaves `value` as it was.
std::from_chars_result readDouble(const char* first, const char* last, double& value);
// printf's "%.*g" with `precision` significant digits (0 counts as 1).
std::to_chars_result writeGeneral(char* first, char* last, double value, int precision);

// The forms used where the standard library has no floating-point from_chars; always built, so that
// the desktop's tests hold them against the library's own.
std::from_chars_result readDoubleFallback(const char* first, const char* last, double& value);
std::to_chars_result writeGeneralFallback(char* first, char* last, double value, int precision);

}  // namespace tv
