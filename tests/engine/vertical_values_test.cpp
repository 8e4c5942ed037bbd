// Vertical values end to end: a height or altitude is never assumed, and a
// vertical value given enters the datum change the same way in both modes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/engine_e2e.h"

namespace lorvi {
namespace {

using test::runLorvi;

// The start of an error line of the output file (Windows-1252).
const std::string kErrorLine = "* ERREUR!!! Sur cette ligne du fichier d'entr\xE9" "e : ";

class VerticalValues : public ::testing::Test {
 protected:
  test::ProgramDir program;
};

// The usage text's example point (RRAF 1991, UTM 20, vertical system 6): its
// plane coordinates agree with PROJ, its altitude with PROJ's undulation
// (point_mode_test.cpp).
const std::vector<std::string> kExampleRequest = {
    "-mode", "0", "-type", "1", "-sys1", "643", "-sys2", "643", "-typcoor1", "2", "2", "1",
    "-typcoor2", "3", "920", "-lon", "-61.18920447", "-lat", "16.24962344"};

TEST_F(VerticalValues, PointModeNeverAssumesTheVerticalValueThatAltNames) {
  const std::string heightMissing =
      "-he : hauteur ellipsoidale absente : -alt 1 la demande ; donner -he, ou -alt 2 avec -H "
      "pour une altitude !\n";
  const std::string altitudeMissing =
      "-H : altitude absente : -alt 2 la demande ; donner -H, ou -alt 1 avec -he pour une "
      "hauteur ellipsoidale !\n";
  const std::string contradicted =
      " : contredit le type vertical de -alt : -he (hauteur ellipsoidale) va avec -alt 1, -H "
      "(altitude) avec -alt 2 !\n";
  const std::string notPrinted =
      " : donnee sans -alt : elle entre dans le changement de systeme mais n'est pas ecrite "
      "(-alt 1 pour ecrire -he, -alt 2 pour ecrire -H)\n";
  const test::RunCase cases[] = {
      {"-alt 1 without -he, with a vertical system", {"-alt", "1", "6"}, "", heightMissing, 2},
      {"-alt 1 without -he nor vertical system", {"-alt", "1"}, "", heightMissing, 2},
      {"-alt 2 without -H", {"-alt", "2", "6"}, "", altitudeMissing, 2},
      {"-he with -alt 2", {"-he", "10", "-alt", "2", "6"}, "", "-he" + contradicted, 2},
      {"-he with -alt 2, -H given too", {"-he", "10", "-H", "3", "-alt", "2", "6"}, "",
       "-he" + contradicted, 2},
      {"-H with -alt 1", {"-H", "10", "-alt", "1", "6"}, "", "-H" + contradicted, 2},
      {"-he and -H without -alt", {"-he", "10", "-H", "3"}, "",
       "-he, -H : une seule valeur verticale par point : -he avec -alt 1, ou -H avec -alt 2 !\n",
       2},
      {"-he without -alt: not printed, said once", {"-he", "-27.310"},
       "693524.850 1797403.586\n", "-he" + notPrinted, 0},
      {"-H without -alt", {"-H", "15.250"}, "693524.850 1797403.586\n", "-H" + notPrinted, 0},
      {"-he with -alt 1", {"-he", "-27.310", "-alt", "1", "6"},
       "693524.850 1797403.586 -27.310 15.250\n", "", 0},
      {"-H with -alt 2", {"-H", "15.250", "-alt", "2", "6"},
       "693524.850 1797403.586 -27.310 15.250\n", "", 0},
  };
  for (const test::RunCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> arguments = kExampleRequest;
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const test::RunResult run = runLorvi(program, arguments);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
  }
}

// A file line without the height or altitude of its layout gets an error
// line naming what is missing, never an altitude from a height of 0; the
// complete lines around it are converted.
TEST_F(VerticalValues, FileLineWithoutItsVerticalValueGetsAnErrorLine) {
  struct Case {
    const char* what;
    const char* inputCode;  // geographic layout
    const char* input;
    std::string output;
  } const cases[] = {
      {"heights", "2",
       "A -61.18920447 16.24962344 -27.310\nB3 -61.29 16.12\nC -61.18920447 16.24962344 "
       "-27.310\n",
       std::string("                   A     693524.850    1797403.586     15.250\n") +
       kErrorLine + "hauteur absente de la ligne (3e valeur du format)\n"
       "                   C     693524.850    1797403.586     15.250\n"},
      {"altitudes", "1", "A -61.18920447 16.24962344 15.250\nB3 -61.29 16.12\n",
       std::string("                   A     693524.850    1797403.586     15.250\n") +
       kErrorLine + "altitude absente de la ligne (3e valeur du format)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    program.working().write("in.txt", c.input);
    const test::RunResult run = runLorvi(
        program, {"-mode", "1", "-type", "1", "-sys1", "643", "-sys2", "643", "-alt", "1", "6",
                  "-typcoor1", "2", "2", "1", "-typcoor2", "3", "920", "-f1", c.inputCode,
                  "in.txt", "-f2", "1", "out.txt"});
    EXPECT_EQ(program.working().read("out.txt"), c.output);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "1 point(s) non transforme(s) sur " +
                           std::to_string(test::linesOf(c.input).size()) +
                           ", ligne(s) du fichier en entree : 2\n");
    EXPECT_EQ(run.status, 3);
  }
}

// A vertical value given without -alt enters the datum change as cs2cs takes
// a z (tools/make_vertical_reference.sh: Sainte-Anne to RGAF09 / UTM 20 by
// EPSG 5492, 669153.7880 1788386.5488 at 1000 m, 669153.7233 1788386.5040 at
// 0), in point mode as in file mode.
TEST_F(VerticalValues, AVerticalValueGivenEntersTheDatumChangeAsCs2csDoes) {
  const std::vector<std::string> request = {
      "-mode", "0", "-type", "1", "-sys1", "425", "-sys2", "915", "-typcoor1", "2", "2", "1",
      "-typcoor2", "3", "920", "-lon", "-61.4139129893", "-lat", "16.1724819710"};
  std::vector<std::string> at1000 = request;
  at1000.insert(at1000.end(), {"-H", "1000"});
  EXPECT_EQ(runLorvi(program, at1000).out, "669153.788 1788386.549\n");
  EXPECT_EQ(runLorvi(program, request).out, "669153.723 1788386.504\n");
  program.working().write("in.txt", "-61.4139129893 16.1724819710 1000\n");
  const test::RunResult file = runLorvi(
      program, {"-mode", "1", "-type", "1", "-sys1", "425", "-sys2", "915", "-typcoor1", "2",
                "2", "1", "-typcoor2", "3", "920", "-f1", "3", "in.txt", "-f2", "3", "out.txt"});
  EXPECT_EQ(file.status, 0) << file.err;
  EXPECT_EQ(test::wordsOf(program.working().read("out.txt")),
            (std::vector<std::string>{"669153.788", "1788386.549", "1000.000"}));
}

// The geodetic system codes of the data file beside the program.
std::vector<std::string> shippedSystems(const test::ProgramDir& program) {
  std::ifstream data(program.dir() / "DataANT.txt");
  std::vector<std::string> codes;
  for (std::string line; std::getline(data, line);) {
    std::istringstream fields(line);
    std::string keyword, code;
    if (fields >> keyword >> code && keyword == "REG") codes.push_back(code);
  }
  return codes;
}

// One rule for both modes: on every pair of systems of the shipped data file
// that a standard transformation joins, a point given with its altitude and
// no -alt gives the same longitude and latitude, to the printed digit, in
// point mode and in file mode (where the layout gives the altitude).
TEST_F(VerticalValues, BothModesGiveTheSameBytesOnEveryPairOfSystems) {
  const std::vector<std::string> systems = shippedSystems(program);
  ASSERT_GE(systems.size(), 9u);
  program.working().write("in.txt", "-61.4139129893 16.1724819710 1000\n");
  int compared = 0;
  for (const std::string& from : systems) {
    for (const std::string& to : systems) {
      SCOPED_TRACE(from + " -> " + to);
      const std::vector<std::string> request = {"-type", "1", "-sys1", from, "-sys2", to,
                                                "-typcoor1", "2", "2", "1", "-typcoor2", "2",
                                                "2", "1"};
      std::vector<std::string> point = request;
      point.insert(point.end(), {"-mode", "0", "-lon", "-61.4139129893", "-lat",
                                 "16.1724819710", "-H", "1000"});
      const test::RunResult pointRun = runLorvi(program, point);
      std::vector<std::string> file = request;
      file.insert(file.end(), {"-mode", "1", "-f1", "3", "in.txt", "-f2", "3", "out.txt"});
      const test::RunResult fileRun = runLorvi(program, file);
      // A pair that no transformation joins is refused by both.
      EXPECT_EQ(pointRun.status == 2, fileRun.status == 2);
      if (pointRun.status != 0) continue;
      // A point outside a system's zones is converted after a warning line.
      const std::vector<std::string> lines = test::linesOf(program.working().read("out.txt"));
      ASSERT_FALSE(lines.empty());
      std::vector<std::string> written = test::wordsOf(lines.back());
      ASSERT_EQ(written.size(), 3u);
      written.pop_back();  // the altitude, which point mode does not print without -alt
      EXPECT_EQ(test::wordsOf(pointRun.out), written);
      ++compared;
    }
  }
  // The same system on both sides, and every transformation both ways.
  EXPECT_GE(compared, 9 + 2 * 10);
}

}  // namespace
}  // namespace lorvi
