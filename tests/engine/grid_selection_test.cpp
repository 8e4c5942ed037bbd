// The grids of a request, opened once, and the choice of the geoid grid and
// of the datum-shift grid that cover a point, among small ESRI and TVD grids
// written for each test in a program directory.
#include "engine/grid_selection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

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
    savedCurrentDirectory = std::filesystem::current_path();
  }
  void TearDown() override {
    theApp().catalog = Catalog();
    // Grids open from the program directory, not by entering it.
    EXPECT_EQ(std::filesystem::current_path(), savedCurrentDirectory);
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
  static CCoor pointAt(int system, double longitude, double latitude,
                       VerticalType verticalType = VerticalType::kEllipsoidalHeight) {
    CCoor point = test::pointOf(test::systemOf(system, 0, 6), CCoor::kGeographic, verticalType);
    point.longitude = longitude;
    point.latitude = latitude;
    return point;
  }

  // The grids of a request from `source` to `result` with vertical system
  // 6, opened from the test's program directory; the message of a failure.
  std::string prepare(int source, int result,
                      VerticalType verticalType = VerticalType::kEllipsoidalHeight,
                      bool shiftGrids = false) {
    return grids.prepare(theApp().catalog, dir.path().string() + "/", false,
                         GridRequest{source, result, 6, verticalType, shiftGrids},
                         installedMessages(), {});
  }
  // The name of the geoid grid of `system` that covers (longitude, latitude).
  std::string geoidAt(int system, double longitude, double latitude) const {
    const PreparedGrid* found =
        grids.geoidAt(test::systemOf(system).system, longitude, latitude);
    return found != nullptr ? found->grid->NAME : "";
  }
  // The name of the datum-shift grid that serves `source` on its way to
  // `target`, and the status of the choice.
  std::string shiftGridFor(CCoor source, int target, PointOutcome& status) {
    test::appChoices().toCartesian(source);
    CCoor atSource;
    const CCoor* at = nullptr;
    const PreparedGrid* chosen = chooseShiftGrid(test::appChoices(), source,
                                                 test::systemOf(target), grids, atSource, at,
                                                 status);
    return chosen != nullptr ? chosen->grid->NAME : "";
  }

  test::TempDir dir;
  RequestGrids grids;
  std::filesystem::path savedCurrentDirectory;
};

TEST_F(GridSelection, TheGeoidGridOfFinestLatitudeSpacingIsChosen) {
  writeGrid("coarse", -62.5, 15.5, 0.5);
  writeGrid("fine", -62.25, 15.75, 0.25);
  writeGrid("fine2", -62.25, 15.75, 0.25);
  // Text grids are read through their binary caches, which the grids then name.
  struct Case {
    std::vector<std::string> listed;
    std::string chosen;
  };
  for (const Case& c : {Case{{"coarse", "fine"}, "fine.bin"}, Case{{"fine", "coarse"}, "fine.bin"},
                        Case{{"fine2", "fine"}, "fine2.bin"}}) {
    theApp().catalog.geoidGridEntries.clear();
    for (const std::string& name : c.listed) listGeoid(name, 643, {7, 6});
    ASSERT_EQ(prepare(643, 643), "");
    EXPECT_EQ(geoidAt(643, -62.0, 16.0), c.chosen);
  }
}

TEST_F(GridSelection, OnlyAGridThatCoversThePointIsChosen) {
  writeGrid("here", -62.25, 15.75, 0.25);
  writeGrid("elsewhere", -61.0, 14.5, 0.1);
  for (const auto& order : {std::vector<std::string>{"here", "elsewhere"},
                            std::vector<std::string>{"elsewhere", "here"}}) {
    theApp().catalog.geoidGridEntries.clear();
    for (const std::string& name : order) listGeoid(name, 643, {6});
    ASSERT_EQ(prepare(643, 643), "");
    EXPECT_EQ(geoidAt(643, -62.0, 16.0), "here.bin");
    // Between the grids: none.
    EXPECT_EQ(geoidAt(643, -61.5, 15.0), "");
    // A grid is chosen for the system it is given in only.
    EXPECT_EQ(geoidAt(915, -62.0, 16.0), "");
  }
}

TEST_F(GridSelection, GeoidGridsFollowTheVerticalAndGeodeticSystems) {
  writeGrid("here", -62.25, 15.75, 0.25);
  listGeoid("here", 643, {7});
  ASSERT_EQ(prepare(643, 643), "");
  EXPECT_TRUE(grids.geoidAsked());
  EXPECT_FALSE(grids.geoidsListed());  // vertical 6 not listed
  theApp().catalog.geoidGridEntries[0].verticalCodes = {6};
  ASSERT_EQ(prepare(643, 643, VerticalType::kNone), "");
  EXPECT_FALSE(grids.geoidAsked());
  EXPECT_FALSE(grids.geoidsListed());
  // Given in the result's system, it is a grid of the request.
  theApp().catalog.geoidGridEntries[0].systemCode = 915;
  ASSERT_EQ(prepare(643, 915), "");
  EXPECT_TRUE(grids.geoidsListed());
  EXPECT_EQ(geoidAt(915, -62.0, 16.0), "here.bin");
  // Neither of the request's systems: not a grid of the request.
  ASSERT_EQ(prepare(643, 425), "");
  EXPECT_FALSE(grids.geoidsListed());
}

TEST_F(GridSelection, AGridThatCannotBeOpenedStopsThePreparation) {
  writeGrid("here", -62.25, 15.75, 0.25);
  listGeoid("here", 643, {6});
  listGeoid("missing", 643, {6});
  const std::string message = prepare(643, 643);
  EXPECT_NE(message.find("missing.asc"), std::string::npos) << message;
  // A request that does not use it is not stopped by it.
  EXPECT_EQ(prepare(643, 643, VerticalType::kNone), "");
  listShift("missing", 425, 643);
  EXPECT_EQ(prepare(425, 915, VerticalType::kNone, true), "");
  EXPECT_NE(prepare(643, 425, VerticalType::kNone, true).find("missing.asc"), std::string::npos);
  // Nor a request of the standard transformation.
  EXPECT_EQ(prepare(643, 425, VerticalType::kNone, false), "");
}

TEST_F(GridSelection, ShiftGridsServeBothDirections) {
  writeGrid("shift", -62.25, 15.75, 0.25);
  PointOutcome status = PointOutcome::kBadPoint;
  // Listed from 643 to 425, read in reverse for 425 -> 643.
  listShift("shift", 643, 425);
  ASSERT_EQ(prepare(425, 643, VerticalType::kNone, true), "");
  ASSERT_EQ(grids.shiftGrids().size(), 1u);
  EXPECT_FALSE(grids.shiftGrids()[0].leadsToResult);
  EXPECT_EQ(shiftGridFor(pointAt(425, -62.0, 16.0), 643, status), "shift.bin");
  EXPECT_EQ(status, PointOutcome::kOk);
  // Listed in its own direction it leads to the result.
  theApp().catalog.shiftGridEntries[0] = {"shift.asc", 425, 643};
  ASSERT_EQ(prepare(425, 643, VerticalType::kNone, true), "");
  EXPECT_TRUE(grids.shiftGrids()[0].leadsToResult);
  // A point that no grid covers: none, and no shift.
  EXPECT_EQ(shiftGridFor(pointAt(425, -61.0, 16.0), 643, status), "");
  EXPECT_EQ(status, PointOutcome::kNoShiftGrid);
  // Same systems: no grid of the request.
  ASSERT_EQ(prepare(425, 425, VerticalType::kNone, true), "");
  EXPECT_TRUE(grids.shiftGrids().empty());
}

// A shift grid replaces the best one so far when either of its spacings is
// smaller; of equal ones the first listed stays.
TEST_F(GridSelection, TheShiftGridFinerInEitherSpacingIsChosen) {
  writeShiftGrid("coarse", 0.5, 0.5);
  writeShiftGrid("coarse2", 0.5, 0.5);
  writeShiftGrid("fine", 0.1, 0.1);
  writeShiftGrid("fineInLatitude", 0.5, 0.1);
  writeShiftGrid("fineInLongitude", 0.1, 0.5);
  struct Case {
    std::vector<std::string> listed;
    std::string chosen;
  };
  for (const Case& c : {Case{{"coarse", "fine"}, "fine.bin"}, Case{{"fine", "coarse"}, "fine.bin"},
                        Case{{"fineInLatitude", "fineInLongitude"}, "fineInLongitude.bin"},
                        Case{{"fineInLongitude", "fineInLatitude"}, "fineInLatitude.bin"},
                        Case{{"coarse", "coarse2"}, "coarse.bin"}}) {
    theApp().catalog.shiftGridEntries.clear();
    for (const std::string& name : c.listed) {
      theApp().catalog.shiftGridEntries.push_back({name + ".mnt", 425, 643});
    }
    ASSERT_EQ(prepare(425, 643, VerticalType::kNone, true), "");
    PointOutcome status = PointOutcome::kBadPoint;
    EXPECT_EQ(shiftGridFor(pointAt(425, -61.5, 16.0), 643, status), c.chosen)
        << c.listed[0] << " then " << c.listed[1];
  }
}

}  // namespace
}  // namespace lorvi
