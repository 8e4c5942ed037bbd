#include "engine/number_text.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "text/formatted.h"

namespace lorvi {

namespace {

// Room for any double in fixed notation with up to 17 decimals.
constexpr size_t kFixedRoom = 400;
constexpr int kMaxFastPrecision = 17;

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

}  // namespace

void appendFixed(std::string& out, double value, int width, int precision) {
  char digits[kFixedRoom];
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
