// Point mode end to end: the usage text's examples and the printed forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/engine/engine_e2e.h"

namespace lorvi {
namespace {

using test::runLorvi;

class PointMode : public ::testing::Test {
 protected:
  test::ProgramDir program;
};

// The undulation that PROJ gives at the usage text's second example, in the
// reference file of the shipped geoid grids (tools/make_demo_grids.py, cct
// +proj=vgridshift +grids=egm96_15.gtx): -42.560382, so the altitude 15.250.
double projUndulationOfTheExample() {
  std::ifstream file(std::string(LORVI_FIXTURE_DIR) + "/data/geoid_reference.txt");
  for (std::string line; std::getline(file, line);) {
    std::istringstream row(line);
    std::string grid;
    double longitude = 0.0, latitude = 0.0, undulation = 0.0;
    if (line[0] != '#' && row >> grid >> longitude >> latitude >> undulation &&
        longitude == -61.18920447 && latitude == 16.24962344) {
      return undulation;
    }
  }
  ADD_FAILURE() << "no reference undulation for the example";
  return 0.0;
}

// The usage text's second example: the plane coordinates agree with PROJ
// (utm zone 20, GRS80: 693524.8501 1797403.5858), the height stays and the
// altitude is he - N with N from the shipped demonstration geoid of vertical
// system 6, which agrees with PROJ's to the printed millimetre.
TEST_F(PointMode, ProjectsAGeographicPointWithoutLabels) {
  test::RunResult run = runLorvi(
      program, {"-mode", "0", "-type", "1", "-sys1", "643", "-sys2", "643", "-typcoor1", "2", "2",
                "1", "-typcoor2", "3", "920", "-lon", "-61.18920447", "-lat", "16.24962344", "-he",
                "-27.310", "-alt", "1", "6"});
  EXPECT_EQ(run.status, 0);
  char altitude[32];
  std::snprintf(altitude, sizeof altitude, "%.3f", -27.310 - projUndulationOfTheExample());
  EXPECT_EQ(run.out, "693524.850 1797403.586 -27.310 " + std::string(altitude) + "\n");
}

// The usage text's first example, verbose. Datum change 643 -> 915 (EPSG
// 5495); PROJ gives -61.527536709 16.262305109 for the point. The height
// depends on the geoid of vertical system 6 (15.082 + N): matched loosely.
TEST_F(PointMode, VerboseRunPrintsItsReportThenTheLabelledResult) {
  test::RunResult run = runLorvi(
      program, {"-v", "-mode", "0", "-type", "1", "-sys1", "643", "-sys2", "915", "-typcoor1", "3",
                "920", "-typcoor2", "2", "2", "1", "-E", "657349.300", "-N", "1798516.672", "-H",
                "15.082", "-alt", "2", "6"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(std::regex_match(
      run.out, std::regex("\nLorvi : transformation de coordonnees geodesiques par lots \n\n"
                          "Parametres acceptes\n"
                          "Calcul en cours\n\n"
                          "Lon=-61\\.52753671 Lat=16\\.26230511 he=-?[0-9]+\\.[0-9]{3} alt=15\\.082\n")))
      << run.out;
}

TEST_F(PointMode, PrintedFormsFollowTheOutputTypeAndVerticalChoice) {
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  };
  const std::vector<std::string> common = {"-mode", "0", "-type", "1", "-sys1", "643", "-sys2",
                                           "643", "-typcoor1", "2", "2", "1", "-lon",
                                           "-61.18920447", "-lat", "16.24962344", "-he",
                                           "-27.310"};
  // In grads: -67.98800497 18.05513716.
  const std::vector<Case> cases = {
      {{"-typcoor2", "3", "920"}, "693524.850 1797403.586\n"},
      {{"-typcoor2", "3", "920", "-alt", "1"}, "693524.850 1797403.586 -27.310\n"},
      {{"-typcoor2", "2", "3", "1", "-alt", "1"}, "-67.98800497 18.05513716 -27.310\n"},
      {{"-typcoor2", "2", "2", "1"}, "-61.18920447 16.24962344\n"},
      {{"-v", "-typcoor2", "3", "920", "-alt", "1"},
       "\nLorvi : transformation de coordonnees geodesiques par lots \n\nParametres acceptes\n"
       "Calcul en cours\n\nE=693524.850 N=1797403.586 he=-27.310\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = common;
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    test::RunResult run = runLorvi(program, arguments);
    EXPECT_EQ(run.out, c.out) << c.arguments[0] << " " << c.arguments[1];
  }
}

TEST_F(PointMode, CartesianInputForcesAHeight) {
  // PROJ: cart on GRS80 of -61.18920447 16.24962344 -27.310.
  test::RunResult run = runLorvi(
      program, {"-mode", "0", "-type", "1", "-sys1", "643", "-sys2", "643", "-typcoor1", "1",
                "-typcoor2", "2", "2", "1", "-x", "2951714.1930", "-y", "-5366752.6817", "-z",
                "1773256.9353"});
  EXPECT_TRUE(std::regex_match(run.out, std::regex("-61\\.1892044[67] 16\\.2496234[34] -27\\.31[01]\n")))
      << run.out;
}

// A point outside its zones is converted; its warning goes to standard error,
// with or without -v, and the status stays 0. When the input is outside its
// zones, that warning is the one given.
TEST_F(PointMode, PointOutsideItsZonesIsConvertedWithAWarning) {
  const std::vector<std::string> request = {"-mode", "0", "-type", "1", "-sys1", "643",
                                            "-sys2", "643", "-typcoor1", "2", "2", "1",
                                            "-typcoor2", "2", "2", "1"};
  std::vector<std::string> projected = request;
  projected[9] = "3";
  projected[10] = "920";
  projected.erase(projected.begin() + 11);
  const std::string head =
      "\nLorvi : transformation de coordonnees geodesiques par lots \n\nParametres acceptes\n"
      "Calcul en cours\n\n";
  const std::string outsideInputSystem =
      "ATTENTION !!! Vous etes hors de la zone d'application du systeme geodesique en entree\n";
  struct Case {
    std::vector<std::string> request;
    std::vector<std::string> point;
    std::string out;
    std::string err;
  } const cases[] = {
      {request, {"-lon", "-50", "-lat", "16"}, "-50.00000000 16.00000000\n", outsideInputSystem},
      {request, {"-v", "-lon", "-50", "-lat", "16"}, head + "Lon=-50.00000000 Lat=16.00000000\n",
       outsideInputSystem},
      // A projected source outside the zone of its projection (PROJ, utm
      // zone 20 inverse: -66.74055785 16.22434240).
      {projected, {"-E", "100000", "-N", "1797403"}, "-66.74055785 16.22434240\n",
       "ATTENTION !!! Vous etes hors de la zone d'application de la projection en entree\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.request;
    arguments.insert(arguments.end(), c.point.begin(), c.point.end());
    const test::RunResult run = runLorvi(program, arguments);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, 0);
  }
}

// A grid transformation that no datum-shift grid covers prints no result:
// without the shift there is nothing to print, only the reason, on standard
// error, and the status says the point was refused.
TEST_F(PointMode, PointThatNoShiftGridCoversIsNotPrinted) {
  const std::vector<std::string> request = {"-mode", "0", "-type", "2", "-sys1", "425", "-sys2",
                                            "643", "-typcoor1", "2", "2", "1", "-typcoor2", "2",
                                            "2", "1", "-lon", "-61.5", "-lat", "16.25"};
  const std::string reason =
      "Aucune grille de changement de systeme geodesique ne couvre le point !\n";
  test::RunResult run = runLorvi(program, request);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, reason);
  EXPECT_EQ(run.status, 2);
  std::vector<std::string> verbose = request;
  verbose.insert(verbose.begin(), "-v");
  run = runLorvi(program, verbose);
  EXPECT_EQ(run.out,
            "\nLorvi : transformation de coordonnees geodesiques par lots \n\nParametres acceptes\n"
            "Calcul en cours\n\n");
  EXPECT_EQ(run.err, reason);
  EXPECT_EQ(run.status, 2);
  // Between identical systems no grid is needed.
  std::vector<std::string> same = request;
  same[7] = "425";
  run = runLorvi(program, same);
  EXPECT_EQ(run.out, "-61.50000000 16.25000000\n");
  EXPECT_EQ(run.status, 0);
}

TEST_F(PointMode, RefusedRequestsConvertNothing) {
  // No -mode at all: refused on standard error, status 2.
  test::RunResult run = runLorvi(program, {"-type", "1", "-sys1", "643", "-sys2", "643",
                                           "-typcoor1", "2", "2", "1", "-typcoor2", "3", "920"});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Mode (0 ou 1) ou type de transformation (1 ou 2) absent ou hors limites !\n");
  EXPECT_EQ(run.status, 2);
  // "-?" as the last option prints the notice between two newlines, folded
  // like every console text.
  run = runLorvi(program, {"-mode", "0", "-type", "1", "-sys1", "643", "-sys2", "643", "-?"});
  EXPECT_EQ(run.out,
            "\nLorvi Antilles Guyane : transformation de coordonnees pour la Guadeloupe, la "
            "Martinique, Saint-Martin, Saint-Barthelemy et la Guyane. Lancer Lorvi sans "
            "parametre pour afficher sa syntaxe.\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// A coordinate that the input type needs and the command line leaves out is
// never taken as 0: the request is refused with the option named, status 2,
// nothing printed. The height or altitude may be left out: a 2-D point at
// height 0 (the example's plane position, PROJ 693524.8501 1797403.5858).
// A cartesian result needs the height, which altitudes give only through a
// vertical system's geoid: without one the request is refused as well.
TEST_F(PointMode, CoordinatesLeftOutAreRefusedNotTakenAsZero) {
  const std::string missing = " : coordonnee absente : cette option est necessaire au type de "
                              "coordonnees en entree !\n";
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string out;
    std::string err;
    int status;
  } const cases[] = {
      {"-lon without -lat", {"-typcoor1", "2", "2", "1", "-lon", "-61.18920447"}, "",
       "-lat" + missing, 2},
      {"-lat without -lon, with its height", {"-typcoor1", "2", "2", "1", "-lat", "16.24962344",
       "-he", "3", "-alt", "1"}, "", "-lon" + missing, 2},
      {"-lon given without its value, the last argument",
       {"-typcoor1", "2", "2", "1", "-lat", "16.24962344", "-lon"}, "", "-lon" + missing, 2},
      {"cartesian without -z", {"-typcoor1", "1", "-x", "2920000", "-y", "-5300000"}, "",
       "-z" + missing, 2},
      {"projected without -E", {"-typcoor1", "3", "920", "-N", "1797403.586"}, "",
       "-E" + missing, 2},
      {"projected without -N, geographic coordinates given instead",
       {"-typcoor1", "3", "920", "-E", "693524.850", "-lon", "1", "-lat", "2"}, "",
       "-N" + missing, 2},
      {"the height that -alt 1 names left out: refused, never taken as 0",
       {"-typcoor1", "2", "2", "1", "-lon", "-61.18920447", "-lat", "16.24962344", "-alt", "1"},
       "",
       "-he : hauteur ellipsoidale absente : -alt 1 la demande ; donner -he, ou -alt 2 avec -H "
       "pour une altitude !\n",
       2},
      {"a cartesian result from an altitude without a vertical system",
       {"-typcoor1", "2", "2", "1", "-typcoor2", "1", "-lon", "-61.18920447", "-lat",
        "16.24962344", "-alt", "2", "-H", "15"},
       "",
       "Hauteurs ellipsoidales ou coordonnees cartesiennes demandees en sortie pour des "
       "altitudes : systeme altimetrique necessaire (second code de -alt) !\n",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> arguments = {"-mode", "0", "-type", "1", "-sys1", "643",
                                          "-sys2", "643"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    // The result is projected in UTM 20 unless the case says otherwise.
    if (std::find(arguments.begin(), arguments.end(), "-typcoor2") == arguments.end()) {
      arguments.insert(arguments.begin(), {"-typcoor2", "3", "920"});
    }
    const test::RunResult run = runLorvi(program, arguments);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
  }
}

// A file whose output layout writes the vertical value that the input does
// not give, without a vertical system, is refused before any point: status
// 2, the message says what is missing, and the output file is not touched.
TEST_F(PointMode, FileAskingTheOtherVerticalValueWithoutVerticalSystemIsRefused) {
  program.working().write("in.txt", "P -61.5 16.2 10\n");
  const std::string before = "an earlier output\n";
  struct Case {
    const char* what;
    const char* input;   // geographic layout: 1 altitudes, 2 heights
    const char* output;  // projected layout: 1 altitudes, 2 heights
    std::string err;
  } const cases[] = {
      {"altitudes asked for heights", "2", "1",
       "Altitudes demandees en sortie pour des hauteurs ellipsoidales : systeme altimetrique "
       "necessaire (second code de -alt) !\n"},
      {"heights asked for altitudes", "1", "2",
       "Hauteurs ellipsoidales ou coordonnees cartesiennes demandees en sortie pour des "
       "altitudes : systeme altimetrique necessaire (second code de -alt) !\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    program.working().write("out.txt", before);
    const test::RunResult run =
        runLorvi(program, {"-mode", "1", "-type", "1", "-sys1", "643", "-sys2", "643",
                           "-typcoor1", "2", "2", "1", "-typcoor2", "3", "920", "-f1", c.input,
                           "in.txt", "-f2", c.output, "out.txt"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(program.working().read("out.txt"), before);
  }
}

}  // namespace
}  // namespace lorvi
