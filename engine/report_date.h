// The date and time that stamp the report header and the end line of an
// output file, in Coordinated Universal Time, with French day names.
#pragma once

#include <ctime>
#include <string>

namespace lorvi {

// "<day name> <day>/<month>/<year> -- <hour>:<mm>:<ss>" for the current time.
std::string dateLine();
// The same for the instant `when`.
std::string dateLine(std::time_t when);
// The name of day `n`, 1 (Sunday) to 7 (Saturday); empty for any other n.
std::string dayName(int n);

}  // namespace lorvi
