// Vertical values end to end: a height or altitude is never assumed, and a
// vertical value given enters the datum change the same way in both modes.
#include <gtest/gtest.h>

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
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string out;
    std::string err;
    int status;
  } const cases[] = {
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
  for (const Case& c : cases) {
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

}  // namespace
}  // namespace lorvi
