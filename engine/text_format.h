// printf-style formatting appended to a std::string that is reused from line
// to line: the whole result is kept, however long the values make it (a
// number such as 1e300 printed with "%12.3lf" takes over three hundred
// characters). app/formatted.h composes a new text the same way.
#pragma once

#include <string>

namespace lorvi {

// Appends the formatted text to `out` and returns `out`.
std::string& appendFormatted(std::string& out, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

}  // namespace lorvi
