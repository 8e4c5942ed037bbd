// A data file for geographic and cartesian work only, without any projection
// line: its systems, transformations, geoid and shift grids work as they do
// with projections, and an unused projection line changes nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/cct_fixture.h"
#include "tests/engine/engine_e2e.h"

namespace lorvi {
namespace {

using test::runLorvi;

// The shipped data file without its PRC and PROJ lines.
std::string withoutProjections(const std::string& data) {
  std::string kept;
  for (const std::string& line : test::linesOf(data)) {
    if (line.rfind("PRC ", 0) == 0 || line.rfind("PROJ ", 0) == 0) continue;
    kept += line + "\n";
  }
  return kept;
}

const std::string kUnusedProjection =
    "PRC 990 0 7019 500000 0 1 2 -45 0 0.9996 0 0 0 2 UTM Nord fuseau 23 (GRS80)\n";

// The first point of a cct fixture of PROJ: its input words and its values.
test::CctFixture firstPointOf(const std::string& fixture) {
  test::CctFixture f =
      test::readCctFixture(std::string(LORVI_FIXTURE_DIR) + "/engine/cct/" + fixture);
  f.inputs.resize(1);
  f.expected.resize(1);
  return f;
}

class DataFileWithoutProjections : public ::testing::Test {
 protected:
  void SetUp() override { bare = withoutProjections(program.program().read("DataANT.txt")); }

  // The request run with the data file without projections, then with the
  // unused projection line: both runs print and write the same bytes. Returns
  // the first run; `written` is its output file.
  test::RunResult runBoth(const std::vector<std::string>& request, std::string& written) {
    program.program().write("DataANT.txt", bare);
    const test::RunResult first = runLorvi(program, request);
    written = program.working().exists("out.txt") ? program.working().read("out.txt") : "";
    program.program().write("DataANT.txt", bare + kUnusedProjection);
    const test::RunResult second = runLorvi(program, request);
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.err, second.err);
    EXPECT_EQ(first.status, second.status);
    if (!written.empty()) {
      EXPECT_EQ(written, program.working().read("out.txt"));
    }
    return first;
  }

  test::ProgramDir program;
  std::string bare;
};

// Each number agrees with its reference within half a printed digit plus
// `tolerance` (metres; for angles, over 111 km a degree); those of `changed`
// differ from the value given.
void expectValues(const std::vector<std::string>& words, const std::vector<double>& expected,
                  const std::vector<double>& given, double tolerance) {
  ASSERT_EQ(words.size(), expected.size());
  for (size_t k = 0; k < words.size(); ++k) {
    const double allowed = k < 2 ? 0.5e-8 + tolerance / 111000.0 : 0.5e-3 + tolerance;
    EXPECT_NEAR(std::stod(words[k]), expected[k], allowed) << k;
    if (k < given.size()) {
      EXPECT_GT(std::fabs(std::stod(words[k]) - given[k]), allowed) << k;
    }
  }
}

// Seven-parameter change 643 -> 915 (PROJ, fixture 643_915_geo); grid change
// 425 -> 915 through the demonstration shift grid, which reproduces the
// seven-parameter transformation within 5 mm (PROJ, fixture 425_915_geo);
// a height turned into an altitude through the geoid grid of vertical system
// 6 (PROJ's vgridshift on EGM96 gives N = -42.560382: altitude 15.250).
// Without the fix the datum change was not applied and no geoid was found:
// the input came out again.
TEST_F(DataFileWithoutProjections, ConvertsAsWithProjectionsInBothModes) {
  const test::CctFixture sevenParameters = firstPointOf("643_915_geo.txt");
  const test::CctFixture shiftGrid = firstPointOf("425_915_geo.txt");
  const std::vector<std::string> seven = test::wordsOf(sevenParameters.inputs[0]);
  const std::vector<std::string> grid = test::wordsOf(shiftGrid.inputs[0]);
  const std::vector<double> sevenGiven = {std::stod(seven[0]), std::stod(seven[1]),
                                          std::stod(seven[2])};
  const std::vector<double> gridGiven = {std::stod(grid[0]), std::stod(grid[1])};
  struct Case {
    const char* what;
    std::vector<std::string> request;  // without -mode, files or point
    std::vector<std::string> point;    // the point in point mode
    std::string line;                  // the point in file mode
    const char* f1;                    // layout codes of the two files
    const char* f2;
    std::vector<double> expected;      // printed in point mode
    std::vector<double> expectedInFile;  // after the name in file mode
    std::vector<double> given;         // values that must have changed
    double tolerance;
  } const cases[] = {
      {"seven parameters",
       {"-type", "1", "-sys1", "643", "-sys2", "915", "-alt", "1", "-typcoor1", "2", "2", "1",
        "-typcoor2", "2", "2", "1"},
       {"-lon", seven[0], "-lat", seven[1], "-he", seven[2]},
       "P1 " + sevenParameters.inputs[0], "2", "2", sevenParameters.expected[0],
       sevenParameters.expected[0], sevenGiven, 0.0},
      // Sainte-Anne is a 2-D system: the fixture's third value, a height for
      // PROJ, is given as an altitude, which stands for the height without a
      // vertical system and is written back as it was given.
      {"datum-shift grid",
       {"-type", "2", "-sys1", "425", "-sys2", "915", "-alt", "2", "-typcoor1", "2", "2", "1",
        "-typcoor2", "2", "2", "1"},
       {"-lon", grid[0], "-lat", grid[1], "-H", grid[2]}, "P1 " + shiftGrid.inputs[0], "1", "1",
       {shiftGrid.expected[0][0], shiftGrid.expected[0][1], std::stod(grid[2])},
       {shiftGrid.expected[0][0], shiftGrid.expected[0][1], std::stod(grid[2])}, gridGiven,
       0.005},
      {"height to altitude through the geoid",
       {"-type", "1", "-sys1", "643", "-sys2", "643", "-alt", "1", "6", "-typcoor1", "2", "2",
        "1", "-typcoor2", "2", "2", "1"},
       {"-lon", "-61.18920447", "-lat", "16.24962344", "-he", "-27.310"},
       "P1 -61.18920447 16.24962344 -27.310", "2", "1",
       {-61.18920447, 16.24962344, -27.310, 15.250}, {-61.18920447, 16.24962344, 15.250}, {},
       0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> point = {"-mode", "0"};
    point.insert(point.end(), c.request.begin(), c.request.end());
    point.insert(point.end(), c.point.begin(), c.point.end());
    std::string written;
    test::RunResult run = runBoth(point, written);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    expectValues(test::wordsOf(run.out), c.expected, c.given, c.tolerance);

    program.working().write("in.txt", c.line + "\n");
    std::vector<std::string> file = {"-mode", "1"};
    file.insert(file.end(), c.request.begin(), c.request.end());
    file.insert(file.end(), {"-f1", c.f1, "in.txt", "-f2", c.f2, "out.txt"});
    run = runBoth(file, written);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> words = test::wordsOf(written);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words[0], "P1");
    words.erase(words.begin());
    expectValues(words, c.expectedInFile, c.given, c.tolerance);
  }
}

}  // namespace
}  // namespace lorvi
