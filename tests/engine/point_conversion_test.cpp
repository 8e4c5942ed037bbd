// The conversion of one point: vertical values, direction and precision of
// the catalog's transformations, output meridian and unit, and the datum
// change by a datum-shift grid.
#include "engine/point_conversion.h"

#include <gtest/gtest.h>

#include <functional>

#include "grid/precision_classes.h"

#include "tests/engine/shipped_catalog.h"
#include "tests/grid/grid_test_support.h"

namespace lorvi {
namespace {

class PointConversion : public test::WithShippedCatalog {
 protected:
  static constexpr VerticalType kHeight = VerticalType::kEllipsoidalHeight;

  // A geographic point of `system` at 61.5 W 16.25 N.
  static CCoor guadeloupe(int system, VerticalType verticalType, double height, double altitude) {
    CCoor point = test::pointOf(test::systemOf(system), CCoor::kGeographic, verticalType);
    point.longitude = -61.5;
    point.latitude = 16.25;
    point.height = height;
    point.altitude = altitude;
    return point;
  }

  RequestGrids noGrids;
  GeoidUse geoid = GeoidUse::kNotAsked;
};

// The grids of a request that holds only `grid`, a geoid grid given in `system`.
RequestGrids withGeoid(const CGrille& grid, int system) {
  return RequestGrids({PreparedGrid{std::make_shared<CGrille>(grid), test::systemOf(system).system,
                                    true, 0}},
                      {}, true);
}

// Without a geoid grid an altitude stands for the height, a given height
// stays with the altitude the point came with, and no vertical value gives
// height 0.
TEST_F(PointConversion, VerticalValuesWithoutGeoid) {
  struct Case {
    VerticalType verticalType;
    double height, altitude;
    double expectedHeight, expectedAltitude;
  };
  for (const Case& c : {Case{VerticalType::kAltitude, 99.0, 15.0, 15.0, 15.0},
                        Case{VerticalType::kEllipsoidalHeight, 20.0, 0.0, 20.0, 0.0},
                        Case{VerticalType::kNone, 20.0, 7.0, 0.0, 7.0}}) {
    CCoor result = test::pointOf(test::systemOf(643), CCoor::kGeographic, c.verticalType);
    convertStandard(test::appChoices(), guadeloupe(643, c.verticalType, c.height, c.altitude),
                    result, noGrids, geoid);
    EXPECT_NEAR(result.height, c.expectedHeight, 1e-6)
        << "vertical type " << numberOf(c.verticalType);
    EXPECT_EQ(result.altitude, c.expectedAltitude)
        << "vertical type " << numberOf(c.verticalType);
    EXPECT_NEAR(result.longitude, -61.5, 1e-12);
  }
}

// 425 -> 643 is in the catalog (EPSG 1905, class 2); 643 -> 425 applies it
// inversely with the same class, and the two return to the start.
TEST_F(PointConversion, TransformationsApplyInBothDirections) {
  CCoor there = test::pointOf(test::systemOf(643), CCoor::kGeographic);
  EXPECT_EQ(convertStandard(test::appChoices(), guadeloupe(425, kHeight, 10.0, 0.0), there, noGrids,
                            geoid),
            PointOutcome::kOk);
  EXPECT_EQ(there.transfoPrecision, 2);
  EXPECT_EQ(there.sys.system->code, 643);
  CCoor back = test::pointOf(test::systemOf(425), CCoor::kGeographic);
  EXPECT_EQ(convertStandard(test::appChoices(), there, back, noGrids, geoid), PointOutcome::kOk);
  EXPECT_EQ(back.transfoPrecision, 2);
  EXPECT_NEAR(back.longitude, -61.5, 1e-11);
  EXPECT_NEAR(back.latitude, 16.25, 1e-11);
  EXPECT_NEAR(back.height, 10.0, 1e-6);
}

// With only a three-parameter line between two systems there is no
// standard transformation: 600, and the point keeps its system.
TEST_F(PointConversion, ThreeParameterLinesAreNoStandardTransformation) {
  std::vector<CTsg>& transformations = theApp().catalog.transformations;
  transformations.erase(std::remove_if(transformations.begin(), transformations.end(),
                                       [](const CTsg& t) {
                                         return t.kind == TransformationKind::kSevenParameters &&
                                                t.fromCode == 425 && t.toCode == 643;
                                       }),
                        transformations.end());
  CCoor point = guadeloupe(425, kHeight, 10.0, 0.0);
  CCoor before = point;
  EXPECT_EQ(changeDatum(test::appChoices(), point, test::systemOf(643)),
            PointOutcome::kNoTransformation);
  EXPECT_EQ(point.type, before.type);
  EXPECT_EQ(point.longitude, before.longitude);
  CCoor result = test::pointOf(test::systemOf(643), CCoor::kGeographic);
  EXPECT_EQ(convertStandard(test::appChoices(), before, result, noGrids, geoid),
            PointOutcome::kNoTransformation);
  EXPECT_EQ(result.sys.system->code, 425);
  EXPECT_NEAR(result.longitude, -61.5, 1e-12);
}

// Geographic output referred to another prime meridian, in packed degrees,
// minutes and seconds: Paris is 2.5969212963 grads (2 deg 20' 14.025") east
// of Greenwich, so 61.5 W becomes 63 deg 50' 14.025" W of Paris.
TEST_F(PointConversion, OutputMeridianAndPackedUnit) {
  ASSERT_TRUE(readDataLine("LGO 3 3 2.5969212963 Paris", theApp().catalog));
  CCoor result = test::pointOf(test::systemOf(643, 0, 0, 3), CCoor::kGeographic);
  result.unit = AngleUnit::kPackedDms;
  convertStandard(test::appChoices(), guadeloupe(643, kHeight, 0.0, 0.0), result, noGrids, geoid);
  EXPECT_NEAR(result.longitude, -63.5014025, 1e-9);
  EXPECT_NEAR(result.latitude, 16.15, 1e-9);
  EXPECT_EQ(result.unit, AngleUnit::kPackedDms);
  EXPECT_EQ(result.sys.meridian->code, 3);
}

// A datum-shift grid of the program's own format over the Antilles with the
// same values at every node.
CGrille shiftGrid(const std::vector<double>& values) {
  CGrille grid = test::memoryGrid(6, 6, static_cast<int>(values.size()),
                                  [&](int, int, int k) { return values[k]; });
  grid.X_MIN = -64.0;
  grid.X_MAX = -59.0;
  grid.Y_MIN = 14.0;
  grid.Y_MAX = 19.0;
  grid.extentToZone();
  return grid;
}

// Three values: translations only. PROJ (cart on intl, then helmert
// +x=-467 +y=-16 +z=-300) gives 2922222.2471 -5382939.9643 1773028.6249.
TEST_F(PointConversion, GridOfTranslations) {
  const CGrille grid = shiftGrid({-467, -16, -300});
  CCoor point = guadeloupe(425, kHeight, 10.0, 0.0);
  EXPECT_EQ(changeDatumWithGrid(test::appChoices(), point, test::systemOf(643),
                                test::withShiftGrid(grid, true)),
            PointOutcome::kOk);
  EXPECT_EQ(point.type, CCoor::kCartesian);
  EXPECT_EQ(point.sys.system->code, 643);
  EXPECT_NEAR(point.x, 2922222.2471, 1e-3);
  EXPECT_NEAR(point.y, -5382939.9643, 1e-3);
  EXPECT_NEAR(point.z, 1773028.6249, 1e-3);
  // The same grid read from 643 to 425 (it leads to 643): inverse.
  EXPECT_EQ(changeDatumWithGrid(test::appChoices(), point, test::systemOf(425),
                                test::withShiftGrid(grid, false)),
            PointOutcome::kOk);
  point.toGeographic();
  point.setUnit(AngleUnit::kDegrees);
  EXPECT_NEAR(point.longitude, -61.5, 1e-11);
  EXPECT_NEAR(point.latitude, 16.25, 1e-11);
}

// Seven values: translations, rotations (seconds) and scale (ppm) in the
// grid's order tx ty tz rx ry rz scale, the catalog's own transformation.
TEST_F(PointConversion, GridOfSevenParametersMatchesTheCatalog) {
  const RequestGrids grids =
      test::withShiftGrid(shiftGrid({-472.29, -5.63, -304.12, 0.4362, -0.8374, 0.2563, 1.8984}), true);
  CCoor byGrid = test::pointOf(test::systemOf(643), CCoor::kGeographic);
  CCoor byCatalog = byGrid;
  EXPECT_EQ(convertWithGrid(test::appChoices(), guadeloupe(425, kHeight, 10.0, 0.0), byGrid, grids,
                            geoid),
            PointOutcome::kOk);
  EXPECT_EQ(convertStandard(test::appChoices(), guadeloupe(425, kHeight, 10.0, 0.0), byCatalog,
                            noGrids, geoid),
            PointOutcome::kOk);
  EXPECT_NEAR(byGrid.longitude, byCatalog.longitude, 1e-12);
  EXPECT_NEAR(byGrid.latitude, byCatalog.latitude, 1e-12);
  EXPECT_NEAR(byGrid.height, byCatalog.height, 1e-6);
  EXPECT_EQ(byGrid.transfoPrecision, 0);  // the grid's code
}

// Grids of the program's own formats need the three-parameter transformation
// to place the point; without it, no transformation and the point stays cartesian.
TEST_F(PointConversion, GridWithoutPlacingTransformation) {
  const RequestGrids grids = test::withShiftGrid(shiftGrid({1, 2, 3}), true);
  CCoor point = guadeloupe(643, kHeight, 10.0, 0.0);
  EXPECT_EQ(changeDatumWithGrid(test::appChoices(), point, test::systemOf(915), grids),
            PointOutcome::kNoTransformation);
  EXPECT_EQ(point.type, CCoor::kCartesian);
  EXPECT_EQ(point.sys.system->code, 643);
}

// A 6 x 6 grid over 64 W to 59 W and 14 N to 19 N, one degree apart, whose
// value k at node (i, j) is value(i, j, k); -9999 marks unknown values.
CGrille gridOver(int valuesNumber, const std::function<double(int, int, int)>& value) {
  CGrille grid = test::memoryGrid(6, 6, valuesNumber, value);
  grid.X_MIN = -64.0;
  grid.X_MAX = -59.0;
  grid.Y_MIN = 14.0;
  grid.Y_MAX = 19.0;
  grid.VALUE_UNK = -9999.0;
  grid.extentToZone();
  return grid;
}

// Node (2, 2), at 62 W 16 N, is a corner of the cell of 61.5 W 16.25 N.
bool nearGuadeloupe(int i, int j) { return i == 2 && j == 2; }

// Where the grid gives no values (beyond the reach of its interpolation, or
// a node that holds the unknown-value marker), the datum change fails with
// 601 and the point stays in its own system: no shift is made up.
TEST_F(PointConversion, ShiftGridWithoutValuesAtThePointRefusesTheChange) {
  struct Case {
    const char* what;
    int valuesNumber;
    int unknownValue;  // the value index unknown at node (2, 2); -1 none
    double longitude;
  };
  const Case cases[] = {
      {"beyond the grid", 3, -1, -70.0},
      {"unknown translation", 3, 0, -61.5},
      {"unknown scale of seven values", 7, 6, -61.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RequestGrids grids =
        test::withShiftGrid(gridOver(c.valuesNumber,
                               [&](int i, int j, int k) {
                                 return nearGuadeloupe(i, j) && k == c.unknownValue ? -9999.0 : 1.0;
                               }),
                      true);
    CCoor point = guadeloupe(425, kHeight, 10.0, 0.0);
    point.longitude = c.longitude;
    EXPECT_EQ(changeDatumWithGrid(test::appChoices(), point, test::systemOf(643), grids),
              PointOutcome::kNoShiftGrid);
    EXPECT_EQ(point.sys.system->code, 425);
    CCoor result = test::pointOf(test::systemOf(643), CCoor::kGeographic);
    point = guadeloupe(425, kHeight, 10.0, 0.0);
    point.longitude = c.longitude;
    EXPECT_EQ(convertWithGrid(test::appChoices(), point, result, grids, geoid),
              PointOutcome::kNoShiftGrid);
  }
}

// A geoid grid that gives no undulation at the point leaves the altitude as
// it came, with the precision of a point outside the geoid grids, as when no
// geoid grid covers the point; where it gives one, the altitude is the
// height less it.
TEST_F(PointConversion, GeoidWithoutUndulationAtThePointSaysSo) {
  const RequestGrids grids = withGeoid(
      gridOver(1, [](int i, int j, int) { return nearGuadeloupe(i, j) ? -9999.0 : 40.0; }), 643);
  struct Case {
    const char* what;
    double longitude, latitude;
    double expectedAltitude;
    bool outside;
  };
  const Case cases[] = {
      {"unknown node", -61.5, 16.25, 7.0, true},
      {"beyond the grid", -70.0, 16.25, 7.0, true},
      {"known nodes", -60.5, 18.5, 60.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CCoor source = guadeloupe(643, VerticalType::kEllipsoidalHeight, 100.0, 7.0);
    source.longitude = c.longitude;
    source.latitude = c.latitude;
    CCoor result =
        test::pointOf(test::systemOf(643), CCoor::kGeographic, VerticalType::kEllipsoidalHeight);
    EXPECT_EQ(convertStandard(test::appChoices(), source, result, grids, geoid), PointOutcome::kOk);
    EXPECT_NEAR(result.altitude, c.expectedAltitude, 1e-9);
    EXPECT_NEAR(result.height, 100.0, 1e-6);
    EXPECT_EQ(result.geoidPrecision == kOutsideGeoidGrids, c.outside);
    EXPECT_EQ(geoid, c.outside ? GeoidUse::kNoneCovers : GeoidUse::kApplied);
  }
}

}  // namespace
}  // namespace lorvi
