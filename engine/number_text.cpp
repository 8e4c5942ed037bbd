#include "engine/number_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "text/formatted.h"

namespace lorvi {

namespace {

// Room for any double in fixed notation with up to 17 decimals.
constexpr size_t kFixedRoom = 400;
constexpr int kMaxFastPrecision = 17;

// 10^p for the decimals that the scaled path takes: all exact in a double.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr int kMaxScaledPrecision = 9;
// Scaled values below 2^50 are integers to well within 1/4: their unit in
// the last place is at most 2^-2, and every half-integer is a double.
constexpr double kScaledLimit = 0x1p50;

}  // namespace

const char* readReal(const char* text, const char* end, double& value) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  // std::from_chars reads decimal forms like strtod, correctly rounded; signs
  // written "+", hexadecimal forms and out-of-range values go to strtod.
  double parsed = 0.0;
  std::from_chars_result fast = std::from_chars(text, end, parsed);
  if (fast.ec == std::errc() && *fast.ptr != 'x' && *fast.ptr != 'X') {
    value = parsed;
    return fast.ptr;
  }
  char* slowEnd = nullptr;
  parsed = std::strtod(text, &slowEnd);
  if (slowEnd == text) return nullptr;
  value = parsed;
  return slowEnd;
}

namespace {

// "-0.000" becomes "0.000": a value that rounds to zero has no sign a
// reader could use. `text` holds `length` characters.
size_t withoutNegativeZero(char* text, size_t length) {
  if (length == 0 || text[0] != '-') return length;
  for (size_t k = 1; k < length; ++k) {
    if (text[k] != '0' && text[k] != '.') return length;
  }
  std::memmove(text, text + 1, length - 1);
  return length - 1;
}

// Writes `value` rounded to `precision` decimals into `text` (at most 32
// characters with its sign), as "%.*f" writes it: the value scaled by
// 10^precision is rounded to an integer, whose digits take a decimal point.
// The product value * 10^p is rounded once to a double, and rounding keeps
// order: as every half-integer below the limit is a double, the computed
// product lies on the same side of each half-integer as the exact one, or
// on it. So does its fraction after the floor (exact, or rounded up to 1/2
// at worst). Only a fraction of exactly 1/2 leaves the rounding in doubt
// (printf rounds the exact value): such values, and values too large for
// the integer, return 0 and go to the general path.
size_t fixedByScaling(double value, int precision, char* text) {
  if (precision < 0 || precision > kMaxScaledPrecision) return 0;
  const double scaled = value * kPowersOfTen[precision];
  if (!(std::fabs(scaled) < kScaledLimit)) return 0;  // NaN as well
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (fraction == 0.5) return 0;
  const double rounded = fraction < 0.5 ? whole : whole + 1.0;
  // A value that rounds to zero is written without its sign.
  const bool negative = rounded < 0.0;
  auto magnitude = static_cast<unsigned long long>(std::fabs(rounded));
  // The digits, with zeros in front so that one stands before the point.
  const size_t decimals = static_cast<size_t>(precision);
  char digits[32];
  std::fill_n(digits, decimals + 1, '0');
  char* end = std::to_chars(digits + decimals + 1, digits + sizeof digits, magnitude).ptr;
  const size_t count = static_cast<size_t>(end - (digits + decimals + 1));
  const char* first = count > decimals ? digits + decimals + 1 : end - (decimals + 1);
  const char* point = end - decimals;
  char* at = text;
  if (negative) *at++ = '-';
  at = std::copy(first, point, at);
  if (decimals > 0) {
    *at++ = '.';
    at = std::copy(point, static_cast<const char*>(end), at);
  }
  return static_cast<size_t>(at - text);
}

}  // namespace

void appendFixed(std::string& out, double value, int width, int precision) {
  char digits[kFixedRoom];
  if (const size_t length = fixedByScaling(value, precision, digits)) {
    if (static_cast<size_t>(width) > length) out.append(static_cast<size_t>(width) - length, ' ');
    out.append(digits, length);
    return;
  }
  std::to_chars_result written = precision <= kMaxFastPrecision
                                     ? std::to_chars(digits, digits + sizeof digits, value,
                                                     std::chars_format::fixed, precision)
                                     : std::to_chars_result{digits, std::errc::value_too_large};
  if (written.ec != std::errc()) {
    std::string slow = formatted("%.*f", precision, value);
    slow.resize(withoutNegativeZero(slow.data(), slow.size()));
    if (static_cast<size_t>(width) > slow.size()) out.append(width - slow.size(), ' ');
    out += slow;
    return;
  }
  size_t length = withoutNegativeZero(digits, static_cast<size_t>(written.ptr - digits));
  if (static_cast<size_t>(width) > length) out.append(static_cast<size_t>(width) - length, ' ');
  out.append(digits, length);
}

}  // namespace lorvi
