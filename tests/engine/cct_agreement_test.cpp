// Datum changes and projections of every seven-parameter transformation of
// the shipped data file, in both directions, against PROJ's cct (fixtures of
// tools/make_engine_cct_fixtures.py): within 1e-9 degree and 1 mm in the
// computation, and to the last printed digit in the files Lorvi writes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "app/lorvi_app.h"
#include "engine/file_layouts.h"
#include "engine/input_file.h"
#include "engine/point_conversion.h"
#include "tests/engine/cct_fixture.h"
#include "tests/engine/engine_e2e.h"
#include "tests/engine/shipped_catalog.h"

namespace lorvi {
namespace {

namespace fs = std::filesystem;

// One degree of latitude is about 111 km, so 1e-9 degree is about 0.1 mm on the ground, tighter
// than the metre tolerance below.
constexpr double kDegreeTolerance = 1e-9;
constexpr double kMetreTolerance = 1e-3;

// Directory iteration has no specified order; sorting keeps the point numbers in failure messages
// the same from run to run.
std::vector<fs::path> fixtureFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(std::string(LORVI_FIXTURE_DIR) + "/engine/cct")) {
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// One side of a request, as the fixture's arguments give it.
struct Side {
  int system = 0;
  CoordinateType type = CoordinateType::kNone;
  // Stays 0 unless the type is projected.
  int projection = 0;
  int formatCode = 0;
};

// The format code of the -f code `code` for coordinate type `type`.
int formatCodeOf(CoordinateType type, int code) {
  // A pair without a layout gives -1 instead of dereferencing null.
  const FileLayout* layout = layoutOfCode(type, code);
  return layout != nullptr ? layout->formatCode : -1;
}

// Reads "-sys1 S -sys2 T -typcoor1 ... -typcoor2 ... -f1 C {in} -f2 C {out}".
std::pair<Side, Side> sidesOf(const std::string& arguments) {
  std::vector<std::string> words = test::wordsOf(arguments);
  // Numbers collect under the last option seen: "-typcoor2 3 920" gives values["-typcoor2"] = {3,
  // 920}. A leading '-' always starts an option, so negative numbers cannot be read here, and
  // words such as {in} are skipped.
  std::map<std::string, std::vector<int>> values;
  std::string option;
  for (const std::string& word : words) {
    if (word[0] == '-') {
      option = word;
    } else if (word[0] != '{') {
      values[option].push_back(std::stoi(word));
    }
  }
  // Each option read here must be present with its numbers, because the indexing is unchecked.
  auto side = [&](const std::string& n) {
    Side s;
    s.system = values["-sys" + n][0];
    s.type = coordinateTypeNamed(values["-typcoor" + n][0]).value_or(CoordinateType::kNone);
    // Only a projected type has its projection as second number; for other types the further
    // numbers are ignored.
    if (s.type == CCoor::kProjected) s.projection = values["-typcoor" + n][1];
    s.formatCode = formatCodeOf(s.type, values["-f" + n][0]);
    return s;
  };
  return {side("1"), side("2")};
}

class CctAgreement : public ::testing::Test {
 protected:
  // The catalog is global to the process, so it is loaded once for the suite and emptied
  // afterwards, leaving nothing for later tests.
  static void SetUpTestSuite() { test::loadShippedCatalog(); }
  static void TearDownTestSuite() { theApp().catalog = Catalog(); }
};

TEST_F(CctAgreement, ConversionsAgreeWithProjWithinAMillimetreAndANanodegree) {
  int points = 0;
  for (const fs::path& path : fixtureFiles()) {
    SCOPED_TRACE(path.filename().string());
    test::CctFixture fixture = test::readCctFixture(path.string());
    auto [input, output] = sidesOf(fixture.arguments);
    const FileLayout* inLayout = layoutOf(input.formatCode);
    const FileLayout* outLayout = layoutOf(output.formatCode);
    ASSERT_NE(inLayout, nullptr);
    ASSERT_NE(outLayout, nullptr);
    // The input layout alone decides the vertical type, and both points receive it. The conversion
    // is therefore given no grids.
    const VerticalType verticalType =
        inLayout->coordinateType == CCoor::kCartesian || !inLayout->thirdIsAltitude
            ? VerticalType::kEllipsoidalHeight
            : VerticalType::kAltitude;
    test::TempDir dir;
    std::string lines;
    for (const std::string& line : fixture.inputs) lines += line + "\n";
    dir.write("in.txt", lines);
    In_Fic file((dir.path() / "in.txt").string());
    file.formatCode = input.formatCode;
    const RequestGrids noGrids;
    GeoidUse geoid = GeoidUse::kNotAsked;
    // Input lines and expected rows pair up by order alone: each pass reads exactly one point, so
    // a skipped line would shift all later comparisons.
    for (const std::vector<double>& expected : fixture.expected) {
      CCoor source = test::pointOf(test::systemOf(input.system, input.projection), input.type,
                                   verticalType);
      CCoor result = test::pointOf(test::systemOf(output.system, output.projection), output.type,
                                   verticalType);
      ASSERT_EQ(file.readPoint(source), PointOutcome::kOk);
      EXPECT_EQ(convertStandard(test::appChoices(), source, result, noGrids, geoid),
                PointOutcome::kOk);
      // The third value is held in a different field depending on the output layout; cartesian
      // output does not use it.
      double third = outLayout->thirdIsAltitude ? result.altitude : result.height;
      std::vector<double> got;
      switch (output.type) {
        case CCoor::kCartesian: got = {result.x, result.y, result.z}; break;
        case CCoor::kGeographic: got = {result.longitude, result.latitude, third}; break;
        default: got = {result.easting, result.northing, third}; break;
      }
      for (size_t k = 0; k < 3; ++k) {
        // The unit comes from the fixture's column, so one row can mix degrees and metres.
        double tolerance = fixture.columns[k] == "deg" ? kDegreeTolerance : kMetreTolerance;
        // The point number runs on across fixtures from 0; the trace names the file.
        ASSERT_NEAR(got[k], expected[k], tolerance) << "column " << k << " of point " << points;
      }
      ++points;
    }
  }
  // Without this floor, an empty fixture directory would pass with nothing compared.
  EXPECT_GE(points, 8000);
}

TEST(CctAgreementEndToEnd, OutputFilesCarryTheReferenceValues) {
  // One program directory serves all the fixtures, so files left by one run are still there for
  // the next.
  test::ProgramDir program;
  for (const fs::path& path : fixtureFiles()) {
    SCOPED_TRACE(path.filename().string());
    test::CctFixture fixture = test::readCctFixture(path.string());
    test::expectOutputAgrees(program, fixture);
  }
}

}  // namespace
}  // namespace lorvi
