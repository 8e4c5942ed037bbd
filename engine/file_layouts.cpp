#include "engine/file_layouts.h"

#include <algorithm>
#include <iterator>

#include "engine/number_text.h"
#include "geodesy/angle_units.h"
#include "text/formatted.h"
#include "text/message_ids.h"
#include "text/vocabulary.h"

namespace lorvi {

namespace {

constexpr CoordinateType kCartesian = CoordinateType::kCartesian;
constexpr CoordinateType kGeographic = CoordinateType::kGeographic;
constexpr CoordinateType kProjected = CoordinateType::kProjected;

// By format code. A layout's name is its message (2016-2029), which
// -f1/-f2 codes are read through; the column headers are the fixed first
// lines of the files, in their text and their CSV form.
constexpr FileLayout kLayouts[] = {
    {6, kCartesian, 1, 2016, true, false, false, "Nom X Y Z",
     "*          Nom            X            Y           Z",
     "Nom;X;Y;Z"},
    {7, kCartesian, 2, 2017, false, false, false, "X Y Z",
     "*     X            Y           Z",
     "X;Y;Z"},
    {8, kGeographic, 1, 2022, true, false, true, "Nom Longitude Latitude Altitude",
     "*          Nom         Longitude   Latitude    Altitude",
     "Nom;Longitude;Latitude;Altitude"},
    {9, kGeographic, 5, 2026, true, true, true, "Nom Latitude Longitude Altitude",
     "*          Nom         Latitude    Longitude   Altitude",
     "Nom;Latitude;Longitude;Altitude"},
    {10, kGeographic, 2, 2023, true, false, false, "Nom Longitude Latitude Hauteur",
     "*          Nom         Longitude    Latitude    Hauteur",
     "Nom;Longitude;Latitude;Hauteur"},
    {11, kGeographic, 6, 2027, true, true, false, "Nom Latitude Longitude Hauteur",
     "*          Nom         Latitude     Longitude   Hauteur",
     "Nom;Latitude;Longitude;Hauteur"},
    {12, kGeographic, 3, 2024, false, false, true, "Longitude Latitude Altitude",
     "*  Longitude    Latitude    Altitude",
     "Longitude;Latitude;Altitude"},
    {13, kGeographic, 7, 2028, false, true, true, "Latitude Longitude Altitude",
     "*  Latitude     Longitude   Altitude",
     "Latitude;Longitude;Altitude"},
    {14, kGeographic, 4, 2025, false, false, false, "Longitude Latitude Hauteur",
     "*  Longitude     Latitude    Hauteur",
     "Longitude;Latitude;Hauteur"},
    {15, kGeographic, 8, 2029, false, true, false, "Latitude Longitude Hauteur",
     "*  Latitude      Longitude   Hauteur",
     "Latitude;Longitude;Hauteur"},
    {16, kProjected, 1, 2018, true, false, true, "Nom E N Altitude",
     "*          Nom              E              N             Alt",
     "Nom;E;N;Altitude"},
    {17, kProjected, 2, 2019, true, false, false, "Nom E N Hauteur",
     "*          Nom              E              N             Hauteur",
     "Nom;E;N;Hauteur"},
    {18, kProjected, 3, 2020, false, false, true, "E N Altitude",
     "*          E              N             Alt",
     "E;N;Altitude"},
    {19, kProjected, 4, 2021, false, false, false, "E N Hauteur",
     "*          E              N             Hauteur",
     "E;N;Hauteur"},
};
static_assert(std::size(kLayouts) == layout::kLastFormat - layout::kFirstFormat + 1);

constexpr bool rowsInFormatOrder() {
  for (size_t k = 0; k < std::size(kLayouts); ++k) {
    if (kLayouts[k].formatCode != layout::kFirstFormat + static_cast<int>(k)) return false;
  }
  return true;
}
static_assert(rowsInFormatOrder(), "the row of a format code is found by its index");

constexpr const char* kPrecisionColumnTitles = "\t\tpréc. plani\t\tpréc alti";
constexpr const char* kConvergenceTitles = "     Conv(%s)  Alt Lin(mm/km)";
// The last column of a CSV file: a point's warning or error.
constexpr const char* kCsvMessageTitle = "Message";

}  // namespace

VerticalType FileLayout::verticalType() const {
  return thirdIsAltitude ? VerticalType::kAltitude : VerticalType::kEllipsoidalHeight;
}

bool FileLayout::holdsHeights() const {
  return coordinateType != CCoor::kCartesian && !thirdIsAltitude;
}

const FileLayout* layoutOf(int formatCode) {
  if (formatCode < layout::kFirstFormat || formatCode > layout::kLastFormat) return nullptr;
  return &kLayouts[formatCode - layout::kFirstFormat];
}

const FileLayout* layoutOfCode(CoordinateType coordinateType, int code) {
  for (const FileLayout& fileLayout : kLayouts) {
    if (fileLayout.coordinateType == coordinateType && fileLayout.codeInType == code) {
      return &fileLayout;
    }
  }
  return nullptr;
}

const FileLayout* layoutNamed(const MessageTable& messages, std::string_view text) {
  const FileLayout* named = nullptr;
  for (const FileLayout& fileLayout : kLayouts) {
    if (messages.text(fileLayout.messageId) != text) continue;
    // Resources that give two layouts one name name neither: a code is never
    // read as another layout than its own.
    if (named != nullptr) return nullptr;
    named = &fileLayout;
  }
  return named;
}

std::vector<const FileLayout*> layoutsOfType(CoordinateType coordinateType) {
  std::vector<const FileLayout*> layouts;
  for (const FileLayout& fileLayout : kLayouts) {
    if (fileLayout.coordinateType == coordinateType) layouts.push_back(&fileLayout);
  }
  std::sort(layouts.begin(), layouts.end(), [](const FileLayout* a, const FileLayout* b) {
    return a->codeInType < b->codeInType;
  });
  return layouts;
}

std::string columnHeader(const MessageTable& messages, int formatCode, const CCoor& point,
                         bool withConvergence) {
  const FileLayout* fileLayout = layoutOf(formatCode);
  if (fileLayout == nullptr) return std::string();
  std::string header = fileLayout->columnHeader;
  if (fileLayout->coordinateType == CCoor::kProjected && withConvergence) {
    const std::string& unitName = angleUnitName(messages, point.convergenceUnit);
    header += formatted(kConvergenceTitles, unitName.c_str());
  }
  return header += kPrecisionColumnTitles;
}

std::string csvHeader(int formatCode) {
  const FileLayout* fileLayout = layoutOf(formatCode);
  if (fileLayout == nullptr) return std::string();
  return std::string(fileLayout->csvColumns) + ";" + kCsvMessageTitle;
}

const std::vector<AngleUnitFormat>& angleUnits() {
  // The names are messages 2390 to 2398, in this order.
  constexpr int kName = msg::kAngleUnitNameFirst;
  static const std::vector<AngleUnitFormat> units = {
      {unit::kRadians, kName, "radians", 10},                       // "Radians"
      {unit::kDegrees, kName + 1, "degrés décimaux", 8},            // "Degrés décimaux"
      {unit::kGrads, kName + 2, "grades", 8},                       // "Grades"
      {unit::kHours, kName + 3, "heures décimales", 10},            // "Heures décimales"
      {unit::kArcSeconds, kName + 4, "secondes de degré", 5},       // "Secondes de degré"
      {unit::kTimeSeconds, kName + 5, "secondes d'heure", 6},       // "Secondes d'heure"
      {unit::kPackedDms, kName + 6, "degrés, minutes, secondes", 9},  // "Degrés Minutes Secondes"
      {unit::kPackedHms, kName + 7, "heures, minutes, secondes", 10},  // "Heures Minutes Secondes"
      {unit::kPackedDm, kName + 8, "degrés, minutes décimales", 9},  // "Degrés Minutes décimales"
  };
  static_assert(kName + 8 == msg::kAngleUnitNameLast);
  return units;
}

const AngleUnitFormat* angleUnitOf(AngleUnit code) {
  for (const AngleUnitFormat& unitFormat : angleUnits()) {
    if (unitFormat.code == code) return &unitFormat;
  }
  return nullptr;
}

const std::string& angleUnitName(const MessageTable& messages, AngleUnit code) {
  const AngleUnitFormat* unitFormat = angleUnitOf(code);
  return vocabulary::nameText(messages, unitFormat != nullptr ? unitFormat->nameId : 0);
}

int angleDecimals(AngleUnit unit) {
  const AngleUnitFormat* unitFormat = angleUnitOf(unit);
  return unitFormat != nullptr ? unitFormat->decimals : angleUnitOf(unit::kDegrees)->decimals;
}

void formatAngles(const CCoor& point, std::string& longitudeText, std::string& latitudeText) {
  const int decimals = angleDecimals(point.unit);
  longitudeText.clear();
  latitudeText.clear();
  appendFixed(longitudeText, point.longitude, kAngleWidth, decimals);
  appendFixed(latitudeText, point.latitude, kAngleWidth, decimals);
}

}  // namespace lorvi
