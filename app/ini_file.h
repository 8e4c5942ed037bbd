// Reading one value from the sectioned initialisation file named by -init.
#pragma once

#include <string>

namespace lorvi {

// Reads `key` of `section` from `file` into `destination` (at most
// `capacity` - 1 characters kept) and returns the length of the value.
// Returns only when the value was found; otherwise prints why and ends the
// process with status 1.
int readIniValue(const std::string& section, const std::string& key,
                 const std::string& defaultValue, std::string& destination, size_t capacity,
                 const std::string& file);

// The value of a key that an initialisation file may leave out: empty when
// the file, the section or the key is missing.
std::string readOptionalIniValue(const std::string& section, const std::string& key,
                                 const std::string& file);

}  // namespace lorvi
