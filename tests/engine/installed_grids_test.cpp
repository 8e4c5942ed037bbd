// The grids installed for one point serve the next points that they cover:
// with the shipped catalog and grids, the grid steps of the pipeline and the
// conversion of a second point open no grid file.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/grid_selection.h"
#include "engine/point_conversion.h"
#include "tests/engine/shipped_catalog.h"
#include "tests/grid/grid_test_support.h"

namespace lorvi {
namespace {

namespace fs = std::filesystem;

const std::string kInitialStatus = "Calcul en cours";

class InstalledGrids : public ::testing::Test {
 protected:
  void SetUp() override {
    test::loadShippedCatalog();
    CLorviApp& app = theApp();
    savedProgramDirectory = app.programDirectory;
    savedCurrentDirectory = fs::current_path();
    app.programDirectory = program.dir().string() + "/";
    app.gridLoading = true;
    app.gridOpeningMode = 0;
    clearInstalledGrids();
    // As at start-up: the catalog names the binary caches.
    bool checked = false;
    test::consoleOutput([&] { checked = app.checkGeoidGrids() && app.checkShiftGrids(); });
    ASSERT_TRUE(checked);
  }
  void TearDown() override {
    CLorviApp& app = theApp();
    clearInstalledGrids();
    app.catalog = Catalog();
    app.programDirectory = savedProgramDirectory;
    fs::current_path(savedCurrentDirectory);  // grid steps enter the program directory
  }

  static void clearInstalledGrids() {
    theApp().geoidGrid = CGrille1D();
    theApp().shiftGrid = CGrille3D();
  }

  // A point of Sainte-Anne (425) with an altitude of Grande-Terre and
  // Basse-Terre (6) through the grid steps of the pipeline and the grid
  // conversion to RGAF09 (915), UTM 20, with its height.
  CCoor convert(double longitude, double latitude) {
    CLorviApp& app = theApp();
    EngineContext context = test::appContext();
    CCoor source = test::pointOf(test::systemOf(425, 0, 6), CCoor::kGeographic, CCoor::kAltitude);
    source.longitude = longitude;
    source.latitude = latitude;
    source.altitude = 120.0;
    CCoor result = test::pointOf(test::systemOf(915, 920, 6), CCoor::kProjected, CCoor::kAltitude);
    std::string status = kInitialStatus;
    EXPECT_TRUE(installShiftGrid(test::appChoices(), context, source, result.sys, candidates));
    installGeoidGrid(test::appChoices(), context, 2, source, result, status, kInitialStatus,
                     candidates);
    EXPECT_EQ(status, "OK");
    EXPECT_EQ(convertWithGrid(test::appChoices(), source, result, app.geoidGrid, app.shiftGrid), 0);
    return result;
  }

  test::ProgramDir program;
  GridCandidates candidates;
  std::string savedProgramDirectory;
  fs::path savedCurrentDirectory;
};

TEST_F(InstalledGrids, ASecondPointInTheSameGridsOpensNoGridFile) {
  int openings = 0;
  candidates.beforeOpening = [&openings] { ++openings; };
  // Both points with every grid file in place.
  convert(-61.55, 16.20);
  const CCoor expected = convert(-61.40, 16.05);

  // Afresh: the first point opens the candidates and the installed grids...
  clearInstalledGrids();
  candidates = GridCandidates();
  candidates.beforeOpening = [&openings] { ++openings; };
  openings = 0;
  convert(-61.55, 16.20);
  EXPECT_GT(openings, 0);
  // ...after which no grid file exists any more: the second point is
  // converted from what is open, exactly as before.
  fs::remove_all(program.dir() / "grilles");
  openings = 0;
  const CCoor second = convert(-61.40, 16.05);
  EXPECT_EQ(openings, 0);
  EXPECT_TRUE(theApp().shiftGrid.dataReady);
  EXPECT_TRUE(theApp().geoidGrid.dataReady);
  EXPECT_EQ(second.easting, expected.easting);
  EXPECT_EQ(second.northing, expected.northing);
  EXPECT_EQ(second.height, expected.height);
  // The geoid was applied (EGM96 lies about 41 m under the ellipsoid here)
  // and so was the shift grid's precision class.
  EXPECT_NEAR(second.height, 120.0 - 41.0, 1.5);
  EXPECT_EQ(second.transfoPrecision, 99);
}

}  // namespace
}  // namespace lorvi
