// Interpolation of grid values: bilinear with its edges, spline windows,
// unknown values, TRANSLATION, precision codes and the units of a request.
#include <cmath>

#include "geodesy/angle_units.h"
#include "grid/grid.h"
#include "grid/natural_spline.h"
#include "tests/grid/grid_test_support.h"

namespace lorvi {
namespace {

using namespace grid;
using test::Answer;
using test::interpolateAt;
using test::memoryGrid;
using test::TempDir;

// Longitude of the first column of the test grids: west of 0, so that no
// request is wrapped around the world.
constexpr double kWest = -100;

// A 4 x 3 grid from (kWest, 0) whose single value is 10 i + j at node (i, j),
// and whose code is 1 + i + 4 j, so that the code names its node.
CGrille codedGrid() {
  CGrille grid = memoryGrid(4, 3, 1, [](int i, int j, int) { return 10 * i + j; });
  grid.X_MIN = kWest;
  grid.X_MAX = kWest + 3;
  grid.CODE_PREC = 1;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 4; ++i) grid.codes[i + 4 * j] = 1 + i + 4 * j;
  }
  return grid;
}

int codeOf(int i, int j) { return 1 + i + 4 * j; }

TEST(Bilinear, OnNodesAndInCellsWithTheCodeOfTheNearestNode) {
  CGrille grid = codedGrid();
  grid.TRANSLATION = {0.5};
  struct Case {
    double x, y, value;
    int code;
  };
  const Case cases[] = {
      {1, 1, 11.5, codeOf(1, 1)},          // on a node
      {1.5, 1.5, 17, codeOf(2, 2)},        // cell centre: mean of the corners, code of D
      {1.25, 1.25, 14.25, codeOf(1, 1)},   // A
      {1.25, 1.75, 14.75, codeOf(1, 2)},   // B
      {1.75, 1.25, 19.25, codeOf(2, 1)},   // C
      {1.75, 1.75, 19.75, codeOf(2, 2)},   // D
      {1, 1 - 1e-11, 11.5, codeOf(1, 1)},  // a hair below a node line is on it
  };
  for (const Case& c : cases) {
    const Answer answer = interpolateAt(grid, kWest + c.x, c.y);
    EXPECT_EQ(answer.result, kInside) << c.x << "," << c.y;
    EXPECT_NEAR(answer.values[0], c.value, 1e-9) << c.x << "," << c.y;
    EXPECT_EQ(answer.code, c.code) << c.x << "," << c.y;
  }
}

// A cell inside the lattice has its four nodes read together: in every
// layout, for every value type, from the binary cache and from the value
// stores, each corner is the node it names. The grid has 4 columns and 3
// lines from (0, 40); node (i, j) holds 100 i + 10 j + k and the code
// 1 + i + 4 j, so the interpolation is exact and names the nearest node.
TEST(Bilinear, EveryLayoutTypeAndStoreReadsTheCornersOfItsCell) {
  const char* const types[] = {"INTEGER2", "INTEGER4", "REAL4", "REAL8"};
  for (int layout = kSW2N2E; layout <= kSE2W2N; ++layout) {
    CGrille order;  // the node of each record in this layout
    order.LAYOUT = layout;
    order.N_COLUMNS = 4;
    order.N_LINES = 3;
    std::string text = "0 3 40 42 1 1 " + std::to_string(layout) + " 0 2 1 0 0\n";
    for (long long r = 0; r < 12; ++r) {
      double position[3];
      int i = 0, j = 0;
      order.nodePosition(r, position, i, j);
      text += std::to_string(100 * i + 10 * j) + " " + std::to_string(100 * i + 10 * j + 1) + " " +
              std::to_string(1 + i + 4 * j) + "\n";
    }
    for (const char* type : types) {
      for (int mode : {kOpenForValues, kOpenInMemory}) {
        SCOPED_TRACE(testing::Message() << "layout " << layout << " " << type << " mode " << mode);
        TempDir dir;
        CGrille grid;
        const std::string xml = std::string(test::kBilinearXml) + "<VALUES_TYPE>" + type +
                                "</VALUES_TYPE>";
        ASSERT_EQ(test::openWritten(dir, grid, "cell.mnt", text, xml, mode).message, "");
        ASSERT_EQ(grid.fileBacked, mode == kOpenForValues);
        for (int i = 0; i < 3; ++i) {
          for (int j = 0; j < 2; ++j) {
            // Nearer B (i, j + 1), then nearer C (i + 1, j).
            const double x[2] = {i + 0.25, i + 0.75};
            const double y[2] = {j + 0.625, j + 0.125};
            const int code[2] = {1 + i + 4 * (j + 1), 1 + (i + 1) + 4 * j};
            for (int p = 0; p < 2; ++p) {
              const Answer answer = interpolateAt(grid, x[p], 40 + y[p]);
              EXPECT_EQ(answer.result, kInside);
              const double expected = 100 * x[p] + 10 * y[p];
              EXPECT_EQ(answer.values, (std::vector<double>{expected, expected + 1}))
                  << x[p] << "," << y[p];
              EXPECT_EQ(answer.code, code[p]) << x[p] << "," << y[p];
            }
          }
        }
      }
    }
  }
}

TEST(Bilinear, UpToOneStepBeyondAnEdgeTakesTheEdgeValues) {
  CGrille grid = codedGrid();  // columns 0..3, lines 0..2
  struct Case {
    double x, y, value;
    int code;
  };
  const Case cases[] = {
      {-0.5, -0.5, 0, codeOf(0, 0)},     // south-west corner
      {-0.5, 2.5, 2, codeOf(0, 2)},      // north-west corner
      {3.5, -0.5, 30, codeOf(3, 0)},     // south-east corner
      {3.5, 2.5, 32, codeOf(3, 2)},      // north-east corner
      {-0.5, 1.25, 1.25, codeOf(0, 1)},  // west edge, nearer line 1
      {-0.5, 1.75, 1.75, codeOf(0, 2)},  // west edge, nearer line 2
      {3.5, 0.25, 30.25, codeOf(3, 0)},  // east edge
      {3.5, 0.75, 30.75, codeOf(3, 1)}, {1.25, -0.5, 12.5, codeOf(1, 0)},  // south edge
      {1.75, -0.5, 17.5, codeOf(2, 0)}, {1.25, 2.5, 14.5, codeOf(1, 2)},   // north edge
      {1.75, 2.5, 19.5, codeOf(2, 2)},  {-0.9999, 1, 1, codeOf(0, 1)},
  };
  for (const Case& c : cases) {
    const Answer answer = interpolateAt(grid, kWest + c.x, c.y);
    EXPECT_EQ(answer.result, kInside) << c.x << "," << c.y;
    EXPECT_NEAR(answer.values[0], c.value, 1e-9) << c.x << "," << c.y;
    EXPECT_EQ(answer.code, c.code) << c.x << "," << c.y;
  }
}

TEST(Bilinear, FartherOutsideAnswersTheUnknownMarkerAndKeepsTheCode) {
  CGrille grid = codedGrid();
  grid.VALUE_UNK = -9999;
  const std::pair<double, double> outside[] = {{-1.5, 1}, {4.01, 1}, {1, -1.5},
                                               {1, 3.01}, {NAN, 1},  {1e300, 1}};
  for (auto [x, y] : outside) {
    const Answer answer = interpolateAt(grid, kWest + x, y);
    EXPECT_EQ(answer.result, kOutside) << x << "," << y;
    EXPECT_EQ(answer.values[0], -9999) << x << "," << y;
    EXPECT_EQ(answer.code, -7) << x << "," << y;
  }
  grid.VALUE_UNK_TO_ZERO = true;
  EXPECT_EQ(interpolateAt(grid, kWest - 1.5, 1).values[0], 0.0);
}

TEST(Bilinear, AnUnknownCornerValueSpoilsOnlyItsOwnIndex) {
  // 4 x 4 nodes: room for the spline's window of 4.
  CGrille grid = memoryGrid(
      4, 4, 2, [](int i, int j, int k) { return i == 1 && j == 1 && k == 0 ? -9999 : 1 + k; });
  grid.VALUE_UNK = -9999;
  grid.TRANSLATION = {10, 20};
  Answer answer = interpolateAt(grid, 0.5, 0.5);
  EXPECT_EQ(answer.values, (std::vector<double>{-9999, 22}));
  answer = interpolateAt(grid, 0.5, 0.5, kSpline);
  EXPECT_EQ(answer.result, kInside);
  EXPECT_EQ(answer.values, (std::vector<double>{-9999, -9999}));

  // Without a marker, the same value is interpolated like any other.
  grid.VALUE_UNK = 0;
  answer = interpolateAt(grid, 1, 1);
  EXPECT_EQ(answer.values, (std::vector<double>{-9999 + 10, 22}));
  // Unknown values read as zero take part as zeros.
  grid.VALUE_UNK = -9999;
  grid.VALUE_UNK_TO_ZERO = true;
  answer = interpolateAt(grid, 1, 1);
  EXPECT_EQ(answer.values, (std::vector<double>{10, 22}));
}

TEST(NaturalSpline, MatchesTheSplineComputedByHand) {
  // y = 0 1 0 0 at positions 1..4: second derivatives 0, -3.6, 2.4, 0.
  const double y[4] = {0, 1, 0, 0};
  double work[8];
  struct Case {
    double t, value;
  };
  const Case cases[] = {{1, 0},
                        {2, 1},
                        {3, 0},
                        {4, 0},
                        {2.5, 0.575},
                        {0.5, -0.8},  // before the first sample: end slope 1.6
                        {5, 0.4},     // after the last: end slope 0.4
                        {1.5, 0.5 + 0.25 / 6 * 1.5 * 3.6}};
  for (const Case& c : cases) EXPECT_NEAR(naturalSpline(y, 4, c.t, work), c.value, 1e-12) << c.t;
}

// A plane sampled on a 10 x 10 grid: the natural spline reproduces it
// exactly, inside and beyond the east and north edges.
CGrille planeGrid() {
  CGrille grid = memoryGrid(10, 10, 1, [](int i, int j, int) { return 2 + 3 * i - j; });
  grid.X_MIN = kWest;
  grid.X_MAX = kWest + 9;
  grid.INTERPOLATION_TYPE = kSpline;
  grid.INTERPOLATION_ORDER = 4;
  return grid;
}

TEST(Spline, ReproducesAPlaneAndPassesThroughTheNodes) {
  CGrille grid = planeGrid();
  grid.TRANSLATION = {100};  // not added by the spline
  const std::pair<double, double> points[] = {{0, 0},     {0.5, 0.5}, {4.3, 7.7},
                                              {8.9, 0.1}, {9.5, 9.5}, {9.99, 3}};
  for (auto [x, y] : points) {
    const Answer answer = interpolateAt(grid, kWest + x, y);
    EXPECT_EQ(answer.result, kInside) << x << "," << y;
    EXPECT_NEAR(answer.values[0], 2 + 3 * x - y, 1e-9) << x << "," << y;
  }
  CGrille curved = memoryGrid(6, 6, 1, [](int i, int j, int) { return std::sin(i) * j * j; });
  curved.INTERPOLATION_TYPE = kSpline;
  curved.INTERPOLATION_ORDER = 5;
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) {
      EXPECT_NEAR(interpolateAt(curved, i, j).values[0], std::sin(i) * j * j, 1e-12);
    }
  }
}

TEST(Spline, TheWindowIsPushedInsideAtTheEdges) {
  // Changing a node outside the window leaves the answer as it was.
  auto answerWithNode = [](int column, double x) {
    CGrille grid = planeGrid();
    grid.real8Values[column + 10 * 5] += 50;
    return interpolateAt(grid, kWest + x, 5.5).values[0];
  };
  const double west = answerWithNode(9, 0.5);
  EXPECT_EQ(answerWithNode(4, 0.5), west);  // columns 0..3
  EXPECT_NE(answerWithNode(3, 0.5), west);
  const double east = answerWithNode(0, 9.5);
  EXPECT_EQ(answerWithNode(5, 9.5), east);  // columns 6..9
  EXPECT_NE(answerWithNode(6, 9.5), east);
  const double middle = answerWithNode(0, 4.5);
  EXPECT_EQ(answerWithNode(2, 4.5), middle);  // columns 3..6
  EXPECT_NE(answerWithNode(3, 4.5), middle);
  EXPECT_NE(answerWithNode(6, 4.5), middle);
  EXPECT_EQ(answerWithNode(7, 4.5), middle);
}

TEST(Spline, ReachAndCodesDifferFromTheBilinearMethod) {
  CGrille grid = planeGrid();
  grid.CODE_PREC = 1;
  for (int r = 0; r < 100; ++r) grid.codes[r] = 1000 + r;
  struct Case {
    double x, y;
    int result, code;
  };
  const Case cases[] = {
      {-1e-11, 0, kInside, 1000},  // within the tolerance of the first column
      {-0.001, 3, kOutside, -7},   // nothing west of the lattice
      {3, -0.001, kOutside, -7},
      {3.5, 4.5, kInside, 1000 + 4 + 10 * 5},  // a tie: the later node of the window wins
      {3.4, 4.6, kInside, 1000 + 3 + 10 * 5},
      {9.4, 2, kInside, 1000 + 9 + 20},
      {9.7, 2, kInside, -7},  // more than half a step east: no node near
      {9.99, 9.99, kInside, -7},
      {10.0, 2, kOutside, -7},
  };
  for (const Case& c : cases) {
    const Answer answer = interpolateAt(grid, kWest + c.x, c.y);
    EXPECT_EQ(answer.result, c.result) << c.x << "," << c.y;
    EXPECT_EQ(answer.code, c.code) << c.x << "," << c.y;
  }
}

// A lookup changes nothing in the grid (threads share open grids).
TEST(Spline, OrderZeroRunsWithFourAndLeavesTheGridAsItIs) {
  CGrille grid = planeGrid();
  grid.INTERPOLATION_ORDER = 0;
  EXPECT_NEAR(interpolateAt(grid, kWest + 2.5, 2.5).values[0], 2 + 7.5 - 2.5, 1e-12);
  EXPECT_EQ(grid.INTERPOLATION_ORDER, 0);
}

TEST(RequestUnits, PointsAreConvertedToTheNodeUnitAndWrapOnceAroundTheWorld) {
  // Nodes every degree from longitude 0 to 359, value = longitude.
  CGrille degrees = memoryGrid(360, 2, 1, [](int i, int, int) { return i; });
  EXPECT_NEAR(interpolateAt(degrees, -2, 0.5).values[0], 358, 1e-9);
  EXPECT_NEAR(interpolateAt(degrees, -kPi / 180 * 2, kPi / 180 * 0.5, 0, kRadians).values[0], 358,
              1e-9);
  EXPECT_NEAR(interpolateAt(degrees, 7200, 1800, 0, kSeconds).values[0], 2, 1e-9);

  // The same lattice in seconds of arc, asked in degrees.
  CGrille seconds = degrees;
  seconds.NODE_COORD_UNIT = kSeconds;
  seconds.X_MAX = 359 * 3600.0;
  seconds.Y_MAX = 3600.0;
  seconds.X_INC = seconds.Y_INC = 3600.0;
  EXPECT_NEAR(interpolateAt(seconds, 12.25, 0.5).values[0], 12.25, 1e-9);
  EXPECT_NEAR(interpolateAt(seconds, -2, 0.5).values[0], 358, 1e-9);

  // A lattice that starts west of 0 is not wrapped.
  CGrille west = memoryGrid(5, 2, 1, [](int i, int, int) { return i; });
  west.X_MIN = -3;
  west.X_MAX = 1;
  EXPECT_NEAR(interpolateAt(west, -2, 0.5).values[0], 1, 1e-9);
}

}  // namespace
}  // namespace lorvi
