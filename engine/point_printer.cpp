#include "engine/point_printer.h"

#include <cstdio>

#include "engine/point_status.h"
#include "text/formatted.h"
#include "text/text_fold.h"

namespace lorvi {

namespace {

// Which vertical values follow the horizontal coordinates.
struct VerticalColumns {
  bool height;
  bool altitude;
};

// Without a vertical system only the given vertical value is printed; with
// one, both. Vertical types other than 1 and 2 print none.
VerticalColumns verticalColumns(int verticalType, int verticalSystem) {
  bool given = verticalType == CCoor::kEllipsoidalHeight || verticalType == CCoor::kAltitude;
  if (!given) return {false, false};
  if (verticalSystem != 0) return {true, true};
  return {verticalType == CCoor::kEllipsoidalHeight, verticalType == CCoor::kAltitude};
}

}  // namespace

std::string pointResultText(const CCoor& result, int verticalType, int verticalSystem,
                            bool verbose) {
  std::string text;
  if (result.type == CCoor::kCartesian) {
    text += formatted(verbose ? "X=%.3lf Y=%.3lf Z=%.3lf" : "%.3lf %.3lf %.3lf", result.x,
                    result.y, result.z);
  } else if (result.type == CCoor::kGeographic) {
    text += formatted(verbose ? "Lon=%.8lf Lat=%.8lf" : "%.8lf %.8lf", result.longitude,
                    result.latitude);
  } else {
    text += formatted(verbose ? "E=%.3lf N=%.3lf" : "%.3lf %.3lf", result.easting,
                    result.northing);
  }
  if (result.type != CCoor::kCartesian) {
    VerticalColumns columns = verticalColumns(verticalType, verticalSystem);
    if (columns.height) text += formatted(verbose ? " he=%.3lf" : " %.3lf", result.height);
    if (columns.altitude) text += formatted(verbose ? " alt=%.3lf" : " %.3lf", result.altitude);
  }
  if (verbose) text += '\n';
  return text;
}

void printPointResult(const CCoor& result, int verticalType, int verticalSystem, bool verbose,
                      const std::string& status) {
  std::string text = pointResultText(result, verticalType, verticalSystem, verbose);
  if (!verbose) {
    std::fputs(text.c_str(), stdout);
    return;
  }
  std::printf("\n\n%s", text.c_str());
  if (status != status::kOk) std::printf("ATTENTION !!! %s\n", foldAccents(status).c_str());
}

}  // namespace lorvi
