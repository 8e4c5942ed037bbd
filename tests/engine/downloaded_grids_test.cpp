// The grids users download, named as they come in the data file's GR1D and
// GR3D lines, without XML header: Debian's egm96_15.gtx, the same geoid as
// GDAL writes it in ESRI ascii and in Geodetic TIFF (deflate with tiles,
// plain strips, LZW of 64-bit floats), a TIFF of two nested grids, and the
// NTF -> RGF93 offsets as a TIFF (tools/make_downloaded_grids.py makes them
// into the build folder). The built program runs on a few thousand points,
// both sides of the antimeridian and near the poles among them, and agrees
// with PROJ's cct run on the same points in the same test.
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "grid/grid.h"
#include "tests/engine/engine_e2e.h"

namespace lorvi {
namespace {

namespace fs = std::filesystem;

const fs::path kGrids = fs::path(LORVI_BINARY_DIR) / "downloaded_grids";

// What a command printed on its standard output; a failure of the test
// when it does not end with status 0.
std::string commandOutput(const std::string& command) {
  std::string out;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << command;
    return out;
  }
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  EXPECT_EQ(status, 0) << command << "\n" << out.substr(0, 2000);
  return out;
}

// The grids `script` makes, once for every test of the build folder: into
// a folder of their own first, renamed to `folder` when complete, so that
// tests run side by side never see half of them.
void makeGrids(const fs::path& folder, const std::string& script) {
  if (fs::exists(folder)) return;
  const fs::path part = folder.string() + "." + std::to_string(getpid());
  const std::string path = std::string(LORVI_SOURCE_DIR) + "/tools/" + script;
  ASSERT_EQ(std::system(("/usr/bin/python3 " + path + " " + part.string()).c_str()), 0);
  std::error_code ignored;
  fs::rename(part, folder, ignored);  // another test may have made them meanwhile
  fs::remove_all(part, ignored);
  ASSERT_TRUE(fs::exists(folder));
}

struct Point {
  double longitude, latitude;
};

// Points over the whole globe (a Weyl sequence), and on both sides of the
// antimeridian and near the poles.
std::vector<Point> worldPoints() {
  std::vector<Point> points;
  constexpr int kSpread = 2500;
  for (int k = 0; k < kSpread; ++k) {
    points.push_back({-180.0 + std::fmod(k * 137.50776405, 360.0),
                      -90.0 + std::fmod(k * 61.803398875 + 0.37, 180.0)});
  }
  for (double longitude : {179.999, 179.9, 179.87, 179.75, 180.0, -180.0, -179.999, -179.93,
                           -179.875}) {
    for (double latitude : {-90.0, -89.99, -89.9, -45.1, 0.05, 30.3, 89.9, 89.99, 90.0}) {
      points.push_back({longitude, latitude});
    }
  }
  return points;
}

// Points inside a box.
std::vector<Point> boxPoints(double west, double south, double east, double north, int count) {
  std::vector<Point> points;
  for (int k = 0; k < count; ++k) {
    points.push_back({west + std::fmod(k * 0.61803398875, 1.0) * (east - west),
                      south + std::fmod(k * 0.75487766625 + 0.1, 1.0) * (north - south)});
  }
  return points;
}

// PROJ's cct run on `points` (longitude latitude 0 0): the numbers of each line.
std::vector<std::vector<double>> cct(const std::string& operation,
                                     const std::vector<Point>& points) {
  test::TempDir dir;
  std::ostringstream lines;
  lines.precision(12);
  for (const Point& p : points) lines << p.longitude << ' ' << p.latitude << " 0 0\n";
  dir.write("in.txt", lines.str());
  const std::string out =
      commandOutput("cct -d 12 " + operation + " " + (dir.path() / "in.txt").string() + " 2>&1");
  std::vector<std::vector<double>> values;
  for (const std::string& line : test::linesOf(out)) {
    std::vector<double> numbers;
    for (const std::string& word : test::wordsOf(line)) numbers.push_back(std::stod(word));
    values.push_back(numbers);
  }
  return values;
}

// A data file of one world-wide 3-D system on WGS 84 and one vertical system
// whose geoid grid is `grid`.
std::string worldData(const std::string& grid) {
  return "ELG 7030 6378137 6356752.3142 298.257223563 0.0066943799901413165 WGS 84\n"
         "LGO 1 2 0 Greenwich\n"
         "REG 979 7030 1 3D Monde : WGS 84\n"
         "REA 1 EGM96\n"
         "PRC 920 0 7030 500000 0 1 2 -63 0 0.9996 0 0 0 2 UTM Nord fuseau 20\n"
         "ZNE 979 2 -180 -90 180 90\n"
         "TYPCOOR 979 1 2 3\n"
         "UNIT 979 1 2 3 4 5 6 10 11 12\n"
         "GR1D grilles/" + grid + " 979 1\n";
}

// NTF (Clarke 1880 IGN) and RGF93 (GRS 80), joined by the offsets grid `grid`.
std::string franceData(const std::string& grid) {
  return "ELG 7011 6378249.2 6356515 293.4660212936269 0.0068034876462998994 Clarke 1880 IGN\n"
         "ELG 7019 6378137 6356752.3141 298.257222101 0.0066943800229007869 GRS 1980\n"
         "LGO 1 2 0 Greenwich\n"
         "REG 275 7011 1 3D France : NTF\n"
         "REG 171 7019 1 3D France : RGF93\n"
         "PRC 931 0 7019 500000 0 1 2 3 0 0.9996 0 0 0 2 UTM Nord fuseau 31\n"
         "TSG0 275 171 -168 -60 320\n"
         "ZNE 275 2 -5.5 41 10.1 52\n"
         "ZNE 171 2 -5.5 41 10.1 52\n"
         "TYPCOOR 275 1 2 3\n"
         "TYPCOOR 171 1 2 3\n"
         "UNIT 275 1 2 3 4 5 6 10 11 12\n"
         "UNIT 171 1 2 3 4 5 6 10 11 12\n"
         "GR3D grilles/" + grid + " 275 171\n";
}

class DownloadedGrids : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { makeGrids(kGrids, "make_downloaded_grids.py"); }

  // The program directory with `data` as its data file and the grid `name`.
  void install(const std::string& data, const std::string& name) {
    program.program().write("DataANT.txt", data);
    fs::copy_file(kGrids / name, program.dir() / "grilles" / name,
                  fs::copy_options::overwrite_existing);
  }

  // Converts `points` in file mode ("Pk longitude latitude value") and
  // returns the numbers of each output line after its name. Lines that flag
  // the next one must say `expectedFlag` (none expected when it is empty).
  std::vector<std::vector<double>> convert(const std::vector<Point>& points, double value,
                                           const std::vector<std::string>& request,
                                           const std::string& expectedErr,
                                           const std::string& expectedFlag = "",
                                           const char* outputLayout = "1") {
    std::ostringstream lines;
    lines.precision(12);
    for (size_t k = 0; k < points.size(); ++k) {
      lines << 'P' << k << ' ' << points[k].longitude << ' ' << points[k].latitude << ' '
            << value << '\n';
    }
    program.working().write("in.txt", lines.str());
    std::vector<std::string> arguments = request;
    for (const char* word : {"-typcoor1", "2", "2", "1", "-typcoor2", "2", "2", "1", "-f1", "2",
                             "in.txt", "-f2", outputLayout, "out.txt"}) {
      arguments.push_back(word);
    }
    const test::RunResult run = test::runLorvi(program, arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, expectedErr.size()), expectedErr) << run.err;
    std::vector<std::vector<double>> values;
    for (const std::string& line : test::linesOf(program.working().read("out.txt"))) {
      if (line.rfind("* ATTENTION", 0) == 0) {
        EXPECT_FALSE(expectedFlag.empty()) << line;
        EXPECT_NE(line.find(expectedFlag), std::string::npos) << line;
        continue;
      }
      std::vector<std::string> words = test::wordsOf(line);
      EXPECT_EQ(words.size(), 4u) << line;
      std::vector<double> numbers;
      for (size_t k = 1; k < words.size(); ++k) numbers.push_back(std::stod(words[k]));
      values.push_back(numbers);
    }
    EXPECT_EQ(values.size(), points.size());
    return values;
  }

  // Altitudes from heights of 100 m through the geoid grid `name`, against
  // h - N with N from cct +proj=vgridshift on `reference` (the same file
  // unless PROJ cannot read it).
  void expectAltitudesAgree(const std::string& name, const std::vector<Point>& points,
                            const std::string& expectedErr = "", std::string reference = "") {
    if (reference.empty()) reference = name;
    install(worldData(name), name);
    constexpr double kHeight = 100.0;
    const auto lorvi = convert(points, kHeight,
                               {"-mode", "1", "-type", "1", "-sys1", "979", "-sys2", "979",
                                "-alt", "1", "1"},
                               expectedErr);
    const auto proj =
        cct("+proj=vgridshift +multiplier=1 +grids=" + (kGrids / reference).string(), points);
    ASSERT_EQ(proj.size(), points.size());
    ASSERT_EQ(lorvi.size(), points.size());
    for (size_t k = 0; k < points.size(); ++k) {
      const double expected = kHeight - proj[k][2];
      EXPECT_NEAR(lorvi[k][2], expected, 1e-3)
          << name << " at " << points[k].longitude << ' ' << points[k].latitude;
    }
  }

  test::ProgramDir program;
};

TEST_F(DownloadedGrids, GeoidGridsAgreeWithProjOverTheGlobeAndAcrossTheAntimeridian) {
  const std::vector<Point> points = worldPoints();
  for (const char* name : {"egm96_15.gtx", "egm96_deflate.tif", "egm96_strips.tif",
                           "egm96_lzw64.tif"}) {
    expectAltitudesAgree(name, points);
  }
  // The ESRI grid is read once into its binary cache, which says so. PROJ
  // does not read ESRI grids: the reference is the grid GDAL wrote it from.
  expectAltitudesAgree("egm96_15.asc", points, "Creation du fichier binaire  grilles/egm96_15.bin",
                       "egm96_15.gtx");
}

// The file of two grids: a point takes its undulation from the finer grid
// where it covers the point (its values are 10 m above the coarse ones),
// from the coarse grid elsewhere, as PROJ does.
TEST_F(DownloadedGrids, TheFinestOfNestedGridsServesAsInProj) {
  // The coarse grid's nodes run from 64 W to 58.25 W and 13.25 N to 19 N.
  std::vector<Point> points = boxPoints(-63.9, 13.3, -58.3, 18.9, 800);
  const std::vector<Point> inner = boxPoints(-61.95, 14.55, -60.05, 16.45, 200);
  points.insert(points.end(), inner.begin(), inner.end());
  expectAltitudesAgree("nested.tif", points);
}

// 16-bit integers with a scale and an offset, pixels as points.
TEST_F(DownloadedGrids, ScaledIntegersAgreeWithProj) {
  expectAltitudesAgree("scaled_int16.tif", boxPoints(-63.9, 13.3, -58.3, 18.9, 500));
}

// A node without value (nodata) gives no undulation to the points of the
// cells around it; the other cells are interpolated as PROJ does.
TEST_F(DownloadedGrids, ANodataNodeGivesNoValue) {
  CGrille1D grid;
  grid.NAME = (kGrids / "nodata.tif").string();
  ASSERT_EQ(grid.open(grid::kOpenForValues, true), "");
  const std::vector<Point> known = {{-60.0, 15.0}, {-60.5, 16.5}, {-59.2, 14.7}};
  const auto proj = cct("+proj=vgridshift +multiplier=1 +grids=" + grid.NAME, known);
  ASSERT_EQ(proj.size(), known.size());
  for (size_t k = 0; k < known.size(); ++k) {
    const double at[3] = {known[k].longitude, known[k].latitude, 0.0};
    double value = 0.0;
    int code = 0;
    ASSERT_TRUE(grid.interpolateKnown(grid::kDegrees, at, &value, code)) << k;
    EXPECT_NEAR(value, proj[k][2], 1e-9) << k;
  }
  for (const Point& p : {Point{-59.0, 16.0}, Point{-58.5, 16.5}, Point{-58.7, 15.6}}) {
    const double at[3] = {p.longitude, p.latitude, 0.0};
    double value = 0.0;
    int code = 0;
    EXPECT_FALSE(grid.interpolateKnown(grid::kDegrees, at, &value, code))
        << p.longitude << ' ' << p.latitude;
  }
}

TEST_F(DownloadedGrids, HorizontalOffsetsShiftLikeTheNtv2GridTheyComeFrom) {
  install(franceData("ntf_r93.tif"), "ntf_r93.tif");
  const std::vector<Point> points = boxPoints(-5.2, 41.3, 9.8, 51.7, 3000);
  // Heights in, heights out: the request needs no geoid.
  const auto lorvi = convert(points, 50.0,
                             {"-mode", "1", "-type", "2", "-sys1", "275", "-sys2", "171"}, "", "",
                             "2");
  const auto proj = cct("+proj=hgridshift +grids=/usr/share/proj/ntf_r93.gsb", points);
  ASSERT_EQ(proj.size(), points.size());
  ASSERT_EQ(lorvi.size(), points.size());
  constexpr double kMetresPerDegree = 111320.0;
  constexpr double kTolerance = 0.002;  // metres
  for (size_t k = 0; k < points.size(); ++k) {
    const double north = (lorvi[k][1] - proj[k][1]) * kMetresPerDegree;
    const double east = (lorvi[k][0] - proj[k][0]) * kMetresPerDegree *
                        std::cos(proj[k][1] * M_PI / 180.0);
    EXPECT_LT(std::hypot(east, north), kTolerance)
        << points[k].longitude << ' ' << points[k].latitude;
  }
}

TEST_F(DownloadedGrids, ATruncatedGridStopsTheStartNamingTheFile) {
  const struct {
    const char* name;
    const char* err;
  } cases[] = {
      {"truncated.gtx",
       "grilles/truncated.gtx :\nLe fichier est trop court pour les 1038240 noeuds de son "
       "en-tete\n"},
      {"truncated.tif", "grilles/truncated.tif :\nImage 1 du fichier TIFF illisible\n"},
  };
  for (const auto& c : cases) {
    install(worldData(c.name), c.name);
    const test::RunResult run =
        test::runLorvi(program, {"-mode", "0", "-type", "1", "-sys1", "979", "-sys2", "979",
                                 "-typcoor1", "2", "2", "1", "-typcoor2", "2", "2", "1", "-lon",
                                 "1", "-lat", "2", "-he", "3", "-alt", "1", "1"});
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
  }
}

// Files of several grids (tools/make_nested_grids.py): NTv2 sub-grids in
// both forms and Geodetic TIFF images in any order, a parent, a child at a
// quarter of its step and a grandchild each shifted a few cm more, and a
// second top-level grid; points inside each, exactly on every edge and
// corner, and one step outside. Both directions, end to end, against cct.
namespace nested {

const fs::path kNestedGrids = fs::path(LORVI_BINARY_DIR) / "nested_grids";

// One answer of cct or of the program per point: its longitude and
// latitude, or nothing when the point was refused.
using Answers = std::vector<std::optional<Point>>;

Answers cctAnswers(const std::string& operation, const std::vector<Point>& points) {
  test::TempDir dir;
  std::ostringstream lines;
  lines.precision(17);
  for (const Point& p : points) lines << p.longitude << ' ' << p.latitude << " 0 0\n";
  dir.write("in.txt", lines.str());
  std::FILE* pipe = popen(("cct -d 12 " + operation + " " + (dir.path() / "in.txt").string() +
                           " 2>&1").c_str(), "r");
  std::string out;
  char buffer[4096];
  for (size_t n; pipe != nullptr && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    out.append(buffer, n);
  }
  if (pipe != nullptr) pclose(pipe);  // cct ends with a status when it refuses points
  Answers answers;
  for (const std::string& line : test::linesOf(out)) {
    const std::vector<std::string> words = test::wordsOf(line);
    if (words.empty() || words[0].rfind("(", 0) == 0) continue;  // the reason of a refusal
    if (words[0] == "#") {
      answers.push_back(std::nullopt);
    } else {
      answers.push_back(Point{std::stod(words[0]), std::stod(words[1])});
    }
  }
  return answers;
}

// A data file of two systems 501 and 502 on the ellipsoid of `ellipsoidLine`
// (code `ellipsoid`), joined by the three-parameter line `translation` and
// by the datum-shift grid `grid`.
std::string nestedData(const std::string& grid,
                       const std::string& ellipsoidLine =
                           "ELG 7019 6378137.0 6356752.3141 298.257222101 0.006694380022900787 "
                           "GRS 1980\n",
                       const std::string& ellipsoid = "7019",
                       const std::string& translation = "0 0 0") {
  return ellipsoidLine + "LGO 1 2 0 Greenwich\n"
         "REG 501 " + ellipsoid + " 1 3D Essai : origine\n"
         "REG 502 " + ellipsoid + " 1 3D Essai : arrivee\n"
         "PRC 920 0 " + ellipsoid + " 500000 0 1 2 -63 0 0.9996 0 0 0 2 UTM Nord fuseau 20\n"
         "TSG0 501 502 " + translation + "\n"
         "ZNE 501 2 -180 -90 180 90\n"
         "ZNE 502 2 -180 -90 180 90\n"
         "TYPCOOR 501 1 2 3\n"
         "TYPCOOR 502 1 2 3\n"
         "UNIT 501 1 2 3 4 5 6 10 11 12\n"
         "UNIT 502 1 2 3 4 5 6 10 11 12\n"
         "GR3D grilles/" + grid + " 501 502\n";
}

std::vector<Point> nestedPoints() {
  std::vector<Point> points;
  std::istringstream lines(test::readFile(kNestedGrids / "points.txt"));
  for (Point p; lines >> p.longitude >> p.latitude;) points.push_back(p);
  return points;
}

class NestedGrids : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { makeGrids(kNestedGrids, "make_nested_grids.py"); }

  // The program directory with the grid `name` (and the XML header beside
  // it, when there is one) as the grid from system 501 to 502.
  void install(const std::string& name) {
    program.program().write("DataANT.txt", nestedData(name));
    const fs::path xml = (kNestedGrids / name).replace_extension(".xml");
    for (const fs::path& file : {kNestedGrids / name, xml}) {
      if (!fs::exists(file)) continue;
      fs::copy_file(file, program.dir() / "grilles" / file.filename(),
                    fs::copy_options::overwrite_existing);
    }
  }

  // The program's answers in file mode from `from` to `to`, one per point.
  Answers convert(const std::vector<Point>& points, const char* from, const char* to) {
    std::ostringstream lines;
    lines.precision(17);
    for (size_t k = 0; k < points.size(); ++k) {
      lines << 'P' << k << ' ' << points[k].longitude << ' ' << points[k].latitude << " 0\n";
    }
    program.working().write("in.txt", lines.str());
    const test::RunResult run = test::runLorvi(
        program, {"-mode", "1", "-type", "2", "-sys1", from, "-sys2", to, "-typcoor1", "2", "2",
                  "1", "-typcoor2", "2", "1", "1", "-f1", "2", "in.txt", "-f2", "2", "out.txt"});
    EXPECT_TRUE(run.status == 0 || run.status == 3) << run.status << run.err;
    EXPECT_EQ(run.out, "");
    Answers answers;
    for (const std::string& line : test::linesOf(program.working().read("out.txt"))) {
      const std::vector<std::string> words = test::wordsOf(line);
      if (words.size() == 4 && words[0][0] == 'P') {
        // Radians out: the output's decimals keep a tenth of a millimetre.
        answers.push_back(Point{std::stod(words[1]) * 180.0 / M_PI,
                                std::stod(words[2]) * 180.0 / M_PI});
      } else {
        EXPECT_NE(line.find("ne couvre le point"), std::string::npos) << line;
        answers.push_back(std::nullopt);
      }
    }
    return answers;
  }

  test::ProgramDir program;
};

// Within 1 mm of cct wherever both convert, and the same points refused:
// both decide where the grid is first read, the point given, in either
// direction.
void expectSameAnswers(const Answers& lorvi, const Answers& proj, const std::vector<Point>& points,
                       const std::string& what) {
  ASSERT_EQ(lorvi.size(), points.size()) << what;
  ASSERT_EQ(proj.size(), points.size()) << what;
  constexpr double kMetresPerDegree = 111320.0;
  constexpr double kTolerance = 0.001;  // metres
  for (size_t k = 0; k < points.size(); ++k) {
    const std::string where = what + " at " + std::to_string(points[k].longitude) + " " +
                              std::to_string(points[k].latitude);
    ASSERT_EQ(lorvi[k].has_value(), proj[k].has_value()) << where;
    if (!proj[k]) continue;
    const double north = (lorvi[k]->latitude - proj[k]->latitude) * kMetresPerDegree;
    const double east = (lorvi[k]->longitude - proj[k]->longitude) * kMetresPerDegree *
                        std::cos(proj[k]->latitude * M_PI / 180.0);
    EXPECT_LT(std::hypot(east, north), kTolerance) << where;
  }
}

TEST_F(NestedGrids, EveryGridOfTheFileServesItsPointsAsInProjBothWays) {
  const struct {
    const char* name;
    const char* reference;  // the file cct reads: PROJ reads no NTv2 text
  } files[] = {
      {"nested.gsb", "nested.gsb"},
      {"nested.gsa", "nested.gsb"},
      {"nested_named.tif", "nested_named.tif"},
      {"nested_reversed.tif", "nested_named.tif"},
      {"nested_unnamed.tif", "nested_named.tif"},
      {"same_step.tif", "same_step.tif"},
  };
  const std::vector<Point> points = nestedPoints();
  ASSERT_GT(points.size(), 100u);
  for (const auto& file : files) {
    install(file.name);
    const std::string grid = "+proj=hgridshift +grids=" + (kNestedGrids / file.reference).string();
    expectSameAnswers(convert(points, "501", "502"), cctAnswers(grid, points), points,
                      std::string(file.name) + " forward");
    expectSameAnswers(convert(points, "502", "501"), cctAnswers(grid + " +inv", points), points,
                      std::string(file.name) + " backward");
  }
}

// A grid of offsets is read at the point given, in either direction: the
// pair's three-parameter line, which places points in grids of the
// program's own formats, plays no part in its coverage. CHENYX06 (Debian's
// proj-data) with the EPSG translation of CH1903 towards ETRS89 on its pair:
// points on each edge and 10 to 200 m either side of it convert or are
// refused exactly as cct has them, and agree with it to 1 mm.
TEST_F(NestedGrids, AnOffsetGridIsCoveredWhereItIsRead) {
  const fs::path chenyx = "/usr/share/proj/CHENYX06.gsb";
  ASSERT_TRUE(fs::exists(chenyx)) << "proj-data is installed by tools/setup.sh";
  // CH1903 (501) to CH1903+ (502) on Bessel 1841, with the EPSG translation
  // of CH1903 towards ETRS89 as the pair's three-parameter line.
  program.program().write(
      "DataANT.txt",
      nestedData("CHENYX06.gsb",
                 "ELG 7004 6377397.155 6356078.962818 299.1528128 0.006674372230614 Bessel 1841\n",
                 "7004", "674.374 15.056 405.346"));
  fs::copy_file(chenyx, program.dir() / "grilles" / "CHENYX06.gsb",
                fs::copy_options::overwrite_existing);
  program.program().write("grilles/CHENYX06.xml",
                          "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<GRID_HEADER>"
                          "<INTERPOLATION_TYPE>BILINEAR</INTERPOLATION_TYPE></GRID_HEADER>\n");
  // The outer nodes of CHENYX06, every 30 seconds of arc.
  constexpr double kWest = 5.55, kEast = 11.05, kSouth = 45.0 + 28.0 / 60, kNorth = 48.0 + 4.0 / 60;
  constexpr double kMetresPerDegree = 111320.0;
  std::vector<Point> points;
  for (double metres : {-200.0, -100.0, -50.0, -10.0, 0.0, 10.0, 50.0, 100.0, 200.0}) {
    // `metres` inside the grid (negative: outside) from each edge.
    const double alongLatitude = metres / kMetresPerDegree;
    const double alongLongitude = alongLatitude / std::cos(47.0 * M_PI / 180.0);
    points.push_back({kWest + alongLongitude, 47.0});
    points.push_back({kEast - alongLongitude, 47.0});
    points.push_back({8.0, kSouth + alongLatitude});
    points.push_back({8.0, kNorth - alongLatitude});
  }
  const std::string grid = "+proj=hgridshift +grids=" + chenyx.string();
  expectSameAnswers(convert(points, "501", "502"), cctAnswers(grid, points), points,
                    "CHENYX06 forward");
  expectSameAnswers(convert(points, "502", "501"), cctAnswers(grid + " +inv", points), points,
                    "CHENYX06 backward");
}

// A file of several grids covers its top-level grids, not the rectangle
// round them: the page draws those (tools/make_nested_grids.py: PARENT and
// EAST), in whatever order the file holds them.
TEST_F(NestedGrids, TheCoveredPartsAreTheTopLevelGrids) {
  for (const char* name : {"nested.gsb", "nested_named.tif", "nested_reversed.tif"}) {
    CGrille3D grid;
    grid.NAME = (kNestedGrids / name).string();
    ASSERT_EQ(grid.open(grid::kOpenHeaderOnly, false), "") << name;
    grid.extentToZone();
    std::vector<std::vector<double>> parts;
    for (const grid::GridBounds& part : grid.coveredParts()) {
      parts.push_back({part.west, part.south, part.east, part.north});
    }
    std::sort(parts.begin(), parts.end());
    const std::vector<std::vector<double>> expected = {{-62.0, 14.0, -58.0, 18.0},
                                                       {-57.5, 14.0, -56.0, 15.0}};
    ASSERT_EQ(parts.size(), expected.size()) << name;
    for (size_t k = 0; k < parts.size(); ++k) {
      for (size_t c = 0; c < 4; ++c) EXPECT_NEAR(parts[k][c], expected[k][c], 1e-9) << name;
    }
  }
}

// Point mode takes the grandchild's values too.
TEST_F(NestedGrids, PointModeTakesTheDeepestGrid) {
  install("nested.gsb");
  const std::vector<Point> point = {{-61.1, 15.3}};
  const Answers proj =
      cctAnswers("+proj=hgridshift +grids=" + (kNestedGrids / "nested.gsb").string(), point);
  ASSERT_TRUE(proj[0]);
  const test::RunResult run =
      test::runLorvi(program, {"-mode", "0", "-type", "2", "-sys1", "501", "-sys2", "502",
                               "-typcoor1", "2", "2", "1", "-typcoor2", "2", "2", "1", "-lon",
                               "-61.1", "-lat", "15.3", "-he", "0"});
  EXPECT_EQ(run.status, 0) << run.err;
  char expected[64];
  std::snprintf(expected, sizeof expected, "%.8f %.8f\n", proj[0]->longitude, proj[0]->latitude);
  EXPECT_EQ(run.out, expected);
}

// A file whose count of sub-grids or whose tree cannot be trusted stops the
// start, naming the file.
TEST_F(NestedGrids, AWrongSubGridCountOrTreeStopsTheStart) {
  const struct {
    const char* name;
    const char* err;
  } cases[] = {
      {"bad_numfile_max.gsb", "NUM_FILE 2147483647"},
      {"bad_numfile_negative.gsb", "NUM_FILE -1"},
      {"bad_numfile_more.gsb", "NUM_FILE 5"},
      {"bad_numfile_fewer.gsb", "NUM_FILE 3"},
      {"bad_parent.gsb", "La sous-grille CHILD a pour parent NOBODY, absente du fichier"},
      {"bad_cycle.gsb", "Les grilles du fichier se donnent pour parentes en boucle"},
  };
  for (const auto& c : cases) {
    install(c.name);
    const test::RunResult run =
        test::runLorvi(program, {"-mode", "0", "-type", "2", "-sys1", "501", "-sys2", "502",
                                 "-typcoor1", "2", "2", "1", "-typcoor2", "2", "2", "1", "-lon",
                                 "-61.1", "-lat", "15.3", "-he", "0"});
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.err.rfind(std::string("grilles/") + c.name + " :\n", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << c.name << "\n" << run.err;
  }
}

}  // namespace nested

}  // namespace
}  // namespace lorvi
