#include "engine/point_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lorvi {
namespace {

CCoor resultOfType(CoordinateType type) {
  CCoor point;
  point.type = type;
  point.x = 2828739.1234;
  point.y = -5110386.5;
  point.z = 1789613.25;
  point.longitude = -61.527536712;
  point.latitude = 16.262305114;
  point.height = 15.0821;
  point.altitude = -27.3104;
  point.easting = 693524.8504;
  point.northing = 1797403.5859;
  return point;
}

TEST(PointPrinter, ResultTextFollowsTypeAndVerticalChoice) {
  struct Case {
    int type;
    VerticalType verticalType;
    int verticalSystem;
    std::string plain, verbose;
  };
  constexpr VerticalType no = VerticalType::kNone;
  constexpr VerticalType he = VerticalType::kEllipsoidalHeight;
  constexpr VerticalType alt = VerticalType::kAltitude;
  const std::vector<Case> cases = {
      {1, no, 0, "2828739.123 -5110386.500 1789613.250\n",
       "X=2828739.123 Y=-5110386.500 Z=1789613.250\n"},
      {1, alt, 6, "2828739.123 -5110386.500 1789613.250\n",
       "X=2828739.123 Y=-5110386.500 Z=1789613.250\n"},
      {2, no, 6, "-61.52753671 16.26230511\n", "Lon=-61.52753671 Lat=16.26230511\n"},
      {2, he, 0, "-61.52753671 16.26230511 15.082\n",
       "Lon=-61.52753671 Lat=16.26230511 he=15.082\n"},
      {2, alt, 0, "-61.52753671 16.26230511 -27.310\n",
       "Lon=-61.52753671 Lat=16.26230511 alt=-27.310\n"},
      {2, he, 6, "-61.52753671 16.26230511 15.082 -27.310\n",
       "Lon=-61.52753671 Lat=16.26230511 he=15.082 alt=-27.310\n"},
      {2, alt, 6, "-61.52753671 16.26230511 15.082 -27.310\n",
       "Lon=-61.52753671 Lat=16.26230511 he=15.082 alt=-27.310\n"},
      {3, no, 6, "693524.850 1797403.586\n", "E=693524.850 N=1797403.586\n"},
      {3, he, 0, "693524.850 1797403.586 15.082\n", "E=693524.850 N=1797403.586 he=15.082\n"},
      {3, alt, 0, "693524.850 1797403.586 -27.310\n", "E=693524.850 N=1797403.586 alt=-27.310\n"},
      {3, he, 6, "693524.850 1797403.586 15.082 -27.310\n",
       "E=693524.850 N=1797403.586 he=15.082 alt=-27.310\n"},
      {3, alt, 6, "693524.850 1797403.586 15.082 -27.310\n",
       "E=693524.850 N=1797403.586 he=15.082 alt=-27.310\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " vertical " +
                 std::to_string(numberOf(c.verticalType)) + " system " +
                 std::to_string(c.verticalSystem));
    CCoor point = resultOfType(*coordinateTypeNamed(c.type));
    EXPECT_EQ(pointResultText(point, c.verticalType, c.verticalSystem, false), c.plain);
    EXPECT_EQ(pointResultText(point, c.verticalType, c.verticalSystem, true), c.verbose);
  }
}

struct Printed {
  std::string out;
  std::string err;
};

Printed printed(bool verbose, const std::vector<std::string>& warnings) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  printPointResult(resultOfType(CCoor::kProjected), VerticalType::kEllipsoidalHeight, 6, verbose,
                   warnings, "ATTENTION !!!");
  std::fflush(stdout);
  std::fflush(stderr);
  Printed p;
  p.err = testing::internal::GetCapturedStderr();
  p.out = testing::internal::GetCapturedStdout();
  return p;
}

// The result goes to standard output, its warnings to standard error, with
// or without -v: a point that is not quite right always says so.
TEST(PointPrinter, WarningsGoToStandardErrorInEveryMode) {
  const std::string zone = "Vous \xEAtes hors de la zone d'application du syst\xE8me";
  const std::string geoid = "Aucune grille de g\xE9o\xEF""de";
  struct Case {
    bool verbose;
    std::vector<std::string> warnings;
    std::string out;
    std::string err;
  } const cases[] = {
      {false, {}, "693524.850 1797403.586 15.082 -27.310\n", ""},
      {true, {}, "\n\nE=693524.850 N=1797403.586 he=15.082 alt=-27.310\n", ""},
      {false, {zone}, "693524.850 1797403.586 15.082 -27.310\n",
       "ATTENTION !!! Vous etes hors de la zone d'application du systeme\n"},
      {true, {zone, geoid}, "\n\nE=693524.850 N=1797403.586 he=15.082 alt=-27.310\n",
       "ATTENTION !!! Vous etes hors de la zone d'application du systeme\n"
       "ATTENTION !!! Aucune grille de geoide\n"},
  };
  for (const Case& c : cases) {
    const Printed p = printed(c.verbose, c.warnings);
    EXPECT_EQ(p.out, c.out);
    EXPECT_EQ(p.err, c.err);
  }
}

}  // namespace
}  // namespace lorvi
