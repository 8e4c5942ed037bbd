// Point mode output: the converted point on the console, as bare numbers or
// as a labelled line followed by a warning when a check failed.
#pragma once

#include <string>
#include <vector>

#include "catalog/coordinate.h"

namespace lorvi {

// The text of the result: the coordinates of its type, then the height and
// the altitude that `verticalType` and `verticalSystem` call for, labelled
// when `verbose`; a whole line, ending with "\n".
std::string pointResultText(const CCoor& result, VerticalType verticalType, int verticalSystem,
                            bool verbose);

// Prints the result of point mode on standard output, and each of its
// `warnings` on standard error as a line "<warningStart> <warning>".
void printPointResult(const CCoor& result, VerticalType verticalType, int verticalSystem,
                      bool verbose, const std::vector<std::string>& warnings,
                      const std::string& warningStart);

}  // namespace lorvi
