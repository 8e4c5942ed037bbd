// printf-style formatting into std::string: the whole result is kept, however
// long the values make it (a number such as 1e300 printed with "%12.3lf"
// takes more than three hundred characters).
#pragma once

#include <string>

namespace lorvi {

// Appends the formatted text to `out` and returns `out`.
std::string& appendFormatted(std::string& out, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// The formatted text.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace lorvi
