// The choice of the geoid grid and of the datum-shift grid that cover a
// point, among small ESRI grids written for each test in a program directory.
#include "engine/grid_selection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/file_layouts.h"
#include "engine/point_conversion.h"
#include "tests/engine/shipped_catalog.h"
#include "tests/support/program_dir.h"

namespace lorvi {
namespace {

class GridSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    test::loadShippedCatalog();
    CLorviApp& app = theApp();
    // Each test lists its own grids.
    app.catalog.geoidGridEntries.clear();
    app.catalog.shiftGridEntries.clear();
    savedProgramDirectory = app.programDirectory;
    savedCurrentDirectory = std::filesystem::current_path();
    app.programDirectory = dir.path().string() + "/";
    app.geoidGrid = CGrille1D();
    app.shiftGrid = CGrille3D();
    context_.emplace(test::appContext());
  }
  void TearDown() override {
    CLorviApp& app = theApp();
    app.catalog = Catalog();
    app.geoidGrid = CGrille1D();
    app.shiftGrid = CGrille3D();
    app.programDirectory = savedProgramDirectory;
    std::filesystem::current_path(savedCurrentDirectory);  // selection enters the program directory
  }

  // An ESRI grid of 3 x 3 nodes from (west, south) every `step` degrees.
  void writeGrid(const std::string& name, double west, double south, double step) {
    std::string text = "ncols 3\nnrows 3\n";
    text += "xllcorner " + std::to_string(west - step / 2) + "\n";
    text += "yllcorner " + std::to_string(south - step / 2) + "\n";
    text += "cellsize " + std::to_string(step) + "\nNODATA_value -9999\n";
    text += "-40 -41 -42\n-43 -44 -45\n-46 -47 -48\n";
    dir.write(name + ".asc", text);
    dir.write(name + ".xml",
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<GRID_HEADER>\n"
              "\t<INTERPOLATION_TYPE>BILINEAR</INTERPOLATION_TYPE>\n</GRID_HEADER>\n");
  }
  // A TVD text grid of three translations over 62.5 W to 60.5 W and 15.5 N
  // to 16.5 N, with nodes every `xStep` and `yStep` degrees.
  void writeShiftGrid(const std::string& name, double xStep, double yStep) {
    const int nodes = static_cast<int>(std::lround((2.0 / xStep + 1) * (1.0 / yStep + 1)));
    std::string text = "-62.5 -60.5 15.5 16.5 " + std::to_string(xStep) + " " +
                       std::to_string(yStep) + " 2 0 3 0 0 0 0\n";
    for (int n = 0; n < nodes; ++n) text += "-467 -16 -300\n";
    dir.write(name + ".mnt", text);
    dir.write(name + ".xml",
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<GRID_HEADER>\n"
              "\t<INTERPOLATION_TYPE>BILINEAR</INTERPOLATION_TYPE>\n</GRID_HEADER>\n");
  }
  void listGeoid(const std::string& name, int system, std::vector<int> verticals) {
    theApp().catalog.geoidGridEntries.push_back({name + ".asc", system, std::move(verticals)});
  }
  void listShift(const std::string& name, int systemA, int systemB) {
    theApp().catalog.shiftGridEntries.push_back({name + ".asc", systemA, systemB});
  }

  // A point of `system` at (longitude, latitude) with vertical system 6.
  static CCoor pointAt(int system, double longitude, double latitude, int verticalType = 1) {
    CCoor point = test::pointOf(test::systemOf(system, 0, 6), CCoor::kGeographic, verticalType);
    point.longitude = longitude;
    point.latitude = latitude;
    return point;
  }

  int selectGeoid(CCoor source, int resultSystem = 0) {
    CCoor result = pointAt(resultSystem != 0 ? resultSystem : source.sys.system->code, 0, 0);
    status = "mauvais format de point";
    int found = selectGeoidGrid(test::appChoices(), context(), 1, source, result, status);
    sourcePrecision = source.geoidPrecision;
    resultPrecision = result.geoidPrecision;
    return found;
  }

  // The context that the program would hand the engine.
  EngineContext& context() { return *context_; }

  test::TempDir dir;
  std::optional<EngineContext> context_;
  std::string savedProgramDirectory;
  std::filesystem::path savedCurrentDirectory;
  std::string status;
  int sourcePrecision = 0;
  int resultPrecision = 0;
};

TEST_F(GridSelection, TheGeoidGridOfFinestLatitudeSpacingIsInstalled) {
  writeGrid("coarse", -62.5, 15.5, 0.5);
  writeGrid("fine", -62.25, 15.75, 0.25);
  writeGrid("fine2", -62.25, 15.75, 0.25);
  struct Case {
    std::vector<std::string> listed;
    std::string installed;
  };
  for (const Case& c : {Case{{"coarse", "fine"}, "fine.asc"}, Case{{"fine", "coarse"}, "fine.asc"},
                        Case{{"fine2", "fine"}, "fine2.asc"}}) {
    theApp().catalog.geoidGridEntries.clear();
    theApp().geoidGrid = CGrille1D();
    for (const std::string& name : c.listed) listGeoid(name, 643, {7, 6});
    EXPECT_EQ(selectGeoid(pointAt(643, -62.0, 16.0)), 1);
    EXPECT_EQ(theApp().geoidGrid.NAME, c.installed);
    EXPECT_FALSE(theApp().geoidGrid.dataReady);  // the engine opens it
    EXPECT_EQ(status, "OK");
  }
  // A second point in the installed grid keeps it.
  EXPECT_EQ(selectGeoid(pointAt(643, -61.9, 16.1)), 1);
  EXPECT_TRUE(theApp().geoidGrid.dataReady);
}

TEST_F(GridSelection, OnlyAGridThatCoversThePointIsInstalled) {
  writeGrid("here", -62.25, 15.75, 0.25);
  writeGrid("elsewhere", -61.0, 14.5, 0.1);
  for (const auto& order : {std::vector<std::string>{"here", "elsewhere"},
                            std::vector<std::string>{"elsewhere", "here"}}) {
    theApp().catalog.geoidGridEntries.clear();
    for (const std::string& name : order) listGeoid(name, 643, {6});
    EXPECT_EQ(selectGeoid(pointAt(643, -62.0, 16.0)), 1);
    EXPECT_EQ(theApp().geoidGrid.NAME, "here.asc");
  }
  // Between the grids: no geoid, both points marked.
  EXPECT_EQ(selectGeoid(pointAt(643, -61.5, 15.0)), 0);
  EXPECT_FALSE(theApp().geoidGrid.dataReady);
  EXPECT_EQ(sourcePrecision, kOutsideGeoidGrids);
  EXPECT_EQ(resultPrecision, kOutsideGeoidGrids);
}

TEST_F(GridSelection, GeoidCandidatesFollowTheVerticalAndGeodeticSystems) {
  writeGrid("here", -62.25, 15.75, 0.25);
  listGeoid("here", 643, {7});
  EXPECT_EQ(selectGeoid(pointAt(643, -62.0, 16.0)), -1);  // vertical 6 not listed
  EXPECT_EQ(status, "OK");
  theApp().catalog.geoidGridEntries[0].verticalCodes = {6};
  EXPECT_EQ(selectGeoid(pointAt(643, -62.0, 16.0, CCoor::kNoVertical)), -2);
  EXPECT_EQ(theApp().geoidGrid.NAME, "UNDEFINED");
  EXPECT_EQ(sourcePrecision, 0);
  // Given in the result's system: the point is placed there by the
  // transformation of the requested type. Between 643 and 915 the catalog
  // has one of type 1 (seven parameters) but none of type 2 (three).
  theApp().catalog.geoidGridEntries[0].systemCode = 915;
  EXPECT_EQ(selectGeoid(pointAt(643, -62.0, 16.0), 915), 1);
  CCoor source = pointAt(643, -62.0, 16.0);
  CCoor result = pointAt(915, 0, 0);
  status = "Calcul en cours";
  EXPECT_EQ(selectGeoidGrid(test::appChoices(), context(), 2, source, result, status),
            kNoTransformation);
  EXPECT_EQ(status, "Calcul en cours");
}

TEST_F(GridSelection, ShiftGridsServeBothDirections) {
  writeGrid("shift", -62.25, 15.75, 0.25);
  CCoor source = pointAt(425, -62.0, 16.0);
  // Same systems: nothing to open.
  EXPECT_EQ(selectShiftGrid(test::appChoices(), context(), source, test::systemOf(425)), 1);
  EXPECT_TRUE(theApp().shiftGrid.dataReady);
  EXPECT_EQ(theApp().shiftGrid.NAME, "UNDEFINED");
  // Listed from 643 to 425, read in reverse for 425 -> 643: the grid leads
  // to the source system.
  listShift("shift", 643, 425);
  EXPECT_EQ(selectShiftGrid(test::appChoices(), context(), source, test::systemOf(643)), 1);
  EXPECT_EQ(theApp().shiftGrid.NAME, "shift.asc");
  EXPECT_FALSE(theApp().shiftGrid.dataReady);
  EXPECT_EQ(theApp().shiftGrid.zone.upperCorner.sys.system->code, 425);
  // Listed in its own direction it leads to the target.
  theApp().catalog.shiftGridEntries[0] = {"shift.asc", 425, 643};
  theApp().shiftGrid = CGrille3D();
  EXPECT_EQ(selectShiftGrid(test::appChoices(), context(), source, test::systemOf(643)), 1);
  EXPECT_EQ(theApp().shiftGrid.zone.upperCorner.sys.system->code, 643);
  EXPECT_EQ(selectShiftGrid(test::appChoices(), context(), source, test::systemOf(643)), 1);
  EXPECT_TRUE(theApp().shiftGrid.dataReady);
  // A point that no grid covers leaves the installed grid as it is.
  EXPECT_EQ(selectShiftGrid(test::appChoices(), context(), pointAt(425, -61.0, 16.0),
                            test::systemOf(643)),
            0);
  EXPECT_EQ(theApp().shiftGrid.NAME, "shift.asc");
}

// A shift grid replaces the best one so far when either of its spacings is
// smaller; of equal ones the first listed stays.
TEST_F(GridSelection, TheShiftGridFinerInEitherSpacingIsInstalled) {
  writeShiftGrid("coarse", 0.5, 0.5);
  writeShiftGrid("coarse2", 0.5, 0.5);
  writeShiftGrid("fine", 0.1, 0.1);
  writeShiftGrid("fineInLatitude", 0.5, 0.1);
  writeShiftGrid("fineInLongitude", 0.1, 0.5);
  struct Case {
    std::vector<std::string> listed;
    std::string installed;
  };
  for (const Case& c : {Case{{"coarse", "fine"}, "fine.mnt"}, Case{{"fine", "coarse"}, "fine.mnt"},
                        Case{{"fineInLatitude", "fineInLongitude"}, "fineInLongitude.mnt"},
                        Case{{"fineInLongitude", "fineInLatitude"}, "fineInLatitude.mnt"},
                        Case{{"coarse", "coarse2"}, "coarse.mnt"}}) {
    theApp().catalog.shiftGridEntries.clear();
    theApp().shiftGrid = CGrille3D();
    for (const std::string& name : c.listed) {
      theApp().catalog.shiftGridEntries.push_back({name + ".mnt", 425, 643});
    }
    EXPECT_EQ(selectShiftGrid(test::appChoices(), context(), pointAt(425, -61.5, 16.0),
                              test::systemOf(643)),
              1);
    EXPECT_EQ(theApp().shiftGrid.NAME, c.installed) << c.listed[0] << " then " << c.listed[1];
  }
}

}  // namespace
}  // namespace lorvi
