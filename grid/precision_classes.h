// The precision classes that grid nodes and transformations carry: for each
// code, the accuracy in metres it stands for (when it stands for one) and the
// message whose text an output file writes for it. One table serves the grids, which turn
// codes into angular precisions and back, and the coordinate files.
#pragma once

#include <optional>

namespace lorvi {

struct PrecisionClass {
  int code;
  std::optional<double> accuracy;  // metres; none for a class that names no bound
  int messageId;                   // of the text the output files write
};

// Geoid precision class of a point that no geoid grid covers.
constexpr int kOutsideGeoidGrids = -999;
// The class of an accuracy worse than every bounded class.
constexpr int kWorseThanAllClasses = 99;

// The class of `code`; nullptr for a code the table does not hold.
const PrecisionClass* precisionClassOf(int code);

// The accuracy in metres of `code`; none for a code without one (0, 99,
// an unknown code): no number is made up for it.
std::optional<double> accuracyOfClass(int code);

// The best class whose accuracy covers `metres`; kWorseThanAllClasses when
// none does (or when `metres` is not a number).
int classOfAccuracy(double metres);

// The message of the text of a precision class code; 0 for a code without
// one (the output files then write nothing for it).
int precisionMessage(int code);

}  // namespace lorvi
