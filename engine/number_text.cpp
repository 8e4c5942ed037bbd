#include "engine/number_text.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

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

void appendFixed(std::string& out, double value, int width, int precision) {
  char digits[kFixedRoom];
  std::to_chars_result written = precision <= kMaxFastPrecision
                                     ? std::to_chars(digits, digits + sizeof digits, value,
                                                     std::chars_format::fixed, precision)
                                     : std::to_chars_result{digits, std::errc::value_too_large};
  if (written.ec != std::errc()) {
    out += formatted("%*.*f", width, precision, value);
    return;
  }
  size_t length = static_cast<size_t>(written.ptr - digits);
  if (static_cast<size_t>(width) > length) out.append(static_cast<size_t>(width) - length, ' ');
  out.append(digits, length);
}

}  // namespace lorvi
