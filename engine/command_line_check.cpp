// What the engine does with a parsed request before any point is converted:
// its vertical type settled from the points or the input layout, then its
// check against the geodetic catalog, whose first failure leaves its report
// in the message text.
#include <utility>
#include <vector>

#include "engine/command_line.h"
#include "engine/file_layouts.h"
#include "geodesy/angle_units.h"
#include "catalog/coordinate.h"
#include "text/formatted.h"
#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/vocabulary.h"

namespace lorvi {

namespace {

// The report forms of the check.
bool fail(std::string& message, int id) {
  message = formatted("%s !\n", messageText(id).c_str());
  return false;
}

bool failFor(std::string& message, int id, const CReg& system) {
  message = formatted("%s : %s !\n", system.name.c_str(), messageText(id).c_str());
  return false;
}

bool failForOption(std::string& message, const char* option, int id) {
  message = formatted("-%s : %s !\n", option, messageText(id).c_str());
  return false;
}

// An EPSG code that names no single catalog system, or that -typcoor
// contradicts, is refused with the code named.
bool checkEpsgChoice(const CLorviCommandLine::EpsgChoice& choice, std::string& message) {
  if (choice.code == 0) return true;
  if (choice.systems == 0) {
    message = formatted("EPSG:%d : %s !\n", choice.code, messageText(msg::kEpsgUnknown).c_str());
  } else if (choice.systems > 1) {
    message = formatted("EPSG:%d : %s (%s) !\n", choice.code,
                        messageText(msg::kEpsgAmbiguous).c_str(), choice.candidates.c_str());
  } else if (choice.contradicted) {
    message = formatted("EPSG:%d : %s !\n", choice.code, messageText(msg::kEpsgContradicted).c_str());
  } else {
    return true;
  }
  return false;
}

// Side of a projected EPSG code: its coordinate type and projection.
void applyEpsgProjection(CLorviCommandLine::EpsgChoice& choice, CoordinateType& coordType,
                         int& projection) {
  if (choice.projection == 0) return;
  if (coordType == CoordinateType::kNone) coordType = CCoor::kProjected;
  if (coordType == CCoor::kProjected && projection == 0) projection = choice.projection;
  choice.contradicted = coordType != CCoor::kProjected || projection != choice.projection;
}

bool isTwoDimensional(const CReg& system) { return system.dimension == 2; }

// Whether the coordinate-type list of `system` allows `coordType`; the first
// list of the system counts.
bool allowsCoordinateType(const Catalog& catalog, const CReg& system, CoordinateType coordType) {
  const CodeList* list = findByCode(catalog.coordinateTypeLists, system.code);
  return list != nullptr && list->contains(numberOf(coordType));
}

// The layout of `format` when it is one of coordinate type `coordType`.
const FileLayout* layoutOfType(int format, CoordinateType coordType) {
  const FileLayout* layout = layoutOf(format);
  return layout != nullptr && layout->coordinateType == coordType ? layout : nullptr;
}

// One geographic or projected side: a layout of its type must hold no
// height with a 2-D system; any other layout is refused in file mode, and in
// point mode a 2-D system refuses a point given with its height.
bool checkSideLayout(int format, CoordinateType coordType, bool fileMode, bool pointHasHeight,
                     const CReg& system, std::string& message) {
  if (const FileLayout* layout = layoutOfType(format, coordType)) {
    if (isTwoDimensional(system) && layout->holdsHeights()) {
      return failFor(message, msg::kHeightsWith2dSystem, system);
    }
  } else if (fileMode) {
    return failFor(message, msg::kFormatDoesNotMatchType, system);
  } else if (isTwoDimensional(system) && pointHasHeight) {
    return failFor(message, msg::kHeightsWith2dSystem, system);
  }
  return true;
}

bool checkLayoutCode(const char* option, int code, int format, std::string& message) {
  if (code == CLorviCommandLine::kNoLayoutCode || format != 0) return true;
  message = formatted("-%s %d : %s !\n", option, code, messageText(msg::kLayoutCodeUnknown).c_str());
  return false;
}

// A packed angle as the user may have typed it, without trailing zeros.
std::string formattedPacked(double value) {
  std::string text = formatted("%.9f", value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// A point coordinate option and its name on the command line.
struct CoordinateOption {
  CLorviCommandLine::Option option;
  const char* name;
};

// The options of the coordinates that a point of `coordType` needs.
std::vector<CoordinateOption> neededCoordinates(CoordinateType coordType) {
  using Line = CLorviCommandLine;
  switch (coordType) {
    case CCoor::kCartesian: return {{Line::kX, "x"}, {Line::kY, "y"}, {Line::kZ, "z"}};
    case CCoor::kGeographic: return {{Line::kLon, "lon"}, {Line::kLat, "lat"}};
    case CCoor::kProjected: return {{Line::kE, "E"}, {Line::kN, "N"}};
    default: return {};
  }
}

}  // namespace

bool CLorviCommandLine::check(std::string& message, const Catalog& catalog) const {
  if ((mode != kPointMode && mode != kFileMode) ||
      (transfoType != kStandardTransformation && transfoType != kGridTransformation)) {
    return fail(message, msg::kModeOrTypeOutOfRange);
  }
  if (!checkEpsgChoice(epsg1, message) || !checkEpsgChoice(epsg2, message)) return false;
  const CReg* input = findByCode(catalog.geodeticSystems, sys1);
  if (input == nullptr) return fail(message, msg::kInputSystemUnknown);
  const CReg* output = findByCode(catalog.geodeticSystems, sys2);
  if (output == nullptr) return fail(message, msg::kOutputSystemUnknown);
  if (verticalSystem != 0 && findByCode(catalog.verticalSystems, verticalSystem) == nullptr) {
    return fail(message, msg::kVerticalSystemUnknown);
  }
  if (sys1 != sys2) {
    // A standard transformation applies the similarity of a "TSG" line; a
    // grid transformation places its points in the grid by a "TSG0" line.
    const TransformationKind needed = transfoType == kGridTransformation
                                          ? TransformationKind::kThreeParameters
                                          : TransformationKind::kSevenParameters;
    CTsg transformation;
    bool inverse = false;
    if (!transformation.findBetween(sys1, sys2, catalog.transformations,
                                    catalog.geodeticSystems, inverse, needed)) {
      const std::string& typeName = vocabulary::nameOf(
          installedMessages(), vocabulary::kTransformationTypeNameIds, transfoType);
      // The type name closes the sentence: no quote follows it.
      message = formatted("%s %s !\n", messageText(msg::kInputSystemUnknown).c_str(),
                          typeName.c_str());
      return false;
    }
  }
  if (!checkCoordinateTypes(*input, *output, message, catalog)) return false;
  if (!checkFormatsAndHeights(*input, *output, message, catalog)) return false;
  if (!checkPointCoordinates(message)) return false;
  if (!checkPointVertical(message)) return false;
  if (!checkPointAngles(message)) return false;
  // The other vertical value comes from a geoid grid of the vertical system:
  // without one it cannot be computed for any point.
  if (verticalSystem == 0) {
    const VerticalType toCompute = verticalValueToCompute();
    if (toCompute == VerticalType::kAltitude) return fail(message, msg::kAltitudeWithoutVertical);
    if (toCompute == VerticalType::kEllipsoidalHeight) {
      return fail(message, msg::kHeightWithoutVertical);
    }
  }
  if (mode != kPointMode && inputFile.empty()) return fail(message, msg::kInputFileMissing);
  if (mode != kPointMode && outputFile.empty()) return fail(message, msg::kOutputFileMissing);
  message = formatted("%s\n", messageText(msg::kParametersAccepted).c_str());
  return true;
}

bool CLorviCommandLine::checkCoordinateTypes(const CReg& input, const CReg& output,
                                             std::string& message,
                                             const Catalog& catalog) const {
  // A type left out is told as such (a number that names none was refused
  // where it was read).
  if (coordType1 == CoordinateType::kNone) {
    return failForOption(message, "typcoor1", msg::kCoordTypeMissing);
  }
  if (coordType2 == CoordinateType::kNone) {
    return failForOption(message, "typcoor2", msg::kCoordTypeMissing);
  }
  // So are the unit and meridian codes that follow a geographic type (a
  // unit number that names no unit was refused where it was read).
  if (coordType1 == CCoor::kGeographic && (!unit1 || meridian1 == 0)) {
    return failForOption(message, "typcoor1", msg::kGeographicCodesMissing);
  }
  if (coordType2 == CCoor::kGeographic && (!unit2 || meridian2 == 0)) {
    return failForOption(message, "typcoor2", msg::kGeographicCodesMissing);
  }
  if (coordType1 == CCoor::kProjected && projection1 == 0) {
    return failForOption(message, "typcoor1", msg::kProjectionCodeMissing);
  }
  if (coordType2 == CCoor::kProjected && projection2 == 0) {
    return failForOption(message, "typcoor2", msg::kProjectionCodeMissing);
  }
  const auto cartesianWith2d = [&](int id, const CReg& system) {
    message = formatted("%s(\"%s\")!\n", messageText(id).c_str(), system.name.c_str());
    return false;
  };
  if (coordType1 == CCoor::kCartesian && isTwoDimensional(input)) {
    return cartesianWith2d(msg::kCartesianWith2dInput, input);
  }
  if (coordType2 == CCoor::kCartesian && isTwoDimensional(output)) {
    return cartesianWith2d(msg::kCartesianWith2dOutput, output);
  }
  if (coordType1 == CCoor::kGeographic && findByCode(catalog.meridians, meridian1) == nullptr) {
    return failFor(message, msg::kMeridianUnknown, input);
  }
  if (coordType2 == CCoor::kGeographic && findByCode(catalog.meridians, meridian2) == nullptr) {
    return failFor(message, msg::kMeridianUnknown, output);
  }
  if (coordType1 == CCoor::kProjected && findByCode(catalog.projections, projection1) == nullptr) {
    return failFor(message, msg::kProjectionUnknown, input);
  }
  if (coordType2 == CCoor::kProjected && findByCode(catalog.projections, projection2) == nullptr) {
    return failFor(message, msg::kProjectionUnknown, output);
  }
  return true;
}

bool CLorviCommandLine::checkFormatsAndHeights(const CReg& input, const CReg& output,
                                               std::string& message,
                                               const Catalog& catalog) const {
  if (!allowsCoordinateType(catalog, input, coordType1)) {
    return fail(message, msg::kInputCoordTypeNotAllowed);
  }
  if (!allowsCoordinateType(catalog, output, coordType2)) {
    return fail(message, msg::kOutputCoordTypeNotAllowed);
  }
  const bool fileMode = mode != kPointMode;
  // A layout code outside the table of its coordinate type is named as such.
  if (fileMode && !checkLayoutCode("f1", layoutCode1, format1, message)) return false;
  if (fileMode && !checkLayoutCode("f2", layoutCode2, format2, message)) return false;
  if (coordType1 == CCoor::kCartesian && fileMode && !layoutOfType(format1, coordType1)) {
    return failFor(message, msg::kFormatDoesNotMatchType, input);
  }
  if (coordType2 == CCoor::kCartesian && fileMode && !layoutOfType(format2, coordType2)) {
    return failFor(message, msg::kFormatDoesNotMatchType, output);
  }
  // Only the input point of point mode carries a height of its own.
  const bool inputHeight = sourceVerticalType() == VerticalType::kEllipsoidalHeight;
  const bool outputHeight = false;
  if (coordType1 == CCoor::kGeographic &&
      !checkSideLayout(format1, coordType1, fileMode, inputHeight, input, message)) {
    return false;
  }
  if (coordType2 == CCoor::kGeographic &&
      !checkSideLayout(format2, coordType2, fileMode, outputHeight, output, message)) {
    return false;
  }
  if (coordType1 == CCoor::kProjected &&
      !checkSideLayout(format1, coordType1, fileMode, inputHeight, input, message)) {
    return false;
  }
  return coordType2 != CCoor::kProjected ||
         checkSideLayout(format2, coordType2, fileMode, outputHeight, output, message);
}

bool CLorviCommandLine::checkPointCoordinates(std::string& message) const {
  if (mode != kPointMode) return true;
  for (const CoordinateOption& needed : neededCoordinates(coordType1)) {
    if (isGiven(needed.option)) continue;
    message = formatted("-%s : %s !\n", needed.name, messageText(msg::kCoordinateMissing).c_str());
    return false;
  }
  return true;
}

// Point mode on a geographic or projected input: the vertical value comes
// from -he or -H (a cartesian point carries its own in its Z).
bool CLorviCommandLine::takesVerticalOption() const {
  return mode == kPointMode &&
         (coordType1 == CCoor::kGeographic || coordType1 == CCoor::kProjected);
}

bool CLorviCommandLine::checkPointVertical(std::string& message) const {
  if (!takesVerticalOption()) return true;
  const bool height = isGiven(kHe);
  const bool altitude = isGiven(kH);
  const auto refuse = [&](const char* option, int id) {
    message = formatted("%s : %s !\n", option, messageText(id).c_str());
    return false;
  };
  switch (verticalType) {
    case VerticalType::kNone:
      return height && altitude ? refuse("-he, -H", msg::kVerticalTwice) : true;
    case VerticalType::kEllipsoidalHeight:
      if (altitude) return refuse("-H", msg::kVerticalContradicted);
      return height ? true : refuse("-he", msg::kHeightMissing);
    case VerticalType::kAltitude:
      if (height) return refuse("-he", msg::kVerticalContradicted);
      return altitude ? true : refuse("-H", msg::kAltitudeMissing);
  }
  return true;
}

bool CLorviCommandLine::checkPointAngles(std::string& message) const {
  if (mode != kPointMode || coordType1 != CCoor::kGeographic) return true;
  for (const auto& [option, value] : {std::pair<const char*, double>{"lon", lon}, {"lat", lat}}) {
    if (isSexagesimalValue(value, unit1.value_or(unit::kDegrees))) continue;
    message = formatted("-%s %s : %s !\n", option, formattedPacked(value).c_str(),
                        messageText(msg::kSexagesimalOutOfRange).c_str());
    return false;
  }
  return true;
}

const char* CLorviCommandLine::verticalGivenWithoutType() const {
  if (!takesVerticalOption() || verticalType != VerticalType::kNone) return nullptr;
  if (isGiven(kHe)) return "he";
  if (isGiven(kH)) return "H";
  return nullptr;
}

VerticalType CLorviCommandLine::sourceVerticalType() const {
  const char* given = verticalGivenWithoutType();
  if (given == nullptr) return verticalType;
  return isGiven(kHe) ? VerticalType::kEllipsoidalHeight : VerticalType::kAltitude;
}

VerticalType CLorviCommandLine::verticalValueToCompute() const {
  if (verticalType == VerticalType::kNone) return VerticalType::kNone;
  const bool heightGiven = verticalType == VerticalType::kEllipsoidalHeight;
  const VerticalType other =
      heightGiven ? VerticalType::kAltitude : VerticalType::kEllipsoidalHeight;
  // A cartesian point is placed by its ellipsoidal height.
  if (coordType2 == CCoor::kCartesian) return heightGiven ? VerticalType::kNone : other;
  // Point mode prints both vertical values when a vertical system is given,
  // the one given otherwise.
  if (mode == kPointMode) return verticalSystem != 0 ? other : VerticalType::kNone;
  const FileLayout* layout = layoutOf(format2);
  if (layout == nullptr) return VerticalType::kNone;
  const VerticalType written = layout->verticalType();
  return written == verticalType ? VerticalType::kNone : written;
}

void CLorviCommandLine::applyEpsgProjections() {
  applyEpsgProjection(epsg1, coordType1, projection1);
  applyEpsgProjection(epsg2, coordType2, projection2);
}

void CLorviCommandLine::deriveVerticalType() {
  if (mode == kPointMode) {
    if (x != 0.0 || y != 0.0 || z != 0.0) verticalType = VerticalType::kEllipsoidalHeight;
  } else if (mode == kFileMode) {
    // In file mode the input layout says which vertical value its lines carry.
    if (const FileLayout* layout = layoutOf(format1)) verticalType = layout->verticalType();
  }
}

}  // namespace lorvi
