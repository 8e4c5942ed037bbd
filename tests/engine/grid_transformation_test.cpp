// Grid transformations (-type 2) end to end with the shipped data: the
// Sainte-Anne -> RGAF09 shift grid against the seven-parameter similarity it
// was made from, and what a verbose output file says about each point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "tests/engine/engine_e2e.h"

namespace lorvi {
namespace {

using test::runLorvi;

class GridTransformation : public ::testing::Test {
 protected:
  // Converts in.txt with the request, in file mode; the lines written. The
  // run ends with `status`: 3 when a point could not be converted.
  std::vector<std::string> convert(std::vector<std::string> request, int status = 0) {
    request.insert(request.begin(), {"-mode", "1"});
    const test::RunResult run = runLorvi(program, request);
    EXPECT_EQ(run.status, status);
    lastOutput = run.out;
    return test::linesOf(program.working().read("out.txt"));
  }

  test::ProgramDir program;
  std::string lastOutput;
};

// A lattice of 20 x 20 points of Guadeloupe (inside the zones of 425, 915
// and UTM 20), from sea level to the heights of La Soufrière, converted by
// the grid and by the similarity. The grid holds the similarity's
// displacement at height 0, which differs by about 2.2e-6 h at height h.
TEST_F(GridTransformation, ShiftGridAgreesWithTheSimilarityWithinFiveMillimetres) {
  constexpr int kSide = 20;
  std::string input;
  for (int i = 0; i < kSide; ++i) {
    for (int j = 0; j < kSide; ++j) {
      char line[64];
      std::snprintf(line, sizeof line, "%.6f %.6f %.3f\n", -61.80 + 0.8 * i / (kSide - 1),
                    15.85 + 0.65 * j / (kSide - 1), -20.0 + 1420.0 * ((7 * i + 3 * j) % 20) / 19);
      input += line;
    }
  }
  program.working().write("in.txt", input);
  // Sainte-Anne is a 2-D system: altitudes in, altitudes out (used as the
  // height for the datum change, without a vertical system no height can be
  // written); the plane positions are compared.
  auto run = [&](const char* type) {
    return convert({"-type", type, "-sys1", "425", "-sys2", "915", "-typcoor1", "2", "2", "1",
                    "-typcoor2", "3", "920", "-f1", "3", "in.txt", "-f2", "3", "out.txt"});
  };
  const std::vector<std::string> bySimilarity = run("1");
  const std::vector<std::string> byGrid = run("2");
  ASSERT_EQ(bySimilarity.size(), static_cast<size_t>(kSide * kSide));
  ASSERT_EQ(byGrid.size(), bySimilarity.size());
  double worst[3] = {0.0, 0.0, 0.0};  // easting, northing, altitude
  for (size_t n = 0; n < byGrid.size(); ++n) {
    const std::vector<std::string> a = test::wordsOf(bySimilarity[n]);
    const std::vector<std::string> b = test::wordsOf(byGrid[n]);
    ASSERT_EQ(a.size(), 3u) << bySimilarity[n];
    ASSERT_EQ(b.size(), 3u) << byGrid[n];
    for (int k = 0; k < 3; ++k) {
      worst[k] = std::max(worst[k], std::fabs(std::stod(a[k]) - std::stod(b[k])));
    }
  }
  std::printf("-type 2 against -type 1, 425 -> 915, %zu points: worst |dE| %.3f m, |dN| %.3f m, "
              "|dalt| %.3f m\n", byGrid.size(), worst[0], worst[1], worst[2]);
  for (double difference : worst) EXPECT_LE(difference, 0.005);
}

// A verbose grid transformation with geoid (altitudes of Les Saintes, 8):
// the shift grid's precision class and the geoid's on a point inside both
// grids; a point outside the geoid grid of its vertical system, whose height
// cannot be computed from its altitude, and a point that no shift grid
// covers each get an error line and no value line.
TEST_F(GridTransformation, VerboseFileGivesPrecisionsAndFailures) {
  program.working().write("in.txt",
                          "P1 -61.60 15.87 12.5\n"
                          "P2 -61.10 16.45 250.0\n"
                          "P3 -61.00 17.00 5.0\n");
  const std::vector<std::string> lines =
      convert({"-v", "-type", "2", "-alt", "2", "8", "-sys1", "425", "-sys2", "915", "-typcoor1",
               "2", "2", "1", "-typcoor2", "2", "2", "1", "-f1", "1", "in.txt", "-f2", "2",
               "out.txt"},
              3);
  ASSERT_EQ(lines.size(), 23u) << lastOutput;
  EXPECT_EQ(lines[14], "* Syst\xE8me altim\xE9trique : KRL 1988 Les Saintes");
  EXPECT_EQ(lines[18], "*          Nom         Longitude    Latitude    Hauteur"
                       "\t\tpr\xE9""c. plani\t\tpr\xE9""c alti");
  const std::string number = "-?[0-9]+\\.[0-9]+";
  const std::string point = " +(P[12]) +" + number + " +" + number + " +" + number;
  // Class 99 of the shift grid's nodes; the demonstration geoid gives none.
  EXPECT_TRUE(std::regex_match(
      lines[19], std::regex(point + " \t\t sup\xE9rieure \xE0 1m \t\t aucune information")))
      << lines[19];
  // Outside the geoid grid the height is not computed: no value line.
  EXPECT_EQ(lines[20], "* ERREUR!!! Sur cette ligne du fichier d'entr\xE9""e : Aucune grille de "
                       "g\xE9o\xEF""de ne couvre le point : altitude et hauteur ellipso\xEF""dale "
                       "non converties l'une en l'autre");
  EXPECT_EQ(lines[21],
            "* ERREUR!!! Sur cette ligne du fichier d'entr\xE9""e : Aucune grille de changement "
            "de syst\xE8me g\xE9od\xE9sique ne couvre le point");
  EXPECT_NE(lastOutput.find("\n\n1 point(s) transforme(s)"), std::string::npos) << lastOutput;
  EXPECT_NE(lastOutput.find("\n2 point(s) signale(s) par un avertissement ou une erreur\n"
                            "2 point(s) non transforme(s) sur 3, ligne(s) du fichier en entree : "
                            "2, 3\n"),
            std::string::npos)
      << lastOutput;
}

// A shift grid of three translations whose node at 60.5 W 16.5 N holds the
// unknown-value marker of its XML header. A point whose cell touches that
// node is not converted: its line is the error of message 2233 instead of a
// position made up from the marker. Its neighbour takes the translations of
// the known nodes: PROJ (cart on intl, helmert +x=-467 +y=-16 +z=-300, inv
// cart on GRS80) gives -61.703916353 16.197478109. The same in the run that
// makes the grid's cache and in the next one that reads it.
TEST_F(GridTransformation, PointsThatNeedAnUnknownNodeAreNotConverted) {
  std::filesystem::create_directories(program.dir() / "Grilles");
  program.program().write("Grilles/trous.mnt", "-62.5 -60.5 15.5 16.5 1 1 2 0 3 0 0 0 0\n"
                                               "-467 -16 -300\n-467 -16 -300\n-9999 -9999 -9999\n"
                                               "-467 -16 -300\n-467 -16 -300\n-467 -16 -300\n");
  program.program().write("Grilles/trous.xml",
                          "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<GRID_HEADER>\n"
                          "\t<INTERPOLATION_TYPE>BILINEAR</INTERPOLATION_TYPE>\n"
                          "\t<VALUE_UNK>-9999</VALUE_UNK>\n</GRID_HEADER>\n");
  std::string data;
  for (const std::string& line : test::linesOf(program.program().read("DataANT.txt"))) {
    if (line.rfind("GR3D", 0) != 0) data += line + "\n";
  }
  program.program().write("DataANT.txt", data + "GR3D Grilles/trous.mnt 425 915\n");
  program.working().write("in.txt", "-61.7 16.2 10\n-61.3 16.3 10\n");
  for (const bool makesTheCache : {true, false}) {
    SCOPED_TRACE(makesTheCache ? "run that makes the cache" : "run that reads the cache");
    const test::RunResult run =
        runLorvi(program, {"-mode", "1", "-type", "2", "-sys1", "425", "-sys2", "915",
                           "-typcoor1", "2", "2", "1", "-typcoor2", "2", "2", "1", "-f1", "3",
                           "in.txt", "-f2", "3", "out.txt"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              (makesTheCache ? "Creation du fichier binaire  Grilles/trous.bin ...\n\n" : "") +
                  std::string("1 point(s) non transforme(s) sur 2, ligne(s) du fichier en "
                              "entree : 2\n"));
    EXPECT_EQ(program.working().read("out.txt"),
              "  -61.70391635   16.19747811   10.000\n"
              "* ERREUR!!! Sur cette ligne du fichier d'entr\xE9""e : Aucune grille de "
              "changement de syst\xE8me g\xE9od\xE9sique ne couvre le point\n");
  }
}

}  // namespace
}  // namespace lorvi
