#include "engine/point_printer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lorvi {
namespace {

CCoor resultOfType(int type) {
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
    int type, verticalType, verticalSystem;
    std::string plain, verbose;
  };
  const std::vector<Case> cases = {
      {1, 0, 0, "2828739.123 -5110386.500 1789613.250", "X=2828739.123 Y=-5110386.500 Z=1789613.250\n"},
      {1, 2, 6, "2828739.123 -5110386.500 1789613.250", "X=2828739.123 Y=-5110386.500 Z=1789613.250\n"},
      {2, 0, 6, "-61.52753671 16.26230511", "Lon=-61.52753671 Lat=16.26230511\n"},
      {2, 1, 0, "-61.52753671 16.26230511 15.082", "Lon=-61.52753671 Lat=16.26230511 he=15.082\n"},
      {2, 2, 0, "-61.52753671 16.26230511 -27.310", "Lon=-61.52753671 Lat=16.26230511 alt=-27.310\n"},
      {2, 1, 6, "-61.52753671 16.26230511 15.082 -27.310",
       "Lon=-61.52753671 Lat=16.26230511 he=15.082 alt=-27.310\n"},
      {2, 2, 6, "-61.52753671 16.26230511 15.082 -27.310",
       "Lon=-61.52753671 Lat=16.26230511 he=15.082 alt=-27.310\n"},
      {3, 0, 6, "693524.850 1797403.586", "E=693524.850 N=1797403.586\n"},
      {3, 1, 0, "693524.850 1797403.586 15.082", "E=693524.850 N=1797403.586 he=15.082\n"},
      {3, 2, 0, "693524.850 1797403.586 -27.310", "E=693524.850 N=1797403.586 alt=-27.310\n"},
      {3, 1, 6, "693524.850 1797403.586 15.082 -27.310",
       "E=693524.850 N=1797403.586 he=15.082 alt=-27.310\n"},
      {3, 2, 6, "693524.850 1797403.586 15.082 -27.310",
       "E=693524.850 N=1797403.586 he=15.082 alt=-27.310\n"},
      // An unknown vertical type prints the plane coordinates alone.
      {3, 3, 6, "693524.850 1797403.586", "E=693524.850 N=1797403.586\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " vertical " + std::to_string(c.verticalType) +
                 " system " + std::to_string(c.verticalSystem));
    CCoor point = resultOfType(c.type);
    EXPECT_EQ(pointResultText(point, c.verticalType, c.verticalSystem, false), c.plain);
    EXPECT_EQ(pointResultText(point, c.verticalType, c.verticalSystem, true), c.verbose);
  }
}

std::string printed(bool verbose, const std::string& status) {
  testing::internal::CaptureStdout();
  printPointResult(resultOfType(3), 1, 6, verbose, status);
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

TEST(PointPrinter, VerboseRunWarnsWhenTheStatusIsNotOk) {
  EXPECT_EQ(printed(false, "OK"), "693524.850 1797403.586 15.082 -27.310");
  EXPECT_EQ(printed(false, "Vous \xEAtes hors"), "693524.850 1797403.586 15.082 -27.310");
  EXPECT_EQ(printed(true, "OK"), "\n\nE=693524.850 N=1797403.586 he=15.082 alt=-27.310\n");
  EXPECT_EQ(printed(true, "Vous \xEAtes hors de la zone d'application du syst\xE8me"),
            "\n\nE=693524.850 N=1797403.586 he=15.082 alt=-27.310\n"
            "ATTENTION !!! Vous etes hors de la zone d'application du systeme\n");
  EXPECT_EQ(printed(true, "OK "), "\n\nE=693524.850 N=1797403.586 he=15.082 alt=-27.310\n"
                                  "ATTENTION !!! OK \n");
}

}  // namespace
}  // namespace lorvi
