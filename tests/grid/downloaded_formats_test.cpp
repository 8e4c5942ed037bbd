// The header readers of the grids users download, on small files written
// here: ESRI ascii as GIS tools write it and GTX. Their agreement with PROJ
// on real grids is checked end to end (tests/engine/downloaded_grids_test.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "grid/grid.h"
#include "tests/grid/grid_test_support.h"

namespace lorvi {
namespace {

using namespace grid;
using test::TempDir;

// ESRI files without XML header: 3 x 2 cells of 0.5 degree whose lower-left
// node is (0.25, 40.25); values 1.5 2 3 / 4 5 6 from the north row.
TEST(EsriAsToolsWriteIt, RealsCentresAndAnyCaseNeedNoXmlHeader) {
  const std::string values = "1.5 2 3\n4 5 6\n";
  const struct {
    const char* what;
    std::string header;
    double marker;
  } cases[] = {
      {"GDAL", "ncols        3\nnrows        2\nxllcorner    0.000000000000\n"
               "yllcorner    40.000000000000\ncellsize     0.500000000000\n"
               "NODATA_value  -88.888800000000003365\n", -88.8888},
      {"upper case and centres", "NCOLS 3\nNROWS 2\nXLLCENTER 0.25\nYLLCENTER 40.25\n"
                                 "CELLSIZE 0.5\nNODATA_VALUE -9999\n", -9999},
      {"exponent", "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 40\ncellsize 0.5\n"
                   "nodata_value -3.4028234663852886e+38\n", -3.4028234663852886e+38},
      {"steps of each axis", "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 40\ndx 0.5\ndy 0.5\n"
                             "NODATA_value -1.5\n", -1.5},
      {"no NODATA_value line", "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 40\ncellsize 0.5\n", 0},
  };
  for (const auto& c : cases) {
    TempDir dir;
    CGrille grid;
    const auto opening = test::openWritten(dir, grid, "g.asc", c.header + values, "");
    ASSERT_EQ(opening.message, "") << c.what;
    EXPECT_EQ(grid.X_MIN, 0.25) << c.what;
    EXPECT_EQ(grid.Y_MIN, 40.25) << c.what;
    EXPECT_EQ(grid.X_MAX, 1.25) << c.what;
    EXPECT_EQ(grid.Y_MAX, 40.75) << c.what;
    EXPECT_EQ(grid.VALUE_UNK, c.marker) << c.what;
    EXPECT_EQ(grid.VALUES_TYPE, kReal8) << c.what;
    EXPECT_EQ(grid.INTERPOLATION_TYPE, kBilinear) << c.what;
    EXPECT_EQ(test::nodeValues(grid, 0, 1), std::vector<double>{1.5}) << c.what;
    EXPECT_EQ(test::nodeValues(grid, 2, 0), std::vector<double>{6}) << c.what;
    // Its cache keeps the interpolation: a later run reads it alone.
    CGrille cache;
    cache.NAME = (dir.path() / "g.bin").string();
    ASSERT_EQ(cache.open(kOpenForValues, true), "") << c.what;
    EXPECT_EQ(cache.INTERPOLATION_TYPE, kBilinear) << c.what;
    EXPECT_EQ(cache.VALUE_UNK, c.marker) << c.what;
    EXPECT_EQ(test::interpolateAt(cache, 0.5, 40.5).values, std::vector<double>{3.125}) << c.what;
  }
}

// GTX bytes: the big-endian header and float32 values, south row first.
std::string gtx(double south, double west, double latitudeStep, double longitudeStep, int rows,
                int columns, const std::vector<float>& values) {
  std::string bytes;
  auto put = [&bytes](const void* value, size_t size) {
    const auto* in = static_cast<const unsigned char*>(value);
    for (size_t k = size; k-- > 0;) bytes.push_back(static_cast<char>(in[k]));
  };
  for (double field : {south, west, latitudeStep, longitudeStep}) put(&field, sizeof field);
  for (int32_t field : {rows, columns}) put(&field, sizeof field);
  for (float value : values) put(&value, sizeof value);
  return bytes;
}

TEST(Gtx, BigEndianHeaderAndValuesFromTheSouth) {
  TempDir dir;
  CGrille grid;
  // West edge counted from 0 to 360: 350 is 10 W.
  const auto opening = test::openWritten(
      dir, grid, "g.gtx", gtx(40, 350, 0.5, 0.5, 2, 3, {1, 2, 3, 4, 5, -88.8888f}), "");
  ASSERT_EQ(opening.message, "");
  EXPECT_EQ(grid.X_MIN, -10);
  EXPECT_EQ(grid.X_MAX, -9);
  EXPECT_EQ(grid.Y_MAX, 40.5);
  EXPECT_EQ(test::nodeValues(grid, 0, 0), std::vector<double>{1});
  EXPECT_EQ(test::nodeValues(grid, 1, 1), std::vector<double>{5});
  double value = 0.0;
  int code = 0;
  const double beside[3] = {-9.75, 40.25, 0};  // (1 + 2 + 4 + 5) / 4
  ASSERT_TRUE(grid.interpolateKnown(kDegrees, beside, &value, code));
  EXPECT_EQ(value, 3);
  const double touching[3] = {-9.25, 40.25, 0};  // a corner is -88.8888
  EXPECT_FALSE(grid.interpolateKnown(kDegrees, touching, &value, code));

  CGrille shortGrid;
  const auto cut = test::openWritten(dir, shortGrid, "court.gtx",
                                     gtx(40, 0, 0.5, 0.5, 2, 3, {1, 2, 3}), "");
  EXPECT_EQ(cut.message, shortGrid.NAME + " :\nLe fichier est trop court pour les 6 noeuds de "
                                          "son en-tête");
  CGrille header;
  EXPECT_NE(test::openWritten(dir, header, "tete.gtx", std::string(39, '\0'), "").message, "");
}

// Four columns 90 degrees apart go round the globe: the cell east of the
// last column (90 E) ends at the first (180 W, the same meridian as 180 E).
TEST(Gtx, AWorldGridInterpolatesAcrossTheAntimeridian) {
  TempDir dir;
  CGrille grid;
  ASSERT_EQ(test::openWritten(dir, grid, "monde.gtx",
                              gtx(-45, -180, 90, 90, 2, 4, {0, 10, 20, 30, 40, 50, 60, 70}), "")
                .message,
            "");
  grid.extentToZone();
  EXPECT_EQ(grid.zone.lowerCorner.longitude, -180);
  EXPECT_EQ(grid.zone.upperCorner.longitude, 180);
  const struct {
    double longitude, expected;
  } cases[] = {
      {135, 15},    // halfway from 30 (90 E) to 0 (180 W), south row
      {180, 0},     // on the first column, one turn on
      {-180, 0},    // on the first column
      {-135, 5},    // between the first two columns
      {495, 15},    // one turn east of 135 E
      {-225, 15},   // 135 E counted westward
  };
  for (const auto& c : cases) {
    double value = 0.0;
    int code = 0;
    const double at[3] = {c.longitude, -45, 0};
    ASSERT_TRUE(grid.interpolateKnown(kDegrees, at, &value, code)) << c.longitude;
    EXPECT_NEAR(value, c.expected, 1e-12) << c.longitude;
  }
}

}  // namespace
}  // namespace lorvi
