// Turning the process arguments into a CLorviCommandLine record.
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "app/lorvi_app.h"
#include "engine/command_line.h"
#include "geodesy/coordinate.h"
#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/text_fold.h"
#include "text/vocabulary.h"

namespace lorvi {

namespace {

using Option = CLorviCommandLine::Option;

struct OptionName {
  std::string_view name;
  Option option;
};

// Option names, in the order in which they are tested; compared exactly.
constexpr std::array<OptionName, 21> kOptionNames = {{
    {"?", Option::kNotice}, {"init", Option::kInit},     {"v", Option::kVerbose},
    {"mode", Option::kMode}, {"type", Option::kType},    {"sys1", Option::kSys1},
    {"sys2", Option::kSys2}, {"alt", Option::kAlt},      {"typcoor1", Option::kTypcoor1},
    {"typcoor2", Option::kTypcoor2}, {"f1", Option::kF1}, {"f2", Option::kF2},
    {"x", Option::kX},       {"y", Option::kY},          {"z", Option::kZ},
    {"lon", Option::kLon},   {"lat", Option::kLat},      {"he", Option::kHe},
    {"E", Option::kE},       {"N", Option::kN},          {"H", Option::kH},
}};

// Layout message and the format code it selects, in the order of comparison.
constexpr std::array<std::pair<int, int>, 14> kLayoutFormats = {{
    {2016, 6}, {2018, 16}, {2019, 17}, {2026, 9}, {2027, 11}, {2023, 10}, {2022, 8},
    {2017, 7}, {2020, 18}, {2021, 19}, {2029, 15}, {2028, 13}, {2025, 14}, {2024, 12},
}};

// An integer read as atoi reads it (leading blanks, sign, decimal digits; 0
// when the text does not begin with a number), held within the int range.
int readInteger(const std::string& text) {
  long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// A real read as strtod reads it; 0 when the text is not a number.
double readReal(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// The layout text of the -f1/-f2 `code` for coordinate type `coordType`;
// none when the code is outside the table of that type.
bool layoutOfCode(int coordType, int code, std::string_view& layout) {
  using namespace vocabulary;
  auto pick = [&](auto& table) {
    if (code < 0 || static_cast<size_t>(code) >= table.size()) return false;
    layout = table[static_cast<size_t>(code)];
    return true;
  };
  switch (coordType) {
    case CCoor::kCartesian: return pick(kCartesianLayouts);
    case CCoor::kGeographic: return pick(kGeographicLayouts);
    case CCoor::kProjected: return pick(kProjectedLayouts);
    default: return false;
  }
}

// Values of -typcoor1/-typcoor2: type, then unit and meridian (geographic)
// or projection (projected); a value that finds no free field is ignored.
void setCoordinateTypeValue(int value, int& coordType, int& unit, int& meridian,
                            int& projection) {
  if (coordType == 0) {
    coordType = value;
  } else if (coordType == CCoor::kGeographic && unit == 0) {
    unit = value;
  } else if (coordType == CCoor::kGeographic && meridian == 0) {
    meridian = value;
  } else if (coordType == CCoor::kProjected && projection == 0) {
    projection = value;
  }
}

// Values of -f1/-f2: the layout code within the coordinate type, then the
// file name (a later name replaces the earlier one).
void setFormatValue(const std::string& value, int coordType, int& format, std::string& file,
                    const CLorviApp& app) {
  if (format != 0) {
    file = value;
    return;
  }
  std::string_view layout;
  if (layoutOfCode(coordType, readInteger(value), layout)) {
    format = app.formatCodeFromLayout(std::string(layout));
  }
}

}  // namespace

bool CLorviApp::parseArguments(CLorviCommandLine& record) const {
  for (size_t k = 1; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    if (!argument.empty() && argument[0] == '-' && !record.valuePending) {
      if (!record.recogniseOption(argument.substr(1))) return false;
      // "-?" shows the notice even when no value follows it.
      if (record.currentOption == CLorviCommandLine::kNotice) record.notice = notice;
    } else {
      record.setOptionValue(argument, *this);
    }
  }
  return true;
}

int CLorviApp::formatCodeFromLayout(const std::string& layout) const {
  for (const auto& [message, format] : kLayoutFormats) {
    if (messageText(message) == layout) return format;
  }
  return 0;
}

bool CLorviCommandLine::recogniseOption(const std::string& name) {
  valuePending = false;
  for (const OptionName& entry : kOptionNames) {
    if (entry.name != name) continue;
    currentOption = entry.option;
    if (entry.option == kVerbose) verbose = true;
    if (entry.option >= kX && entry.option <= kH) valuePending = true;
    return true;
  }
  std::printf("%s : %s !\n", name.c_str(), foldAccents(messageText(msg::kOptionUnknown)).c_str());
  return false;
}

void CLorviCommandLine::setOptionValue(const std::string& value, const CLorviApp& app) {
  valuePending = false;
  switch (currentOption) {
    case kNotice: notice = app.notice; break;
    case kInit: initFile = value; break;
    case kType: transfoType = readInteger(value); break;
    case kMode: mode = readInteger(value); break;
    case kSys1: sys1 = readInteger(value); break;
    case kSys2: sys2 = readInteger(value); break;
    case kAlt:
      (verticalType == 0 ? verticalType : verticalSystem) = readInteger(value);
      break;
    case kTypcoor1:
      setCoordinateTypeValue(readInteger(value), coordType1, unit1, meridian1, projection1);
      break;
    case kTypcoor2:
      setCoordinateTypeValue(readInteger(value), coordType2, unit2, meridian2, projection2);
      break;
    case kF1: setFormatValue(value, coordType1, format1, inputFile, app); break;
    case kF2: setFormatValue(value, coordType2, format2, outputFile, app); break;
    case kX: x = readReal(value); break;
    case kY: y = readReal(value); break;
    case kZ: z = readReal(value); break;
    case kLon: lon = readReal(value); break;
    case kLat: lat = readReal(value); break;
    case kHe: he = readReal(value); break;
    case kE: E = readReal(value); break;
    case kN: N = readReal(value); break;
    case kH: H = readReal(value); break;
    default: break;  // "-v" and values before any option
  }
}

}  // namespace lorvi
