// Reals read and written in coordinate files, at the speed of millions of
// points: the same texts and values as the C conversions "%lf" (reading) and
// "%<width>.<precision>lf" (writing) in the "C" locale, which are the slow
// path kept for the forms the fast one does not take.
#pragma once

#include <string>
#include <string_view>

namespace lorvi {

// White space as isspace gives it in the "C" locale, without a library call.
constexpr bool isCBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads a real at `text` as strtod does (leading white space skipped);
// `end` is the terminating NUL of the text. Returns the end of the number,
// or nullptr when no number starts there.
const char* readReal(const char* text, const char* end, double& value);

// Appends `prefix`, then `value` as printf's "%<width>.<precision>lf"
// writes it, except that a value rounding to zero is written without a
// minus sign.
void appendFixed(std::string& out, double value, int width, int precision,
                 std::string_view prefix = {});

}  // namespace lorvi
