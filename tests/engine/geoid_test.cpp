// Heights and altitudes through a geoid grid, end to end: the EGM96 crop of
// the grid fixtures declared in the data file for system 643 and vertical
// systems 6 and 7, against PROJ's vgridshift on the same nodes
// (tools/make_engine_cct_fixtures.py).
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "tests/engine/cct_fixture.h"
#include "tests/engine/engine_e2e.h"

namespace lorvi {
namespace {

namespace fs = std::filesystem;

// A data file without its GR1D and GR3D declarations.
std::string withoutGridLines(const std::string& data) {
  std::istringstream lines(data);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("GR1D", 0) != 0 && line.rfind("GR3D", 0) != 0) kept += line + "\n";
  }
  return kept;
}

// The shipped program directory with the EGM96 crop as geoid grid of 643.
class GeoidGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path grids = std::string(LORVI_FIXTURE_DIR) + "/grid/egm96_antilles";
    fs::create_directories(program.dir() / "Grilles");
    for (const char* name : {"egm96_antilles_esri.asc", "egm96_antilles_esri.xml"}) {
      fs::copy_file(grids / name, program.dir() / "Grilles" / name);
    }
    // Only the crop is declared: the shipped demonstration grids would cover
    // the same points.
    program.program().write("DataANT.txt", withoutGridLines(program.program().read("DataANT.txt")) +
                                               "GR1D Grilles/egm96_antilles_esri.asc 643 6 7\n");
    // The first run makes the binary cache of the text grid, and says so.
    test::RunResult first = test::runLorvi(program, {"-mode", "0", "-type", "1", "-sys1", "643",
                                                     "-sys2", "643", "-typcoor1", "1",
                                                     "-typcoor2", "1", "-x", "1"});
    ASSERT_EQ(first.err.rfind("Creation du fichier binaire", 0), 0u) << first.err;
  }

  test::CctFixture fixture(const std::string& name) const {
    return test::readCctFixture(std::string(LORVI_FIXTURE_DIR) + "/engine/geoid/" + name);
  }

  test::ProgramDir program;
};

TEST_F(GeoidGrid, HeightsBecomeAltitudes) {
  test::expectOutputAgrees(program, fixture("height_to_altitude.txt"));
}

TEST_F(GeoidGrid, AltitudesBecomeHeightsAcrossADatumChange) {
  test::expectOutputAgrees(program, fixture("altitude_to_height.txt"));
}

// The usage text's second example: the altitude is h - N with the
// demonstration geoid (15.250382 by PROJ), not the official surface's.
TEST_F(GeoidGrid, PointModePrintsTheAltitude) {
  test::RunResult run = test::runLorvi(
      program, {"-mode", "0", "-type", "1", "-sys1", "643", "-sys2", "643", "-typcoor1", "2", "2",
                "1", "-typcoor2", "3", "920", "-lon", "-61.18920447", "-lat", "16.24962344", "-he",
                "-27.310", "-alt", "1", "6"});
  EXPECT_EQ(run.out, "693524.850 1797403.586 -27.310 15.250\n");
}

// The grid declared for RGAF09 as well, whose zone reaches 57.5 W: a point
// east of the grid gets no geoid, so no altitude can be computed from its
// height. No number stands for it: in a file its line is an error line,
// counted as flagged, verbose or not; in point mode (a vertical system
// without grid, 8, as well) the request ends with status 2 and prints
// nothing. A layout that writes only the height given still converts it,
// with the warning that height and altitude were not converted.
TEST_F(GeoidGrid, PointsOutsideTheGridsGetNoAltitude) {
  const std::string warning =
      "Aucune grille de g\xE9o\xEF""de ne couvre le point : altitude et hauteur "
      "ellipso\xEF""dale non converties l'une en l'autre";
  const std::string error = "* ERREUR!!! Sur cette ligne du fichier d'entr\xE9""e : " + warning;
  program.program().write("DataANT.txt", program.program().read("DataANT.txt") +
                                             "GR1D Grilles/egm96_antilles_esri.asc 915 6\n");
  program.working().write("in.txt", "IN -61.5 16.2 10\nOUT -59.5 16.2 10\n");
  const std::vector<std::string> file = {"-mode", "1", "-type", "1", "-alt", "1", "6",
                                         "-sys1", "915", "-sys2", "915", "-typcoor1", "2", "2",
                                         "1", "-typcoor2", "2", "2", "1", "-f1", "2", "in.txt",
                                         "-f2", "1", "out.txt"};
  std::vector<std::string> verbose = file;
  verbose.insert(verbose.begin(), "-v");
  test::RunResult run = test::runLorvi(program, verbose);
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.out.find("\n1 point(s) transforme(s) dans la zone d'application du systeme en "
                         "sortie\n1 point(s) signale(s) par un avertissement ou une erreur\n"),
            std::string::npos)
      << run.out;
  std::vector<std::string> lines = test::linesOf(program.working().read("out.txt"));
  ASSERT_EQ(lines.size(), 22u) << run.out;
  EXPECT_TRUE(std::regex_match(lines[19], std::regex(" +IN  -61.50000000   16.20000000   "
                                                     "5[0-9]\\.[0-9]{3} \t\t aucune information \t\t .+")))
      << lines[19];
  EXPECT_EQ(lines[20], error);

  run = test::runLorvi(program, file);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "1 point(s) non transforme(s) sur 2, ligne(s) du fichier en entree : 2\n");
  lines = test::linesOf(program.working().read("out.txt"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], error);

  std::vector<std::string> heightsOnly = file;
  heightsOnly[heightsOnly.size() - 2] = "2";
  run = test::runLorvi(program, heightsOnly);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(test::linesOf(program.working().read("out.txt")),
            (std::vector<std::string>{
                "                  IN  -61.50000000   16.20000000   10.000",
                "* ATTENTION!!! ligne suivante : " + warning,
                "                 OUT  -59.50000000   16.20000000   10.000"}));

  for (const char* vertical : {"6", "8"}) {
    SCOPED_TRACE(vertical);
    run = test::runLorvi(program, {"-mode", "0", "-type", "1", "-sys1", "915", "-sys2", "915",
                                   "-typcoor1", "2", "2", "1", "-typcoor2", "2", "2", "1", "-lon",
                                   "-59.5", "-lat", "16.2", "-he", "10", "-alt", "1", vertical});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Aucune grille de geoide ne couvre le point : altitude et hauteur "
                       "ellipsoidale non converties l'une en l'autre !\n");
  }
}

// An ESRI geoid grid of 3 x 3 nodes, one degree apart from 62.5 W 15.5 N,
// whose north-east node (60.5 W 17.5 N) is unknown (NODATA_value). Its
// binary cache keeps the marker: a point whose cell touches that node gets
// no undulation and, like a point outside the grids, an error line instead
// of an altitude, in the run that makes the cache and in the next one that
// reads it. Its neighbour over known nodes gets h - N, N = -45 being the mean
// of its four corners -43, -44, -46 and -47.
TEST(GeoidGridWithUnknownNode, PointsThatNeedItAreFlagged) {
  test::ProgramDir program;
  fs::create_directories(program.dir() / "Grilles");
  program.program().write("Grilles/holes.asc",
                          "ncols 3\nnrows 3\nxllcorner -63\nyllcorner 15\ncellsize 1\n"
                          "NODATA_value -9999\n-40 -41 -9999\n-43 -44 -45\n-46 -47 -48\n");
  program.program().write("Grilles/holes.xml",
                          "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<GRID_HEADER>\n"
                          "\t<INTERPOLATION_TYPE>BILINEAR</INTERPOLATION_TYPE>\n</GRID_HEADER>\n");
  program.program().write("DataANT.txt", withoutGridLines(program.program().read("DataANT.txt")) +
                                             "GR1D Grilles/holes.asc 915 6\n");
  program.working().write("in.txt", "A -62 16 10\nB -61 17 10\n");
  const std::string expected =
      "                   A  -62.00000000   16.00000000   55.000\n"
      "* ERREUR!!! Sur cette ligne du fichier d'entr\xE9""e : Aucune grille de g\xE9o\xEF""de "
      "ne couvre le point : altitude et hauteur ellipso\xEF""dale non converties l'une en "
      "l'autre\n";
  const std::vector<std::string> arguments = {
      "-mode",     "1", "-type", "1", "-alt",      "1", "6", "-sys1", "915", "-sys2", "915",
      "-typcoor1", "2", "2",     "1", "-typcoor2", "2", "2", "1",     "-f1", "2",     "in.txt",
      "-f2",       "1", "out.txt"};
  const std::string cacheMade = "Creation du fichier binaire  Grilles/holes.bin ...\n\n";
  const std::string summary =
      "1 point(s) non transforme(s) sur 2, ligne(s) du fichier en entree : 2\n";
  for (const bool makesTheCache : {true, false}) {
    SCOPED_TRACE(makesTheCache ? "run that makes the cache" : "run that reads the cache");
    const test::RunResult run = test::runLorvi(program, arguments);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, (makesTheCache ? cacheMade : "") + summary);
    EXPECT_EQ(program.working().read("out.txt"), expected);
  }
}

}  // namespace
}  // namespace lorvi
