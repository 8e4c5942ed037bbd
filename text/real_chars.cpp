#include "text/real_chars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace lorvi {

namespace {

// Texts of this length or less are copied on the stack to gain their NUL.
constexpr size_t kShortText = 64;
// The fixed notation of most values fits here; longer ones take the heap.
constexpr size_t kShortFixed = 128;
// std::to_chars takes a negative precision as printf does: six decimals.
constexpr int kDefaultPrecision = 6;

bool startsWithNoCase(const char* at, const char* last, const char* word) {
  const size_t length = std::strlen(word);
  if (static_cast<size_t>(last - at) < length) return false;
  for (size_t k = 0; k < length; ++k) {
    if (std::tolower(static_cast<unsigned char>(at[k])) != word[k]) return false;
  }
  return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* skipDigits(const char* at, const char* last) {
  while (at < last && isDigit(*at)) ++at;
  return at;
}

// The end of "inf", "infinity", "nan" or "nan(letters, digits, _)" at
// `at`, or null when none stands there; `isNan` tells which.
const char* specialEnd(const char* at, const char* last, bool& isNan) {
  isNan = false;
  if (startsWithNoCase(at, last, "infinity")) return at + 8;
  if (startsWithNoCase(at, last, "inf")) return at + 3;
  if (!startsWithNoCase(at, last, "nan")) return nullptr;
  isNan = true;
  const char* end = at + 3;
  if (end < last && *end == '(') {
    const char* close = end + 1;
    while (close < last && (std::isalnum(static_cast<unsigned char>(*close)) || *close == '_')) {
      ++close;
    }
    if (close < last && *close == ')') return close + 1;
  }
  return end;
}

// The end of the decimal form at `at` (digits, point, exponent), or null
// when it holds no digit.
const char* decimalEnd(const char* at, const char* last) {
  const char* end = skipDigits(at, last);
  bool digits = end != at;
  if (end < last && *end == '.') {
    const char* decimals = end + 1;
    end = skipDigits(decimals, last);
    digits = digits || end != decimals;
  }
  if (!digits) return nullptr;
  // An exponent counts only with a digit: "1e" and "1e+" end before the 'e'.
  if (end < last && (*end == 'e' || *end == 'E')) {
    const char* exponent = end + 1;
    if (exponent < last && (*exponent == '+' || *exponent == '-')) ++exponent;
    const char* exponentEnd = skipDigits(exponent, last);
    if (exponentEnd != exponent) end = exponentEnd;
  }
  return end;
}

// strtod on [first, end), which the grammar above has checked.
double decimalValue(const char* first, const char* end, bool& outOfRange) {
  const size_t length = static_cast<size_t>(end - first);
  char shortCopy[kShortText + 1];
  std::string longCopy;
  const char* text = shortCopy;
  if (length <= kShortText) {
    std::memcpy(shortCopy, first, length);
    shortCopy[length] = '\0';
  } else {
    longCopy.assign(first, length);
    text = longCopy.c_str();
  }
  errno = 0;
  const double value = std::strtod(text, nullptr);
  // strtod says ERANGE for an overflow and for a result too small to be a
  // normal double; only a result rounded to zero or infinity is out of range.
  outOfRange = errno == ERANGE && (value == 0.0 || std::isinf(value));
  return value;
}

}  // namespace

std::from_chars_result readRealCharsFallback(const char* first, const char* last, double& value) {
  const bool negative = first < last && *first == '-';
  const char* at = negative ? first + 1 : first;
  bool isNan = false;
  if (const char* end = specialEnd(at, last, isNan)) {
    const double magnitude =
        isNan ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
    value = negative ? -magnitude : magnitude;
    return {end, std::errc()};
  }
  const char* end = decimalEnd(at, last);
  if (end == nullptr) return {first, std::errc::invalid_argument};
  bool outOfRange = false;
  const double parsed = decimalValue(first, end, outOfRange);
  if (outOfRange) return {end, std::errc::result_out_of_range};
  value = parsed;
  return {end, std::errc()};
}

std::to_chars_result writeFixedCharsFallback(char* first, char* last, double value,
                                             int precision) {
  if (precision < 0) precision = kDefaultPrecision;
  char shortText[kShortFixed];
  const int length = std::snprintf(shortText, sizeof shortText, "%.*f", precision, value);
  if (length < 0) return {last, std::errc::value_too_large};
  const auto size = static_cast<size_t>(length);
  if (size > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
  if (size < sizeof shortText) {
    std::memcpy(first, shortText, size);
  } else {
    std::string longText(size + 1, '\0');
    std::snprintf(longText.data(), longText.size(), "%.*f", precision, value);
    std::memcpy(first, longText.data(), size);
  }
  return {first + size, std::errc()};
}

#if defined(__cpp_lib_to_chars)

std::from_chars_result readRealChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value, std::chars_format::general);
}

std::to_chars_result writeFixedChars(char* first, char* last, double value, int precision) {
  return std::to_chars(first, last, value, std::chars_format::fixed, precision);
}

#else

std::from_chars_result readRealChars(const char* first, const char* last, double& value) {
  return readRealCharsFallback(first, last, value);
}

std::to_chars_result writeFixedChars(char* first, char* last, double value, int precision) {
  return writeFixedCharsFallback(first, last, value, precision);
}

#endif

}  // namespace lorvi
