// The usage text's file-mode example, run from the program directory with the
// shipped example file, against the plane coordinates of PROJ's cct
// (tests/fixtures/engine/example_rgaf09_u20.txt).
#include <gtest/gtest.h>

#include "tests/engine/cct_fixture.h"
#include "tests/engine/engine_e2e.h"

namespace lorvi {
namespace {

TEST(ExampleFile, UsageExampleConvertsTheShippedPoints) {
  test::ProgramDir program;
  test::RunResult run = test::runProcess(
      program.executable(),
      test::wordsOf("-init LorviANT.ini -mode 1 -type 1 -sys1 915 -sys2 915 -alt 1 6 -typcoor2 3 "
                    "920 -typcoor1 2 2 1 -f1 2 Exemples/TestRGAF09.txt -f2 1 "
                    "Exemples/Resultat_RGAF09_u20.txt"),
      program.dir());
  EXPECT_EQ(run.out, "");
  // Three points of the file get no altitude (below): the run says so.
  EXPECT_EQ(run.status, 3);
  test::CctFixture expected =
      test::readCctFixture(std::string(LORVI_FIXTURE_DIR) + "/engine/example_rgaf09_u20.txt");
  // The geoid of vertical system 6 covers Guadeloupe only: the points of
  // Martinique, Saint-Martin and Saint-Barthelemy get no altitude, and each
  // has an error line instead of its value line.
  const std::string error =
      "* ERREUR!!! Sur cette ligne du fichier d'entr\xE9""e : Aucune grille de g\xE9o\xEF""de ne "
      "couvre le point : altitude et hauteur ellipso\xEF""dale non converties l'une en l'autre";
  const std::vector<std::string> lines =
      test::linesOf(program.program().read("Exemples/Resultat_RGAF09_u20.txt"));
  ASSERT_EQ(lines.size(), expected.inputs.size());
  std::vector<std::string> flagged;
  for (size_t n = 0; n < lines.size(); ++n) {
    if (lines[n] == error) {
      flagged.push_back(expected.inputs[n]);
      continue;
    }
    std::vector<std::string> words = test::wordsOf(lines[n]);
    ASSERT_EQ(words.size(), 4u) << lines[n];
    EXPECT_EQ(words[0], expected.inputs[n]);
    EXPECT_NEAR(std::stod(words[1]), expected.expected[n][0], 0.5e-3 + 1e-3) << lines[n];
    EXPECT_NEAR(std::stod(words[2]), expected.expected[n][1], 0.5e-3 + 1e-3) << lines[n];
  }
  EXPECT_EQ(flagged, (std::vector<std::string>{"FortDeFrance", "Marigot", "Gustavia"}));
}

}  // namespace
}  // namespace lorvi
