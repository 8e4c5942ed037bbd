#include "engine/file_layouts.h"

#include "engine/number_text.h"
#include "geodesy/angle_units.h"
#include "text/formatted.h"
#include "text/vocabulary.h"

namespace lorvi {

namespace {

constexpr FileLayout kLayouts[] = {
    // 6 "Nom X Y Z", 7 "X Y Z"
    {CCoor::kCartesian, true, false, false, "*          Nom            X            Y           Z"},
    {CCoor::kCartesian, false, false, false, "*     X            Y           Z"},
    // 8-11: named geographic layouts
    {CCoor::kGeographic, true, false, true,
     "*          Nom         Longitude   Latitude    Altitude"},
    {CCoor::kGeographic, true, true, true,
     "*          Nom         Latitude    Longitude   Altitude"},
    {CCoor::kGeographic, true, false, false,
     "*          Nom         Longitude    Latitude    Hauteur"},
    {CCoor::kGeographic, true, true, false,
     "*          Nom         Latitude     Longitude   Hauteur"},
    // 12-15: geographic layouts without name
    {CCoor::kGeographic, false, false, true, "*  Longitude    Latitude    Altitude"},
    {CCoor::kGeographic, false, true, true, "*  Latitude     Longitude   Altitude"},
    {CCoor::kGeographic, false, false, false, "*  Longitude     Latitude    Hauteur"},
    {CCoor::kGeographic, false, true, false, "*  Latitude      Longitude   Hauteur"},
    // 16-19: projected layouts
    {CCoor::kProjected, true, false, true,
     "*          Nom              E              N             Alt"},
    {CCoor::kProjected, true, false, false,
     "*          Nom              E              N             Hauteur"},
    {CCoor::kProjected, false, false, true, "*          E              N             Alt"},
    {CCoor::kProjected, false, false, false, "*          E              N             Hauteur"},
};

constexpr const char* kPrecisionColumnTitles = "\t\tpréc. plani\t\tpréc alti";
constexpr const char* kConvergenceTitles = "     Conv(%s)  Alt Lin(mm/km)";

struct PrecisionClass {
  int code;
  const char* text;
};

constexpr PrecisionClass kPrecisionClasses[] = {
    {0, "aucune information"}, {1, "de 1 à 5cm"},
    {2, "de 5 à 10cm"},        {3, "de 10 à 20cm"},
    {4, "de 20à 50cm"},        {5, "de 1 à 2m"},
    {6, "de 2 à 5m"},          {10, "inférieure à 1m"},
    {11, "de 1 à 5 cm"},       {99, "supérieure à 1m"},
    {88888888, "< 1 cm"},      {kOutsideGeoidGrids, "HORS GRILLE DE GEOIDE"},
};

}  // namespace

const FileLayout* layoutOf(int formatCode) {
  if (formatCode < layout::kFirstFormat || formatCode > layout::kLastFormat) return nullptr;
  return &kLayouts[formatCode - layout::kFirstFormat];
}

std::string columnHeader(int formatCode, const CCoor& point, bool withConvergence) {
  const FileLayout* fileLayout = layoutOf(formatCode);
  if (fileLayout == nullptr) return std::string();
  std::string header = fileLayout->columnHeader;
  if (fileLayout->coordinateType == CCoor::kProjected && withConvergence) {
    std::string unitName(vocabulary::textOf(vocabulary::kAngleUnitNames, point.convergenceUnit));
    header += formatted(kConvergenceTitles, unitName.c_str());
  }
  return header += kPrecisionColumnTitles;
}

const char* precisionText(int code) {
  for (const PrecisionClass& precision : kPrecisionClasses) {
    if (precision.code == code) return precision.text;
  }
  return "";
}

int angleDecimals(int unit) {
  switch (unit) {
    case unit::kRadians:
    case unit::kHours:
    case unit::kPackedHms:
      return 10;
    case unit::kArcSeconds:
      return 5;
    case unit::kTimeSeconds:
      return 6;
    case unit::kPackedDms:
    case unit::kPackedDm:
      return 9;
    default:  // decimal degrees, grads
      return 8;
  }
}

void formatAngles(const CCoor& point, std::string& longitudeText, std::string& latitudeText) {
  const int decimals = angleDecimals(point.unit);
  longitudeText.clear();
  latitudeText.clear();
  appendFixed(longitudeText, point.longitude, kAngleWidth, decimals);
  appendFixed(latitudeText, point.latitude, kAngleWidth, decimals);
}

}  // namespace lorvi
