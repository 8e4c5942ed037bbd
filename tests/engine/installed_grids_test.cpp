// The grids of a request, opened before its first point, serve every point:
// with the shipped catalog and grids, no point opens a grid file.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/grid_selection.h"
#include "engine/point_conversion.h"
#include "tests/engine/shipped_catalog.h"
#include "tests/grid/grid_test_support.h"

namespace lorvi {
namespace {

namespace fs = std::filesystem;

class PreparedGrids : public ::testing::Test {
 protected:
  void SetUp() override {
    test::loadShippedCatalog();
    CLorviApp& app = theApp();
    savedProgramDirectory = app.programDirectory;
    savedCurrentDirectory = fs::current_path();
    app.programDirectory = program.dir().string() + "/";
    app.gridLoading = true;
    // As at start-up: the catalog names the binary caches.
    bool checked = false;
    test::consoleOutput([&] { checked = app.checkGeoidGrids() && app.checkShiftGrids(); });
    ASSERT_TRUE(checked);
  }
  void TearDown() override {
    CLorviApp& app = theApp();
    app.catalog = Catalog();
    app.programDirectory = savedProgramDirectory;
    // Grids open from the program directory, not by entering it.
    EXPECT_EQ(fs::current_path(), savedCurrentDirectory);
  }

  // The grids of a request from Sainte-Anne (425) to RGAF09 (915) by grid,
  // with an altitude of Grande-Terre and Basse-Terre (6).
  std::string prepare() {
    return grids.prepare(theApp().catalog, theApp().programDirectory, true,
                         GridRequest{425, 915, 6, VerticalType::kAltitude, true},
                         installedMessages(), {});
  }

  // A point of 425 with its altitude through the grid conversion to 915,
  // UTM 20, with its height.
  CCoor convert(double longitude, double latitude) {
    CCoor source =
        test::pointOf(test::systemOf(425, 0, 6), CCoor::kGeographic, VerticalType::kAltitude);
    source.longitude = longitude;
    source.latitude = latitude;
    source.altitude = 120.0;
    CCoor result =
        test::pointOf(test::systemOf(915, 920, 6), CCoor::kProjected, VerticalType::kAltitude);
    GeoidUse geoid = GeoidUse::kNotAsked;
    EXPECT_EQ(convertWithGrid(test::appChoices(), source, result, grids, geoid), PointOutcome::kOk);
    EXPECT_EQ(geoid, GeoidUse::kApplied);
    return result;
  }

  test::ProgramDir program;
  RequestGrids grids;
  std::string savedProgramDirectory;
  fs::path savedCurrentDirectory;
};

// Every grid a request may use is opened before its first point: once
// prepared, the points are converted from what is open, and no grid file is
// needed any more.
TEST_F(PreparedGrids, PointsNeedNoGridFileOncePrepared) {
  ASSERT_EQ(prepare(), "");
  const CCoor first = convert(-61.55, 16.20);
  const CCoor expected = convert(-61.40, 16.05);
  grids = RequestGrids();  // the first preparation let go
  ASSERT_EQ(prepare(), "");
  fs::remove_all(program.dir() / "grilles");
  const CCoor second = convert(-61.40, 16.05);
  EXPECT_EQ(second.easting, expected.easting);
  EXPECT_EQ(second.northing, expected.northing);
  EXPECT_EQ(second.height, expected.height);
  EXPECT_EQ(convert(-61.55, 16.20).easting, first.easting);
  // The geoid was applied (EGM96 lies about 41 m under the ellipsoid here)
  // and so was the shift grid's precision class.
  EXPECT_NEAR(second.height, 120.0 - 41.0, 1.5);
  EXPECT_EQ(second.transfoPrecision, 99);
  // Without its files the request cannot be prepared again: the message
  // names the grid.
  EXPECT_NE(prepare().find("grilles/"), std::string::npos);
}

}  // namespace
}  // namespace lorvi
