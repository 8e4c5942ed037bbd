// Turning the process arguments into a CLorviCommandLine record.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/information_options.h"
#include "app/lorvi_app.h"
#include "engine/command_line.h"
#include "catalog/coordinate.h"
#include "engine/file_layouts.h"
#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/console_text.h"
#include "text/real_chars.h"

namespace lorvi {

namespace {

using Option = CLorviCommandLine::Option;

struct OptionName {
  std::string_view name;
  Option option;
};

// Option names, in the order in which they are tested; compared exactly.
constexpr std::array<OptionName, 24> kOptionNames = {{
    {"?", Option::kNotice}, {"init", Option::kInit},     {"v", Option::kVerbose},
    {"mode", Option::kMode}, {"type", Option::kType},    {"sys1", Option::kSys1},
    {"sys2", Option::kSys2}, {"alt", Option::kAlt},      {"typcoor1", Option::kTypcoor1},
    {"typcoor2", Option::kTypcoor2}, {"f1", Option::kF1}, {"f2", Option::kF2},
    {"x", Option::kX},       {"y", Option::kY},          {"z", Option::kZ},
    {"lon", Option::kLon},   {"lat", Option::kLat},      {"he", Option::kHe},
    {"E", Option::kE},       {"N", Option::kN},          {"H", Option::kH},
    {"I", Option::kInverse},
    {"utf8", Option::kUtf8}, {"csv", Option::kCsv},
}};

// A value of an integer option: the whole text is one decimal integer
// (optional sign) within the int range; anything else is refused.
bool readInteger(const std::string& text, int& value) {
  const char* begin = text.c_str();
  if (begin[0] == '+' && begin[1] != '-') ++begin;
  const char* end = text.c_str() + text.size();
  int parsed = 0;
  std::from_chars_result read = std::from_chars(begin, end, parsed);
  if (read.ec != std::errc() || read.ptr != end) return false;
  value = parsed;
  return true;
}

// The first value of -alt: the vertical type, as users number it.
CLorviCommandLine::ValueReading readVerticalType(const std::string& text, VerticalType& type) {
  int number = 0;
  if (!readInteger(text, number)) return CLorviCommandLine::ValueReading::kNotANumber;
  const std::optional<VerticalType> named = verticalTypeNamed(number);
  if (!named) return CLorviCommandLine::ValueReading::kOutOfRange;
  type = *named;
  return CLorviCommandLine::ValueReading::kStored;
}

// A value of a real option: the whole text is one finite decimal number in
// the "C" form (optional sign, decimal point, exponent); a decimal comma, a
// trailing character, nan or inf is refused.
bool readReal(const std::string& text, double& value) {
  const char* begin = text.c_str();
  if (begin[0] == '+' && begin[1] != '-') ++begin;
  const char* end = text.c_str() + text.size();
  double parsed = 0.0;
  std::from_chars_result read = readRealChars(begin, end, parsed);
  if (read.ec != std::errc() || read.ptr != end || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

// A value of a point coordinate option, marked as given: point mode needs
// the coordinates of its input type, and none stands for 0 unsaid.
bool readCoordinate(const std::string& text, double& value, Option option,
                    CLorviCommandLine& record) {
  if (!readReal(text, value)) return false;
  record.markGiven(option);
  return true;
}

// The prefix of a system named by its EPSG code, in any case ("EPSG:4622").
constexpr std::string_view kEpsgPrefix = "EPSG:";

bool hasEpsgPrefix(const std::string& value) {
  if (value.size() < kEpsgPrefix.size()) return false;
  for (size_t k = 0; k < kEpsgPrefix.size(); ++k) {
    const char c = value[k];
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper != kEpsgPrefix[k]) return false;
  }
  return true;
}

// A value of -sys1/-sys2: a catalog system code, or "EPSG:<code>", which
// names the catalog system (and for a projected system its projection)
// that the EPSG file pairs with it. A code that names no single system is
// kept in `choice` for the check to refuse. False when the code is no
// whole positive number.
bool readSystemValue(const std::string& value, const Catalog& catalog, int& system,
                     CLorviCommandLine::EpsgChoice& choice) {
  choice = CLorviCommandLine::EpsgChoice();
  if (!hasEpsgPrefix(value)) return readInteger(value, system);
  int code = 0;
  if (!readInteger(value.substr(kEpsgPrefix.size()), code) || code <= 0) return false;
  choice.code = code;
  system = 0;
  std::vector<std::pair<int, int>> named;  // distinct (system, projection)
  for (const EpsgCode& entry : catalog.epsgCodes) {
    const std::pair<int, int> target(entry.system, entry.projection);
    if (entry.epsg == code && std::find(named.begin(), named.end(), target) == named.end()) {
      named.push_back(target);
      choice.candidates += (choice.candidates.empty() ? "" : " ") + std::to_string(entry.system);
    }
  }
  choice.systems = static_cast<int>(named.size());
  if (named.size() == 1) {
    system = named.front().first;
    choice.projection = named.front().second;
  }
  return true;
}

// The coordinate type that selects the table of a -f1/-f2 code: the one of
// -typcoor, or the projected type that a projected EPSG code stands for.
CoordinateType layoutCoordinateType(CoordinateType coordType,
                                    const CLorviCommandLine::EpsgChoice& choice) {
  return coordType == CoordinateType::kNone && choice.projection != 0 ? CCoor::kProjected
                                                                      : coordType;
}

// Values of -typcoor1/-typcoor2: type, then unit and meridian (geographic)
// or projection (projected); a value that finds no free field is ignored.
// The type is 1, 2 or 3, the unit one of the angle units: any other number
// is refused, never taken as some type or unit.
CLorviCommandLine::ValueReading setCoordinateTypeValue(int value, CoordinateType& coordType,
                                                       std::optional<AngleUnit>& unit,
                                                       int& meridian, int& projection) {
  if (coordType == CoordinateType::kNone) {
    const std::optional<CoordinateType> named = coordinateTypeNamed(value);
    if (!named) return CLorviCommandLine::ValueReading::kOutOfRange;
    coordType = *named;
  } else if (coordType == CCoor::kGeographic && !unit) {
    unit = angleUnitNamed(value);
    if (!unit) return CLorviCommandLine::ValueReading::kUnitUnknown;
  } else if (coordType == CCoor::kGeographic && meridian == 0) {
    meridian = value;
  } else if (coordType == CCoor::kProjected && projection == 0) {
    projection = value;
  }
  return CLorviCommandLine::ValueReading::kStored;
}

// Values of -f1/-f2: the layout code, then the file name (a later name
// replaces the earlier one). The code is read in the table of its coordinate
// type once all options are known. False when the code is not a number.
bool setFormatValue(const std::string& value, int& layoutCode, std::string& file) {
  if (layoutCode != CLorviCommandLine::kNoLayoutCode) {
    file = value;
    return true;
  }
  int code = 0;
  if (!readInteger(value, code) || code < 0) return false;
  layoutCode = code;
  return true;
}

// The format code of a -f1/-f2 layout code on a side of `coordType`; 0 when
// none was given or the code is outside the table of that type.
int formatOfLayoutCode(int layoutCode, CoordinateType coordType, const CLorviApp& app) {
  const FileLayout* layout = layoutOfCode(coordType, layoutCode);
  return layout != nullptr ? app.formatCodeFromLayout(messageText(layout->messageId)) : 0;
}

std::string_view nameOfOption(int option) {
  for (const OptionName& entry : kOptionNames) {
    if (entry.option == option) return entry.name;
  }
  return "";
}

// A lone "-" after -f1 or -f2 is the file name of a standard stream, not an
// option with an empty name.
bool isStandardStreamName(const std::string& argument, const CLorviCommandLine& record) {
  return argument == "-" &&
         (record.currentOption == CLorviCommandLine::kF1 ||
          record.currentOption == CLorviCommandLine::kF2);
}

// One line, the option as it was typed and where help is found: a typing
// slip is told once, and nothing else is printed or written.
void reportUnknownOption(const std::string& argument, const std::vector<std::string>& arguments) {
  printOnConsole(stderr, argument + " : " + consoleText(messageText(msg::kOptionUnknown)) + " ! " +
                             consoleText(helpHint(arguments)) + "\n");
}

// The message of a number that names no value of `option`: no unit after
// a geographic type, or no type.
int outOfRangeMessage(int option, CLorviCommandLine::ValueReading reading) {
  if (reading == CLorviCommandLine::ValueReading::kUnitUnknown) {
    return option == CLorviCommandLine::kTypcoor1 ? msg::kInputUnitNotAllowed
                                                  : msg::kOutputUnitNotAllowed;
  }
  switch (option) {
    case CLorviCommandLine::kTypcoor1: return msg::kInputCoordTypeOutOfRange;
    case CLorviCommandLine::kTypcoor2: return msg::kOutputCoordTypeOutOfRange;
    default: return msg::kVerticalTypeOutOfRange;
  }
}

// One line naming the option and the value refused, and why.
void reportRefusedValue(int option, const std::string& value,
                        CLorviCommandLine::ValueReading reading) {
  const std::string name(nameOfOption(option));
  if (reading != CLorviCommandLine::ValueReading::kNotANumber) {
    printOnConsole(stderr, "-" + name + " " + value + " : " +
                               consoleText(messageText(outOfRangeMessage(option, reading))) +
                               " !\n");
    return;
  }
  printOnConsole(stderr, "-" + name + " : " + consoleText(messageText(msg::kInvalidNumber)) +
                             " \"" + value + "\" !\n");
}

}  // namespace

bool CLorviApp::parseArguments(CLorviCommandLine& record) const {
  for (size_t k = 1; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    if (!argument.empty() && argument[0] == '-' && !record.valuePending &&
        !isStandardStreamName(argument, record)) {
      if (!record.recogniseOption(argument.substr(1))) {
        reportUnknownOption(argument, arguments);
        return false;
      }
      // "-?" shows the notice even when no value follows it.
      if (record.currentOption == CLorviCommandLine::kNotice) record.notice = notice;
    } else if (const CLorviCommandLine::ValueReading reading =
                   record.setOptionValue(argument, *this);
               reading != CLorviCommandLine::ValueReading::kStored) {
      // A number that does not read whole is never taken as 0 or in part,
      // nor one that names nothing as some other value.
      record.invalidNumber = true;
      reportRefusedValue(record.currentOption, argument, reading);
      return false;
    }
  }
  // Options come in any order: the layout codes are read once the
  // coordinate types are known.
  record.format1 = formatOfLayoutCode(record.layoutCode1,
                                      layoutCoordinateType(record.coordType1, record.epsg1), *this);
  record.format2 = formatOfLayoutCode(record.layoutCode2,
                                      layoutCoordinateType(record.coordType2, record.epsg2), *this);
  // -I may stand anywhere: the sides change places once all is read, each
  // -f1/-f2 code having been read in the table of its own side's type.
  if (record.inverse) record.reverseDirection();
  return true;
}

int CLorviApp::formatCodeFromLayout(const std::string& layout) const {
  const FileLayout* named = layoutNamed(installedMessages(), layout);
  return named != nullptr ? named->formatCode : 0;
}

bool CLorviCommandLine::recogniseOption(const std::string& name) {
  valuePending = false;
  for (const OptionName& entry : kOptionNames) {
    if (entry.name != name) continue;
    currentOption = entry.option;
    if (entry.option == kVerbose) verbose = true;
    if (entry.option == kInverse) inverse = true;
    if (entry.option == kUtf8) utf8Output = true;
    if (entry.option == kCsv) csvFiles = true;
    if (entry.option >= kX && entry.option <= kH) valuePending = true;
    return true;
  }
  return false;
}

void CLorviCommandLine::reverseDirection() {
  std::swap(sys1, sys2);
  std::swap(coordType1, coordType2);
  std::swap(unit1, unit2);
  std::swap(meridian1, meridian2);
  std::swap(projection1, projection2);
  std::swap(format1, format2);
  std::swap(layoutCode1, layoutCode2);
}

CLorviCommandLine::ValueReading CLorviCommandLine::setOptionValue(const std::string& value,
                                                                  const CLorviApp& app) {
  valuePending = false;
  if (currentOption == kAlt && verticalType == VerticalType::kNone) {
    return readVerticalType(value, verticalType);
  }
  if (currentOption == kTypcoor1 || currentOption == kTypcoor2) {
    int code = 0;
    if (!readInteger(value, code)) return ValueReading::kNotANumber;
    return currentOption == kTypcoor1
               ? setCoordinateTypeValue(code, coordType1, unit1, meridian1, projection1)
               : setCoordinateTypeValue(code, coordType2, unit2, meridian2, projection2);
  }
  return storeValue(value, app) ? ValueReading::kStored : ValueReading::kNotANumber;
}

bool CLorviCommandLine::storeValue(const std::string& value, const CLorviApp& app) {
  switch (currentOption) {
    case kNotice: notice = app.notice; return true;
    case kInit: initFile = value; return true;
    case kType: return readInteger(value, transfoType);
    case kMode: return readInteger(value, mode);
    case kSys1: return readSystemValue(value, app.catalog, sys1, epsg1);
    case kSys2: return readSystemValue(value, app.catalog, sys2, epsg2);
    case kAlt: return readInteger(value, verticalSystem);  // after the vertical type
    case kF1: return setFormatValue(value, layoutCode1, inputFile);
    case kF2: return setFormatValue(value, layoutCode2, outputFile);
    case kX: return readCoordinate(value, x, kX, *this);
    case kY: return readCoordinate(value, y, kY, *this);
    case kZ: return readCoordinate(value, z, kZ, *this);
    case kLon: return readCoordinate(value, lon, kLon, *this);
    case kLat: return readCoordinate(value, lat, kLat, *this);
    case kHe: return readCoordinate(value, he, kHe, *this);
    case kE: return readCoordinate(value, E, kE, *this);
    case kN: return readCoordinate(value, N, kN, *this);
    case kH: return readCoordinate(value, H, kH, *this);
    default: return true;  // "-v", "-I", "-utf8", "-csv" and values before any option
  }
}

}  // namespace lorvi
