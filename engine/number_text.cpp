#include "engine/number_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "text/formatted.h"
#include "text/real_chars.h"

namespace lorvi {

namespace {

// Room for any double in fixed notation with up to 17 decimals.
constexpr size_t kFixedRoom = 400;
constexpr int kMaxFastPrecision = 17;

// 10^k, all exact in a double.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPowerOfTen = 22;
constexpr int kMaxScaledPrecision = 9;
// Integers up to 2^53 are exact in a double; 19 decimal digits always fit
// the 64-bit integer that gathers them.
constexpr std::uint64_t kExactIntegerLimit = std::uint64_t{1} << 53;
constexpr int kMaxGatheredDigits = 19;
// Scaled values below 2^50 are integers to well within 1/4: their unit in
// the last place is at most 2^-2, and every half-integer is a double.
constexpr double kScaledLimit = 0x1p50;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool kLittleEndian = true;
#else
constexpr bool kLittleEndian = false;
#endif
constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;
constexpr std::uint64_t kHundredMillion = 100000000;

// The value of the eight characters at `text` when all are digits, or -1.
// Read as one little-endian word, the first character in the lowest byte:
// a byte is a digit when its high nibble is 3 and adding 6 keeps it so.
// The digits are then combined by pairs (d0 * 10 + d1 in every other byte),
// and the four pairs p0..p3 by two products whose upper halves hold
// p0 * 10^6 + p2 * 10^2 and p1 * 10^4 + p3: their sum is the value.
std::int64_t eightDigits(const char* text) {
  if (!kLittleEndian) return -1;
  std::uint64_t word = 0;
  std::memcpy(&word, text, sizeof word);
  const std::uint64_t highNibbles = word & (0xF0 * kEachByte);
  const std::uint64_t lowCarried = ((word + 0x06 * kEachByte) & (0xF0 * kEachByte)) >> 4;
  if ((highNibbles | lowCarried) != 0x33 * kEachByte) return -1;
  word -= '0' * kEachByte;
  word = word * 10 + (word >> 8);
  constexpr std::uint64_t kPairMask = 0x000000FF000000FFULL;
  const std::uint64_t outer = (word & kPairMask) * (100 + (1000000ULL << 32));
  const std::uint64_t inner = ((word >> 16) & kPairMask) * (1 + (10000ULL << 32));
  return static_cast<std::int64_t>((outer + inner) >> 32);
}

// Gathers the digits at `at` into `digits`, counted in `count`: eight at a
// time while eight are there, then one by one. Returns the first non-digit.
// Past 19 digits the sum may wrap; the caller refuses such counts.
const char* gatherDigits(const char* at, const char* end, std::uint64_t& digits, int& count) {
  for (std::int64_t eight; end - at >= 8 && (eight = eightDigits(at)) >= 0; at += 8, count += 8) {
    digits = digits * kHundredMillion + static_cast<std::uint64_t>(eight);
  }
  for (; at < end && isDigit(*at); ++at, ++count)
    digits = digits * 10 + static_cast<unsigned>(*at - '0');
  return at;
}

// A plain decimal ("-12.345", no exponent): its digits m as one integer and
// the count k of those after the point. When m < 2^53 and k <= 22, m and
// 10^k are exact doubles and the one rounding of m / 10^k gives the
// correctly rounded value, as strtod does. Other forms return nullptr and
// go to the general readers. `end` is the terminating NUL.
const char* readPlainDecimal(const char* text, const char* end, double& value) {
  const char* at = text;
  const bool negative = *at == '-';
  if (negative) ++at;
  std::uint64_t digits = 0;
  int count = 0;
  at = gatherDigits(at, end, digits, count);
  int decimals = 0;
  if (*at == '.') {
    const int before = count;
    at = gatherDigits(at + 1, end, digits, count);
    decimals = count - before;
  }
  // Exponents and hexadecimal forms are left to the general readers.
  const char next = *at;
  if (next == 'e' || next == 'E' || next == 'x' || next == 'X') return nullptr;
  if (count == 0 || count > kMaxGatheredDigits || digits >= kExactIntegerLimit ||
      decimals > kMaxExactPowerOfTen) {
    return nullptr;
  }
  const double magnitude = static_cast<double>(digits) / kPowersOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  return at;
}

}  // namespace

const char* readReal(const char* text, const char* end, double& value) {
  while (isCBlank(*text)) ++text;
  if (const char* plainEnd = readPlainDecimal(text, end, value)) return plainEnd;
  // std::from_chars reads decimal forms like strtod, correctly rounded; signs
  // written "+", hexadecimal forms and out-of-range values go to strtod.
  double parsed = 0.0;
  std::from_chars_result fast = readRealChars(text, end, parsed);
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

// "00" to "99": the two digits of every number below 100.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the two digits of `pair` (below 100) before `at`; returns where they start.
char* writeDigitPair(unsigned long long pair, char* at) {
  std::memcpy(at - 2, kDigitPairs + 2 * pair, 2);
  return at - 2;
}

// Writes `value` rounded to `precision` decimals as "%.*f" writes it, so
// that its text ends at `end`; returns where the text starts, or nullptr
// when the general path must write it. The value scaled by 10^precision is
// rounded to an integer, whose digits take a decimal point.
// The product value * 10^p is rounded once to a double, and rounding keeps
// order: as every half-integer below the limit is a double, the computed
// product lies on the same side of each half-integer as the exact one, or
// on it. So does its fraction after the floor (exact, or rounded up to 1/2
// at worst). Only a fraction of exactly 1/2 leaves the rounding in doubt
// (printf rounds the exact value): such values, and values too large for
// the integer, go to the general path. The text takes at most 28
// characters: a sign, 16 digits, a point and 10 zeros.
char* fixedByScaling(double value, int precision, char* end) {
  if (precision < 0 || precision > kMaxScaledPrecision) return nullptr;
  const double scaled = value * kPowersOfTen[precision];
  if (!(std::fabs(scaled) < kScaledLimit)) return nullptr;  // NaN as well
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (fraction == 0.5) return nullptr;
  const double rounded = fraction < 0.5 ? whole : whole + 1.0;
  // The digits go by pairs: half as many divisions, each waiting for the
  // one before it.
  auto digits = static_cast<unsigned long long>(std::fabs(rounded));
  char* at = end;
  int decimals = precision;
  for (; decimals >= 2; decimals -= 2, digits /= 100) at = writeDigitPair(digits % 100, at);
  if (decimals == 1) {
    *--at = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  if (precision > 0) *--at = '.';
  // The whole part has at least one digit.
  char* const wholeEnd = at;
  for (; digits >= 10; digits /= 100) at = writeDigitPair(digits % 100, at);
  if (digits > 0 || at == wholeEnd) *--at = static_cast<char>('0' + digits);
  // A value that rounds to zero is written without its sign.
  if (rounded < 0.0) *--at = '-';
  return at;
}

}  // namespace

void appendFixed(std::string& out, double value, int width, int precision,
                 std::string_view prefix) {
  char digits[kFixedRoom];
  char* const scaledEnd = digits + sizeof digits;
  if (char* start = fixedByScaling(value, precision, scaledEnd)) {
    // The text ends the buffer: its padding, then the prefix, go in front of
    // it, and the whole is appended at once.
    while (scaledEnd - start < width && start > digits) *--start = ' ';
    const auto padded = static_cast<size_t>(scaledEnd - start);
    if (width > 0 && static_cast<size_t>(width) > padded) {
      out.append(prefix);
      out.append(static_cast<size_t>(width) - padded, ' ');
    } else if (prefix.size() <= static_cast<size_t>(start - digits)) {
      start -= prefix.size();
      std::copy(prefix.begin(), prefix.end(), start);
    } else {
      out.append(prefix);
    }
    out.append(start, static_cast<size_t>(scaledEnd - start));
    return;
  }
  out.append(prefix);
  std::to_chars_result written = precision <= kMaxFastPrecision
                                     ? writeFixedChars(digits, digits + sizeof digits, value, precision)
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
