// printf-style composition into a std::string, for the fixed message formats
// the program prints or writes: the result is never cut and never overruns.
#pragma once

#include <string>

namespace lorvi {

std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace lorvi
