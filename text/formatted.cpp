#include "text/formatted.h"

#include <cstdarg>
#include <cstdio>

namespace lorvi {

std::string formatted(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list sizing;
  va_copy(sizing, arguments);
  int length = std::vsnprintf(nullptr, 0, format, sizing);
  va_end(sizing);
  std::string text;
  if (length > 0) {
    text.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.resize(static_cast<size_t>(length));
  }
  va_end(arguments);
  return text;
}

}  // namespace lorvi
