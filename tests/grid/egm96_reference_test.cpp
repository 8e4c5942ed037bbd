// A real geoid grid (a crop of EGM96 from proj-data over the Antilles) in
// every format: each gives the node values of the original file, and the
// bilinear interpolation agrees with PROJ's (cct vgridshift) within 1e-6 m.
// The fixtures and the PROJ values come from tools/make_grid_fixtures.py.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "grid/grid.h"
#include "tests/grid/grid_test_support.h"

namespace lorvi {
namespace {

using namespace grid;
using test::TempDir;

const char* const kFolder = "egm96_antilles";

struct Sample {
  double longitude, latitude, value;
};

std::vector<Sample> samples(const std::string& name) {
  std::ifstream file(test::gridFixture(kFolder, name));
  std::vector<Sample> read;
  Sample sample;
  while (file >> sample.longitude >> sample.latitude >> sample.value) read.push_back(sample);
  return read;
}

struct Format {
  const char* stem;
  const char* extension;
  double scale;  // node values are these units of the metre
};

const Format kFormats[] = {
    {"egm96_antilles_tvd", ".mnt", 1},    {"egm96_antilles_esri", ".asc", 1},
    {"egm96_antilles_surfer", ".grd", 1}, {"egm96_antilles_gravsoft", ".gra", 1},
    {"egm96_antilles_egm", ".egm", 1},    {"egm96_antilles_dis", ".dis", 1000},
    {"egm96_antilles_v2", ".bin", 1},
};

// The grid of `format`, copied into `dir` and opened with `mode`.
void openFormat(const TempDir& dir, const Format& format, int mode, CGrille& grid) {
  const std::string file = std::string(format.stem) + format.extension;
  test::copyGridFixtures(dir, kFolder, {file, std::string(format.stem) + ".xml"});
  test::openGrid(grid, dir.path() / file, mode);
}

// Tolerance on a node value: the rounding of its text form.
double nodeTolerance(const Format& format) {
  return format.scale > 1 ? 0.5 : std::string(format.extension) == ".grd" ? 1e-9 : 0;
}

TEST(Egm96Antilles, EveryFormatGivesTheExtentAndTheNodesOfTheOriginal) {
  const std::vector<Sample> nodes = samples("nodes.txt");
  ASSERT_EQ(nodes.size(), 13u * 21u);
  for (int mode : {kOpenForValues, kOpenInMemory}) {
    for (const Format& format : kFormats) {
      SCOPED_TRACE(std::string(format.stem) + " mode " + std::to_string(mode));
      TempDir dir;
      CGrille1D grid;
      openFormat(dir, format, mode, grid);
      EXPECT_EQ(grid.dataReady, true);
      EXPECT_EQ(grid.N_COLUMNS, 13);
      EXPECT_EQ(grid.N_LINES, 21);
      EXPECT_NEAR(grid.X_MIN, -64, 1e-12);
      EXPECT_NEAR(grid.X_MAX, -61, 1e-12);
      EXPECT_NEAR(grid.Y_MIN, 14, 1e-12);
      EXPECT_NEAR(grid.Y_MAX, 19, 1e-12);
      EXPECT_NEAR(grid.X_INC, 0.25, 1e-12);
      EXPECT_NEAR(grid.Y_INC, 0.25, 1e-12);
      EXPECT_EQ(grid.VALUES_NUMBER, 1);
      for (const Sample& node : nodes) {
        const int i = static_cast<int>(std::lround((node.longitude + 64) / 0.25));
        const int j = static_cast<int>(std::lround((node.latitude - 14) / 0.25));
        const double expected =
            format.scale > 1 ? std::round(node.value * format.scale) : node.value;
        ASSERT_NEAR(test::nodeValues(grid, i, j)[0], expected, nodeTolerance(format))
            << i << "," << j;
      }
    }
  }
}

TEST(Egm96Antilles, BilinearInterpolationAgreesWithProj) {
  const std::vector<Sample> points = samples("cct_points.txt");
  ASSERT_EQ(points.size(), 300u);
  for (const Format& format : kFormats) {
    SCOPED_TRACE(format.stem);
    TempDir dir;
    CGrille1D grid;
    openFormat(dir, format, kOpenForValues, grid);
    // Millimetre integers carry half a millimetre of rounding.
    const double tolerance = format.scale > 1 ? 0.5e-3 : 1e-6;
    double worst = 0;
    for (const Sample& point : points) {
      const test::Answer answer = test::interpolateAt(grid, point.longitude, point.latitude);
      ASSERT_EQ(answer.result, kInside);
      worst = std::max(worst, std::fabs(answer.values[0] / format.scale - point.value));
    }
    std::printf("%s: max |Lorvi - PROJ| %.1e m\n", format.stem, worst);
    EXPECT_LT(worst, tolerance);
  }
}

TEST(Egm96Antilles, SplineOfOrderFourDiffersFromProjsBilinearWithinACellsRelief) {
  TempDir dir;
  CGrille1D grid;
  openFormat(dir, kFormats[0], kOpenForValues, grid);
  grid.INTERPOLATION_TYPE = kSpline;
  grid.INTERPOLATION_ORDER = 4;
  double worst = 0, sum = 0;
  const std::vector<Sample> points = samples("cct_points.txt");
  for (const Sample& point : points) {
    const double difference =
        test::interpolateAt(grid, point.longitude, point.latitude).values[0] - point.value;
    worst = std::max(worst, std::fabs(difference));
    sum += difference * difference;
  }
  std::printf("spline - PROJ bilinear: max %.4f m, rms %.4f m\n", worst,
              std::sqrt(sum / points.size()));
  // The spline bends where bilinear interpolation cuts straight: over this
  // 15' grid, where the geoid changes by metres from node to node near the
  // trench, the two differ by decimetres (0.61 m at most, 0.15 m rms).
  EXPECT_GT(worst, 0.1);
  EXPECT_LT(worst, 1.0);
  EXPECT_LT(std::sqrt(sum / points.size()), 0.3);
  // At the nodes both methods give the node values.
  for (const Sample& node : samples("nodes.txt")) {
    ASSERT_NEAR(test::interpolateAt(grid, node.longitude, node.latitude).values[0], node.value,
                1e-9);
  }
}

TEST(Egm96Antilles, TheCacheOfTheTextGridIsTheIndependentlyWrittenBinaryGrid) {
  TempDir dir;
  CGrille1D grid;
  openFormat(dir, kFormats[0], kOpenForValues, grid);
  EXPECT_EQ(grid.NAME, (dir.path() / "egm96_antilles_tvd.bin").string());
  // The cache is that grid with one block more before its node records: the
  // record of what it was made from, whose source size is the text grid's.
  const test::CacheParts cache = test::splitCacheRecord(dir.read("egm96_antilles_tvd.bin"));
  EXPECT_EQ(cache.record.sourceSize,
            static_cast<int64_t>(std::filesystem::file_size(dir.path() / "egm96_antilles_tvd.mnt")));
  EXPECT_EQ(cache.withoutRecord, test::readFile(test::gridFixture(kFolder, "egm96_antilles_tvd_cache.bin")));
  EXPECT_EQ(grid.DESC, "Démonstration EGM96 (Antilles), pas une surface officielle");
  // The precision codes of the text records travel through the cache.
  int code = 0;
  test::nodeValues(grid, 0, 0, &code);
  EXPECT_EQ(code, 1);
  test::nodeValues(grid, 1, 0, &code);  // record 21
  EXPECT_EQ(code, 1);
  test::nodeValues(grid, 0, 20, &code);  // record 20
  EXPECT_EQ(code, 6);
}

}  // namespace
}  // namespace lorvi
