// The grids of the data file, checked when the program starts: a text grid
// is converted into its binary cache on the first run only, and a grid that
// fails its check stops the run with its message.
#include <filesystem>

#include "tests/grid/grid_test_support.h"

namespace lorvi {
namespace {

using test::ProgramDir;

const std::vector<std::string> kRequest = {
    "-init", "LorviANT.ini", "-mode", "0",    "-type", "1",         "-sys1", "643", "-sys2",
    "643",   "-typcoor1",    "2",     "2",    "1",     "-typcoor2", "2",     "2",   "1",
    "-lon",  "-61.5",        "-lat",  "16.2", "-he",   "0",         "-alt",  "1",   "6"};

// A program directory whose data file also lists `gridLines`, with the
// files of the EGM96 demonstration grid in its folder Grilles/.
void listGrids(const ProgramDir& program, const std::vector<std::string>& files,
               const std::string& gridLines) {
  std::filesystem::create_directories(program.dir() / "Grilles");
  for (const std::string& file : files) {
    std::filesystem::copy_file(test::gridFixture("egm96_antilles", file),
                               program.dir() / "Grilles" / file);
  }
  program.program().write("DataANT.txt", program.program().read("DataANT.txt") + gridLines);
}

TEST(StartupGrids, TheCacheIsCreatedOnTheFirstRunOnly) {
  ProgramDir program;
  listGrids(program, {"egm96_antilles_tvd.mnt", "egm96_antilles_tvd.xml"},
            "GR1D Grilles/egm96_antilles_tvd.mnt 643 6 7\n");
  const test::RunResult first = program.run(kRequest);
  const std::string creation = "Creation du fichier binaire  Grilles/egm96_antilles_tvd.bin ...\n" +
                               std::string(100, '|') + "\n";
  EXPECT_EQ(first.status, 0);
  // The creation goes to standard error: standard output holds the result alone.
  EXPECT_EQ(first.err, creation);
  EXPECT_TRUE(program.program().exists("Grilles/egm96_antilles_tvd.bin"));

  const test::RunResult second = program.run(kRequest);
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.err, "");
  EXPECT_EQ(second.out, first.out);
}

TEST(StartupGrids, AGridThatFailsItsCheckStopsTheRun) {
  ProgramDir program;
  // The vertical grid has no XML header; the shift grid, checked after it,
  // would otherwise get its cache.
  listGrids(program, {"egm96_antilles_tvd.mnt", "egm96_antilles_tvd.xml"},
            "GR1D Grilles/egm96_antilles_esri.asc 643 6\n"
            "GR3D Grilles/egm96_antilles_tvd.mnt 643 915\n");
  // An ESRI grid of integers needs its XML header; one of reals, as GIS tools
  // write them, is bilinear without one.
  program.program().write("Grilles/egm96_antilles_esri.asc",
                          "ncols 2\nnrows 2\nxllcorner -62\nyllcorner 15\ncellsize 1\n"
                          "NODATA_value -9999\n-40 -41\n-42 -43\n");
  const test::RunResult run = program.run(kRequest);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "Grilles/egm96_antilles_esri.asc :\n"
            "+ Le type d'interpolation doit etre bilineaire ou spline\n\n");
  EXPECT_FALSE(program.program().exists("Grilles/egm96_antilles_esri.bin"));
  EXPECT_FALSE(program.program().exists("Grilles/egm96_antilles_tvd.bin"));
}

// A geoid grid declared for a geodetic system that the data file does not
// define: the data file is wrong, the run stops before any grid is opened
// (a fresh program directory gets no cache).
TEST(StartupGrids, AGeoidGridOfAnUnknownSystemStopsTheRun) {
  ProgramDir program(ProgramDir::Caches::kCold);
  program.program().write("DataANT.txt", program.program().read("DataANT.txt") +
                                             "GR1D grilles/geoide_demo_guyane.egm 999 16\n");
  const test::RunResult run = program.run(kRequest);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "La grille de geoide grilles/geoide_demo_guyane.egm est declaree pour le systeme "
            "geodesique 999, absent du fichier de donnees\n");
  EXPECT_FALSE(program.program().exists("grilles/geoide_demo_guyane.bin"));
}

// Headers that claim far more nodes than their file holds are refused before
// anything is allocated or written for them.
TEST(StartupGrids, AHeaderClaimingABillionNodesIsRefused) {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<GRID_HEADER>"
      "<INTERPOLATION_TYPE>BILINEAR</INTERPOLATION_TYPE></GRID_HEADER>\n";
  struct Case {
    std::string name, content;
  };
  const Case cases[] = {
      {"milliard.egm", "19 -64 0.06 0.06 25000 40000\n1 2 3\n"},
      {"milliard.asc",
       "ncols 40000\nnrows 25000\nxllcorner -64\nyllcorner 10\ncellsize 0.001\n"
       "NODATA_value -9999\n1 2 3\n"},
  };
  for (const Case& c : cases) {
    ProgramDir program;
    program.program().write("Grilles/" + c.name, c.content);
    program.program().write("Grilles/" + c.name.substr(0, c.name.find('.')) + ".xml", xml);
    listGrids(program, {}, "GR1D Grilles/" + c.name + " 643 6\n");
    const test::RunResult run = program.run(kRequest);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Grilles/" + c.name +
                           " :\nLe fichier est trop court pour les 1000000000 noeuds de son "
                           "en-tete\n");
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_FALSE(program.program().exists("Grilles/milliard.bin")) << c.name;
  }
}

}  // namespace
}  // namespace lorvi
