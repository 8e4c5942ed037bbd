// The shipped data file loaded into the application's catalog, for tests
// that call the engine's operations directly.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/lorvi_app.h"
#include "catalog/data_file.h"
#include "engine/engine_context.h"
#include "engine/grid_selection.h"
#include "engine/transformation_choices.h"

namespace lorvi::test {

// The catalog that the application object holds.
inline const Catalog& appCatalog() { return theApp().catalog; }

// Transformation choices over the application's catalog as it is now, made
// afresh at each call (a test may replace the catalog): valid until the next.
inline TransformationChoices& appChoices() {
  static std::unique_ptr<TransformationChoices> choices;
  choices = std::make_unique<TransformationChoices>(appCatalog());
  return *choices;
}

// An engine context over the directories of the application object, as
// the program hands them to the engine.
inline EngineContext appContext() {
  CLorviApp& app = theApp();
  return EngineContext{app.gridLoading, app.programDirectory, app.workingDirectory,
                       &installedMessages()};
}

// The grids of a request that holds only `grid`, a datum-shift grid read in
// its own direction (towards the request's result system) when
// `leadsToResult`, inverted otherwise.
inline RequestGrids withShiftGrid(const CGrille& grid, bool leadsToResult) {
  return RequestGrids({}, {PreparedGrid{std::make_shared<CGrille>(grid), nullptr, leadsToResult, 0}},
                      false);
}

// Replaces the application's catalog by the shipped one.
inline void loadShippedCatalog() {
  Catalog& catalog = theApp().catalog;
  catalog = Catalog();
  std::ifstream data(std::string(LORVI_SOURCE_DIR) + "/data/DataANT.txt", std::ios::binary);
  ASSERT_FALSE(readGeodeticData(data, catalog).has_value());
}

// A test that works on the shipped catalog, loaded into the application
// object before each test and emptied after it.
class WithShippedCatalog : public ::testing::Test {
 protected:
  void SetUp() override { loadShippedCatalog(); }
  void TearDown() override { theApp().catalog = Catalog(); }
};

// One side of a conversion from catalog codes (meridian 1 by default).
inline CSysCoor systemOf(int system, int projection = 0, int vertical = 0, int meridian = 1) {
  const Catalog& catalog = theApp().catalog;
  CSysCoor sys;
  sys.setUp(catalog, system, vertical, projection, meridian);
  return sys;
}

// A point of `sys` in decimal degrees, of coordinate type `type`.
inline CCoor pointOf(const CSysCoor& sys, CoordinateType type,
                     VerticalType verticalType = VerticalType::kEllipsoidalHeight) {
  CCoor point = CCoor::in(sys, type, AngleUnit::kDegrees);
  point.verticalType = verticalType;
  return point;
}

}  // namespace lorvi::test
