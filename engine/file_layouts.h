// The fourteen line layouts of coordinate files (format codes 6-19): what a
// line holds, in which order, and the texts written around the values; and
// the angle units those values may be given in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalog/coordinate.h"
#include "text/message_resources.h"

namespace lorvi {

namespace layout {
constexpr int kFirstFormat = 6;
constexpr int kLastFormat = 19;
}  // namespace layout

// One layout of a coordinate file line: every fact the command line, the
// reader, the writer and the usage text know about it.
struct FileLayout {
  int formatCode;        // 6-19
  CoordinateType coordinateType;
  int codeInType;        // the -f1/-f2 code that names it with its coordinate type
  int messageId;         // of its name ("Nom Lon Lat Altitude"), 2016-2029
  bool named;            // a point name comes first
  bool latitudeFirst;    // geographic: latitude before longitude
  bool thirdIsAltitude;  // geographic and projected: altitude, otherwise ellipsoidal height
  const char* label;     // its name, words written out, as the usage text lists it
  const char* columnHeader;  // the first line of a text file
  const char* csvColumns;    // the titles of its values in a CSV file, ";" between them

  // The vertical value its lines carry: a cartesian Z stands on the
  // ellipsoidal height.
  VerticalType verticalType() const;
  // Geographic and projected: the third value is an ellipsoidal height,
  // which a 2-D system cannot take.
  bool holdsHeights() const;
};

// The layout of `formatCode`; nullptr outside 6-19.
const FileLayout* layoutOf(int formatCode);

// The layout that the -f1/-f2 `code` names with `coordinateType`; nullptr
// when that type has no layout of that code.
const FileLayout* layoutOfCode(CoordinateType coordinateType, int code);

// The layout whose name in `messages` is exactly `text`; nullptr when none
// is, or when several are (edited resources then select no layout rather
// than another one).
const FileLayout* layoutNamed(const MessageTable& messages, std::string_view text);

// The layouts of `coordinateType` in the order of their -f1/-f2 codes.
std::vector<const FileLayout*> layoutsOfType(CoordinateType coordinateType);

// The column header line of `formatCode` (without newline): the layout's
// titles, the convergence titles for projected layouts when asked, then the
// titles of the two precision columns. Empty for an unknown code.
std::string columnHeader(const MessageTable& messages, int formatCode, const CCoor& point,
                         bool withConvergence);

// The first line of a CSV file of `formatCode` (without line end): the
// layout's titles, then the message column's. Empty for an unknown code.
std::string csvHeader(int formatCode);

// One angle unit that geographic coordinates may be given in.
struct AngleUnitFormat {
  AngleUnit code;
  int nameId;              // message of its name in file headers and convergence titles
  const char* usageLabel;  // as the usage text lists it
  int decimals;            // of its values in coordinate files
};

// The units, in the order of their codes.
const std::vector<AngleUnitFormat>& angleUnits();

// The unit of `code`; nullptr for a code that names no unit.
const AngleUnitFormat* angleUnitOf(AngleUnit code);

// The name of unit `code` in `messages`; empty for a code that names no unit.
const std::string& angleUnitName(const MessageTable& messages, AngleUnit code);

// Width and decimals of one angle of a coordinate file in angle unit `unit`
// (decimal degrees' decimals for a code that names no unit).
constexpr int kAngleWidth = 13;
int angleDecimals(AngleUnit unit);

// The point's longitude and latitude in the number format of its unit.
void formatAngles(const CCoor& point, std::string& longitudeText, std::string& latitudeText);

}  // namespace lorvi
