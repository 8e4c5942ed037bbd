// Point mode output: the converted point on the console, as bare numbers or
// as a labelled line followed by a warning when a check failed.
#pragma once

#include <string>

#include "geodesy/coordinate.h"

namespace lorvi {

// The text of the result: the coordinates of its type, then the height and
// the altitude that `verticalType` and `verticalSystem` call for; labelled
// and ending with "\n" when `verbose`.
std::string pointResultText(const CCoor& result, int verticalType, int verticalSystem,
                            bool verbose);

// Prints the result of point mode, with the warning line of a verbose run
// whose status is not "OK".
void printPointResult(const CCoor& result, int verticalType, int verticalSystem, bool verbose,
                      const std::string& status);

}  // namespace lorvi
