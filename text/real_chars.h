// Reading and writing reals as characters, in the "C" form and whatever the
// locale: std::from_chars and std::to_chars where the standard library has
// them for floating-point values, and an equivalent made of strtod and
// snprintf where it has not (the WebAssembly toolchain's library). The
// fallbacks keep the standard functions' rules: the same texts accepted and
// refused, the same end pointer, the same errors.
#pragma once

#include <charconv>

namespace lorvi {

// Reads the longest decimal real at `first` as std::from_chars does with
// std::chars_format::general: an optional '-' (never '+', never a leading
// blank), digits with an optional point and an optional exponent, or "inf",
// "infinity", "nan", "nan(...)" in any case. A value out of the range of
// double leaves `value` untouched and gives errc::result_out_of_range.
std::from_chars_result readRealChars(const char* first, const char* last, double& value);

// Writes `value` in fixed notation with `precision` decimals, as
// std::to_chars with std::chars_format::fixed does: no terminating NUL;
// errc::value_too_large (and `last`) when it does not fit.
std::to_chars_result writeFixedChars(char* first, char* last, double value, int precision);

// The fallbacks, callable on any library so that tests compare them with the
// standard functions.
std::from_chars_result readRealCharsFallback(const char* first, const char* last, double& value);
std::to_chars_result writeFixedCharsFallback(char* first, char* last, double value, int precision);

}  // namespace lorvi
