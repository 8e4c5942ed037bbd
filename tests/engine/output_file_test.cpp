#include "engine/output_file.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/engine/fixture_resources.h"
#include "tests/support/program_dir.h"

namespace lorvi {
namespace {

// A small catalog of records for the report header.
struct HeaderRecords {
  CElg grs80;
  CLgo greenwich;
  CReg wgs84Guadeloupe;
  CReg rgaf09;
  CPrc utm20;
  CRea krl;
  HeaderRecords() {
    grs80.name = "GRS 1980";
    greenwich.name = "Greenwich";
    greenwich.code = 1;
    wgs84Guadeloupe.code = 643;
    wgs84Guadeloupe.name = "Guadeloupe : WGS84";
    wgs84Guadeloupe.ellipsoid = &grs80;
    wgs84Guadeloupe.meridian = &greenwich;
    rgaf09 = wgs84Guadeloupe;
    rgaf09.code = 915;
    rgaf09.name = "Antilles : RGAF09";
    utm20.code = 920;
    utm20.name = "UTM Nord fuseau 20 (GRS80)";
    krl.code = 6;
    krl.name = "KRL 1988 Grande-Terre Basse-Terre";
  }
};

// A converted point with a value in every member that a line can show.
CCoor resultPoint() {
  CCoor point;
  point.pointName = "A1";
  point.x = 4000000.1234;
  point.y = -6000000.5;
  point.z = 1700000.25;
  point.unit = AngleUnit::kDegrees;
  point.longitude = -61.5;
  point.latitude = 16.25;
  point.height = 12.3456;
  point.altitude = 45.6;
  point.easting = 657349.3;
  point.northing = 1798516.672;
  point.convergence = 0.123456789;
  point.convergenceUnit = AngleUnit::kDegrees;
  point.linearAlteration = -123.44;
  point.transfoPrecision = 2;
  point.geoidPrecision = -999;
  return point;
}

const std::string kName = std::string(18, ' ') + "A1";
const std::string kCartesian = "  4000000.123 -6000000.500 1700000.250";
const std::string kLonLat = "  -61.50000000   16.25000000";
const std::string kLatLon = "   16.25000000  -61.50000000";
const std::string kAltitude = "   45.600";
const std::string kHeight = "   12.346";
const std::string kPlane = "     657349.300    1798516.672";
const std::string kConvergence = "       0.123457     -123.4";
const std::string kOutputPrecisions = " \t\t de 5 \xE0 10cm \t\t HORS GRILLE DE GEOIDE";

// The value line written for `formatCode`, from a fresh file.
std::string valueLine(int formatCode, bool verbose, bool withConvergence = true) {
  test::TempDir dir;
  std::string path = (dir.path() / "out.txt").string();
  {
    Out_Fic file(path);
    file.formatCode = formatCode;
    file.verboseReport = verbose;
    file.lineCount = 1;  // past the report header
    CCoor point = resultPoint();
    file.writeResult(point, point, 1, PointOutcome::kOk, withConvergence);
    EXPECT_EQ(file.lineCount, 2);
  }
  return test::readFile(path);
}

TEST(OutFicValueLine, EveryLayoutWritesItsColumns) {
  struct Case {
    int formatCode;
    std::string plain;  // without -v; a verbose line adds the precisions
    std::string verboseExtra;
  };
  const std::vector<Case> cases = {
      {6, kName + kCartesian, ""},
      {7, kCartesian, ""},
      {8, kName + kLonLat + kAltitude, ""},
      {9, kName + kLatLon + kAltitude, ""},
      {10, kName + kLonLat + kHeight, ""},
      {11, kName + kLatLon + kHeight, ""},
      {12, kLonLat + kAltitude, ""},
      {13, kLatLon + kAltitude, ""},
      {14, kLonLat + kHeight, ""},
      {15, kLatLon + kHeight, ""},
      // Altitude layouts show the convergence only in verbose runs.
      {16, kName + kPlane + "     45.600", kConvergence},
      {17, kName + kPlane + "     12.346" + kConvergence, ""},
      {18, kPlane + "     45.600", kConvergence},
      {19, kPlane + "     12.346" + kConvergence, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("format " + std::to_string(c.formatCode));
    EXPECT_EQ(valueLine(c.formatCode, false), c.plain + "\n");
    EXPECT_EQ(valueLine(c.formatCode, true), c.plain + c.verboseExtra + kOutputPrecisions + "\n");
  }
}

TEST(OutFicValueLine, ReferenceLineOfCode16) {
  test::TempDir dir;
  std::string path = (dir.path() / "out.txt").string();
  {
    Out_Fic file(path);
    file.formatCode = 16;
    CCoor point;
    point.pointName = "A1";
    point.easting = 657349.3;
    point.northing = 1798516.672;
    point.altitude = 15.082;
    file.writeResult(point, point, 1, PointOutcome::kOk, true);
  }
  std::string line = test::readFile(path);
  EXPECT_EQ(line, std::string(18, ' ') + "A1" + "     657349.300    1798516.672     15.082\n");
  EXPECT_EQ(line.size(), 62u);  // 61 characters and the newline
}

TEST(OutFicValueLine, WithoutConvergenceAndWithLongNamesAndHugeValues) {
  EXPECT_EQ(valueLine(19, true, false), kPlane + "     12.346" + kOutputPrecisions + "\n");
  test::TempDir dir;
  std::string path = (dir.path() / "out.txt").string();
  {
    Out_Fic file(path);
    file.formatCode = 6;
    CCoor point = resultPoint();
    point.pointName = std::string(30, 'L');
    point.x = 1e300;
    file.writeResult(point, point, 1, PointOutcome::kOk, true);
  }
  std::string line = test::readFile(path);
  EXPECT_EQ(line.substr(0, 31), std::string(30, 'L') + " ");
  EXPECT_EQ(line.size(), 30 + 1 + 305 + std::string(" -6000000.500 1700000.250\n").size());
}

class OutFicReport : public ::testing::Test {
 protected:
  void SetUp() override { test::useEngineFixtureResources(); }

  CCoor sourcePoint() const {
    CCoor source = resultPoint();
    source.type = CCoor::kProjected;
    source.sys.system = &records.wgs84Guadeloupe;
    source.sys.projection = &records.utm20;
    return source;
  }
  CCoor geographicResult() const {
    CCoor result = resultPoint();
    result.type = CCoor::kGeographic;
    result.sys.system = &records.rgaf09;
    result.sys.vertical = &records.krl;
    return result;
  }

  HeaderRecords records;
};

// Replaces every date line by "<date>".
std::string withoutDates(const std::string& text) {
  static const std::regex date(
      "(Dimanche|Lundi|Mardi|Mercredi|Jeudi|Vendredi|Samedi) "
      "[0-9]{1,2}/[0-9]{1,2}/[0-9]{4} -- [0-9]{1,2}:[0-9]{2}:[0-9]{2}");
  return std::regex_replace(text, date, "<date>");
}

const std::string kReportHeader =
    "*<date>\n"
    "* Transformation grille effectu\xE9""e\n"
    "* Syst\xE8me g\xE9od\xE9sique : Guadeloupe : WGS84\n"
    "* Type de coordonn\xE9""es : Planes\n"
    "* Ellipso\xEF""de : GRS 1980\n"
    "* Projection : UTM Nord fuseau 20 (GRS80)\n"
    "\n"
    "* Syst\xE8me g\xE9od\xE9sique : Antilles : RGAF09\n"
    "* Type de coordonn\xE9""es : G\xE9ographiques\n"
    "* Ellipso\xEF""de : GRS 1980\n"
    "* M\xE9ridien : Greenwich\n"
    "* Unit\xE9 : Degr\xE9s d\xE9""cimaux\n"
    "\n"
    "* Syst\xE8me vertical : KRL 1988 Grande-Terre Basse-Terre\n"
    "\n";

TEST_F(OutFicReport, HeaderDescribesBothSystems) {
  Out_Fic file;
  EXPECT_EQ(withoutDates(file.reportHeader(sourcePoint(), geographicResult(), 2)), kReportHeader);
  // Cartesian sides name only their system; no vertical system, no name.
  CCoor cartesian = geographicResult();
  cartesian.type = CCoor::kCartesian;
  cartesian.sys.vertical = nullptr;
  EXPECT_EQ(withoutDates(file.reportHeader(cartesian, cartesian, 1)),
            "*<date>\n"
            "* Transformation standard effectu\xE9""e\n"
            "* Syst\xE8me g\xE9od\xE9sique : Antilles : RGAF09\n"
            "* Type de coordonn\xE9""es : Cart\xE9siennes\n"
            "\n"
            "* Syst\xE8me g\xE9od\xE9sique : Antilles : RGAF09\n"
            "* Type de coordonn\xE9""es : Cart\xE9siennes\n"
            "\n"
            "* Syst\xE8me vertical : \n"
            "\n");
}

// Each outcome takes its line: an error line alone for a point not
// converted, a warning line before the values of a point outside a zone or
// without its geoid; the texts are those of the resources.
TEST_F(OutFicReport, VerboseRunWritesHeadersWarningsErrorsAndEnd) {
  test::TempDir dir;
  std::string path = (dir.path() / "out.txt").string();
  const std::string outside =
      "Vous \xEAtes hors de la zone d'application du syst\xE8me d'arriv\xE9""e";
  const std::string noGeoid = "Hors de toute grille de g\xE9o\xEF""de : altitude non calcul\xE9""e";
  {
    Out_Fic file(path);
    file.formatCode = 12;
    file.verboseReport = true;
    CCoor result = geographicResult();
    file.writeResult(sourcePoint(), result, 2, PointOutcome::kBadPoint, true);
    file.writeResult(sourcePoint(), result, 2, PointOutcome::kOk, true);
    file.writeResult(sourcePoint(), result, 2, PointOutcome::kOutputOutsideSystemZone, true);
    file.writeResult(sourcePoint(), result, 2, PointOutcome::kNoTransformation, true);
    file.writeResult(sourcePoint(), result, 2, PointOutcome::kInputOutsideSystemZone, true, true);
    file.writeEnd();
  }
  const std::string value = kLonLat + kAltitude + kOutputPrecisions + "\n";
  const std::string warningLine = "* ATTENTION!!! ligne suivante : ";
  EXPECT_EQ(withoutDates(test::readFile(path)),
            kReportHeader + "\n\n" + "*  Longitude    Latitude    Altitude\t\tpr\xE9""c. plani\t\tpr\xE9""c alti\n" +
                "* ERREUR!!! Sur cette ligne du fichier d'entr\xE9""e : mauvais format de point\n" +
                value + warningLine + outside + "\n" + value +
                "* ERREUR!!! Sur cette ligne du fichier d'entr\xE9""e : "
                "Pas de transformation entre les syst\xE8mes\n" +
                warningLine +
                "Vous \xEAtes hors de la zone d'application du syst\xE8me de d\xE9part\n" +
                warningLine + noGeoid + "\n" + value + "* Fin <date>\n");
}

// Every outcome of a point that was not converted takes an error line, and
// only those: a warning never hides values, an error never shows any.
TEST(PointOutcomes, ErrorLinesAreThoseOfPointsNotConverted) {
  using O = PointOutcome;
  for (O warning : {O::kOk, O::kInputOutsideProjectionZone, O::kInputOutsideSystemZone,
                    O::kOutputOutsideProjectionZone, O::kOutputOutsideSystemZone}) {
    EXPECT_FALSE(writesErrorLine(warning)) << static_cast<int>(warning);
  }
  for (O failure : {O::kBadPoint, O::kUnknownLayout, O::kHeightMissing, O::kAltitudeMissing,
                    O::kBadSexagesimal, O::kOutsideProjectionDomain, O::kNoTransformation,
                    O::kNoShiftGrid, O::kNoGeoidGrid, O::kNoScale}) {
    EXPECT_TRUE(writesErrorLine(failure)) << static_cast<int>(failure);
    // Each is told to the user in words of the resources.
    EXPECT_NE(messageOf(failure), 0) << static_cast<int>(failure);
  }
}

TEST_F(OutFicReport, PlainRunWritesValueLinesOnly) {
  test::TempDir dir;
  std::string path = (dir.path() / "out.txt").string();
  {
    Out_Fic file(path);
    file.formatCode = 7;
    CCoor result = geographicResult();
    file.writeResult(sourcePoint(), result, 1, PointOutcome::kUnknownLayout, true);
    file.writeResult(sourcePoint(), result, 1, PointOutcome::kOk, true);
    EXPECT_EQ(file.lineCount, 2);
  }
  EXPECT_EQ(test::readFile(path),
            "* ERREUR!!! Sur cette ligne du fichier d'entr\xE9""e : type de fichier inconnu\n" +
                kCartesian + "\n");
}

TEST_F(OutFicReport, ColumnHeaderOfProjectedLayoutsNamesTheConvergenceUnit) {
  CCoor point = resultPoint();
  point.convergenceUnit = AngleUnit::kGrads;
  test::TempDir dir;
  std::string path = (dir.path() / "out.txt").string();
  {
    Out_Fic file(path);
    file.formatCode = 16;
    file.verboseReport = true;
    file.writeResult(sourcePoint(), point, 1, PointOutcome::kOk, true);
  }
  std::string text = withoutDates(test::readFile(path));
  const std::string header =
      "*          Nom              E              N             Alt"
      "     Conv(Grades)  Alt Lin(mm/km)\t\tpr\xE9""c. plani\t\tpr\xE9""c alti\n";
  EXPECT_NE(text.find("\n\n\n" + header + kName + kPlane), std::string::npos) << text;
}

}  // namespace
}  // namespace lorvi
