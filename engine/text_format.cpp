#include "engine/text_format.h"

#include <cstdarg>
#include <cstdio>

namespace lorvi {

namespace {

// Most texts fit this; longer ones are formatted a second time at their size.
constexpr size_t kShortText = 256;

void appendFormattedList(std::string& out, const char* format, va_list arguments) {
  char buffer[kShortText];
  va_list again;
  va_copy(again, arguments);
  int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
  if (length > 0 && static_cast<size_t>(length) < sizeof buffer) {
    out.append(buffer, static_cast<size_t>(length));
  } else if (length > 0) {
    size_t start = out.size();
    out.resize(start + static_cast<size_t>(length) + 1);
    std::vsnprintf(&out[start], static_cast<size_t>(length) + 1, format, again);
    out.resize(start + static_cast<size_t>(length));
  }
  va_end(again);
}

}  // namespace

std::string& appendFormatted(std::string& out, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  appendFormattedList(out, format, arguments);
  va_end(arguments);
  return out;
}

}  // namespace lorvi
