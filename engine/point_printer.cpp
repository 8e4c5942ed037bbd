#include "engine/point_printer.h"

#include <cstdio>

#include "engine/number_text.h"
#include "text/formatted.h"
#include "text/console_text.h"

namespace lorvi {

namespace {

// Lengths are printed with 3 decimals, angles with 8 whatever their unit.
constexpr int kLengthDecimals = 3;
constexpr int kAngleDecimals = 8;

// Which vertical values follow the horizontal coordinates.
struct VerticalColumns {
  bool height;
  bool altitude;
};

// Without a vertical system only the given vertical value is printed; with
// one, both. Without a vertical type, none.
VerticalColumns verticalColumns(VerticalType verticalType, int verticalSystem) {
  if (verticalType == VerticalType::kNone) return {false, false};
  if (verticalSystem != 0) return {true, true};
  return {verticalType == VerticalType::kEllipsoidalHeight,
          verticalType == VerticalType::kAltitude};
}

}  // namespace

std::string pointResultText(const CCoor& result, VerticalType verticalType, int verticalSystem,
                            bool verbose) {
  std::string text;
  auto append = [&](const char* label, double value, int decimals) {
    if (!text.empty()) text += ' ';
    if (verbose) text += label;
    appendFixed(text, value, 0, decimals);
  };
  if (result.type == CCoor::kCartesian) {
    append("X=", result.x, kLengthDecimals);
    append("Y=", result.y, kLengthDecimals);
    append("Z=", result.z, kLengthDecimals);
  } else if (result.type == CCoor::kGeographic) {
    append("Lon=", result.longitude, kAngleDecimals);
    append("Lat=", result.latitude, kAngleDecimals);
  } else {
    append("E=", result.easting, kLengthDecimals);
    append("N=", result.northing, kLengthDecimals);
  }
  if (result.type != CCoor::kCartesian) {
    VerticalColumns columns = verticalColumns(verticalType, verticalSystem);
    if (columns.height) append("he=", result.height, kLengthDecimals);
    if (columns.altitude) append("alt=", result.altitude, kLengthDecimals);
  }
  // A line of its own, labelled or not: results appended to one file
  // (`>> points.txt`) stay one per line.
  text += '\n';
  return text;
}

void printPointResult(const CCoor& result, VerticalType verticalType, int verticalSystem,
                      bool verbose, const std::vector<std::string>& warnings,
                      const std::string& warningStart) {
  std::string text = pointResultText(result, verticalType, verticalSystem, verbose);
  if (verbose) std::fputs("\n\n", stdout);
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
  for (const std::string& warning : warnings) {
    printOnConsole(stderr, consoleText(warningStart) + " " + consoleText(warning) + "\n");
  }
}

}  // namespace lorvi
