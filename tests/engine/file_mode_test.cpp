// File mode end to end: the built program converting coordinate files in a
// temporary program directory, with exact output bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "tests/engine/cct_fixture.h"
#include "tests/engine/engine_e2e.h"

namespace lorvi {
namespace {

namespace fs = std::filesystem;
using test::runLorvi;

class FileMode : public ::testing::Test {
 protected:
  // Converts `input` (written to in.txt) with the request, in file mode.
  test::RunResult convert(const std::string& input, std::vector<std::string> request) {
    program.working().write("in.txt", input);
    request.insert(request.begin(), {"-mode", "1"});
    return runLorvi(program, request);
  }
  std::string output() const { return program.working().read("out.txt"); }

  test::ProgramDir program;
};

// RGAF09 geographic to UTM 20 in the same system. Plane values of PROJ
// (proj +proj=utm +zone=20 +ellps=GRS80): A1 -61.41 16.31 -> 669870.31830
// 1803888.39684, scale 0.99995684; C3 -59.21 15.11 -> 907502.84072
// 1674009.55164, scale 1.00165442. Convergences by the system's formula
// -atan(sin(phi) tan(lambda - lambda0)): -0.446632 and -0.989296. D4 -50 10,
// outside the zone of RGAF09, -> 1936441.77093 1134078.78584, scale 1.02524.
const std::string kSameSystemInput =
    "* commentaire en t\xEAte\n"
    "\n"
    "A1 -61.41 16.31 12.5\n"
    "B2 -61.5\n"
    "   \t\n"
    "C3 -59.21 15.11 5\r\n"
    "D4 -50 10 0\n";
const std::vector<std::string> kSameSystemRequest = {
    "-type", "1", "-sys1", "915", "-sys2", "915", "-typcoor1", "2", "2", "1",
    "-typcoor2", "3", "920", "-f1", "2", "in.txt", "-f2", "2", "out.txt"};

const std::string kPrecisions = " \t\t aucune information \t\t aucune information";
const std::string kA1 = "                  A1     669870.318    1803888.397     12.500      -0.446634      -43.2";
const std::string kC3 = "                  C3     907502.841    1674009.552      5.000      -0.989321     1654.4";
const std::string kD4 = "                  D4    1936441.771    1134078.786      0.000      -2.296527    25242.6";
const std::string kBadLine = "* ERREUR!!! Sur cette ligne du fichier d'entr\xE9""e : mauvais format de point\n";
const std::string kOutsideInputSystem =
    "* ATTENTION!!! ligne suivante : Vous \xEAtes hors de la zone d'application du syst\xE8me "
    "g\xE9od\xE9sique en entr\xE9""e\n";
const std::string kOutsideOutputProjection =
    "* ATTENTION!!! ligne suivante : Vous \xEAtes hors de la zone d'application de la projection "
    "en sortie\n";

// The point that could not be read (input line 4) is named on standard
// error, and the status tells the output is complete but for it.
TEST_F(FileMode, PlainRunWritesValueWarningAndErrorLinesOnly) {
  test::RunResult run = convert(kSameSystemInput, kSameSystemRequest);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "1 point(s) non transforme(s) sur 4, ligne(s) du fichier en entree : 4\n");
  EXPECT_EQ(run.status, 3);
  // A point outside the zone of its system is converted all the same, after
  // its warning line: its name and computed values, never blank and zeros.
  EXPECT_EQ(output(), kA1 + "\n" + kBadLine + kOutsideOutputProjection + kC3 + "\n" +
                          kOutsideInputSystem + kD4 + "\n");
}

TEST_F(FileMode, VerboseRunWritesItsReportAndPrintsTheSummary) {
  std::vector<std::string> request = kSameSystemRequest;
  request.insert(request.begin(), "-v");
  test::RunResult run = convert(kSameSystemInput, request);
  const std::string rule = "------------------------------------------------------------------";
  EXPECT_EQ(run.out, "\nLorvi : transformation de coordonnees geodesiques par lots \n\n"
                     "Parametres acceptes\n"
                     "Calcul en cours\n" + rule + "\n"
                     "Bilan de la transformation du fichier\n"
                     "in.txt \n"
                     "out.txt\n"
                     "\n"
                     "1 point(s) transforme(s) dans la zone d'application du systeme en sortie\n"
                     "3 point(s) signale(s) par un avertissement ou une erreur\n"
                     "1 point(s) non transforme(s) sur 4, ligne(s) du fichier en entree : 4\n" +
                         rule + "\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(test::withoutDates(output()),
            "*<date>\n"
            "* Transformation standard entre syst\xE8mes g\xE9od\xE9siques\n"
            "* Syst\xE8me g\xE9od\xE9sique : Antilles : RGAF09\n"
            "* Type de coordonn\xE9""es : G\xE9ographiques\n"
            "* Ellipso\xEF""de : GRS 1980\n"
            "* M\xE9ridien origine : Greenwich\n"
            "* Unit\xE9 angulaire : Degr\xE9s d\xE9""cimaux\n"
            "\n"
            "* Syst\xE8me g\xE9od\xE9sique : Antilles : RGAF09\n"
            "* Type de coordonn\xE9""es : Planes\n"
            "* Ellipso\xEF""de : GRS 1980\n"
            "* Projection : UTM Nord fuseau 20 (GRS80)\n"
            "\n"
            "* Syst\xE8me altim\xE9trique : \n"
            "\n"
            "\n"
            "\n"
            "*          Nom              E              N             Hauteur"
            "     Conv(Degr\xE9s d\xE9""cimaux)  Alt Lin(mm/km)\t\tpr\xE9""c. plani\t\tpr\xE9""c alti\n" +
                kA1 + kPrecisions + "\n" + kBadLine + kOutsideOutputProjection + kC3 + kPrecisions +
                "\n" + kOutsideInputSystem + kD4 + kPrecisions + "\n" + "* Fin <date>\n");
}

TEST_F(FileMode, VerboseRunWithoutPointsWritesOnlyTheEndLine) {
  std::vector<std::string> request = kSameSystemRequest;
  request.insert(request.begin(), "-v");
  test::RunResult run = convert("* rien\n\n   \n", request);
  EXPECT_EQ(test::withoutDates(output()), "* Fin <date>\n");
  EXPECT_NE(run.out.find("\n\n0 point(s) transforme(s)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n0 point(s) signale(s)"), std::string::npos) << run.out;
}

// Each input layout read and the same layout written, from 643 to 915, with
// the reference values of PROJ's cct (tools/make_engine_cct_fixtures.py).
// An altitude without geoid grid is taken as the height and written back
// unchanged; an ellipsoidal height is transformed.
TEST_F(FileMode, EveryLayoutReadsAndWrites) {
  struct Layout {
    std::string type;  // -typcoor value(s)
    int code;          // -f code
    bool named, latitudeFirst, altitude;
    std::string fixture;
  };
  const std::vector<Layout> layouts = {
      {"1", 1, true, false, false, "cart"},  {"1", 2, false, false, false, "cart"},
      {"2", 1, true, false, true, "geo"},    {"2", 2, true, false, false, "geo"},
      {"2", 3, false, false, true, "geo"},   {"2", 4, false, false, false, "geo"},
      {"2", 5, true, true, true, "geo"},     {"2", 6, true, true, false, "geo"},
      {"2", 7, false, true, true, "geo"},    {"2", 8, false, true, false, "geo"},
      {"3", 1, true, false, true, "plane"},  {"3", 2, true, false, false, "plane"},
      {"3", 3, false, false, true, "plane"}, {"3", 4, false, false, false, "plane"},
  };
  const size_t kPoints = 20;
  for (const Layout& layout : layouts) {
    SCOPED_TRACE("-typcoor " + layout.type + " -f " + std::to_string(layout.code));
    test::CctFixture fixture = test::readCctFixture(std::string(LORVI_FIXTURE_DIR) +
                                                    "/engine/cct/643_915_" + layout.fixture + ".txt");
    std::string input;
    for (size_t n = 0; n < kPoints; ++n) {
      std::vector<std::string> values = test::wordsOf(fixture.inputs[n]);
      if (layout.latitudeFirst) std::swap(values[0], values[1]);
      input += (layout.named ? "P" + std::to_string(n) + "\t" : "") + values[0] + "  " +
               values[1] + " " + values[2] + (n % 2 ? "\r\n" : "\n");
    }
    std::vector<std::string> typeValues = test::wordsOf(
        layout.type == "1" ? "1" : layout.type == "2" ? "2 2 1" : "3 920");
    std::vector<std::string> request = {"-type", "1", "-sys1", "643", "-sys2", "915", "-typcoor1"};
    request.insert(request.end(), typeValues.begin(), typeValues.end());
    request.push_back("-typcoor2");
    request.insert(request.end(), typeValues.begin(), typeValues.end());
    std::vector<std::string> files = {"-f1", std::to_string(layout.code), "in.txt",
                                      "-f2", std::to_string(layout.code), "out.txt"};
    request.insert(request.end(), files.begin(), files.end());
    test::RunResult run = convert(input, request);
    ASSERT_EQ(run.out, "");
    std::vector<std::string> lines = test::linesOf(output());
    ASSERT_EQ(lines.size(), kPoints);
    for (size_t n = 0; n < kPoints; ++n) {
      std::vector<std::string> words = test::wordsOf(lines[n]);
      if (layout.named) {
        ASSERT_EQ(words.front(), "P" + std::to_string(n));
        words.erase(words.begin());
      }
      if (layout.latitudeFirst) std::swap(words[0], words[1]);
      std::vector<double> expected = fixture.expected[n];
      if (layout.altitude) expected[2] = std::stod(test::wordsOf(fixture.inputs[n])[2]);
      for (size_t k = 0; k < 3; ++k) {
        double tolerance = fixture.columns[k] == "deg" ? 0.5e-8 + 1e-9 : 0.5e-3 + 1e-3;
        EXPECT_NEAR(std::stod(words[k]), expected[k], tolerance) << lines[n];
      }
    }
  }
}

TEST_F(FileMode, OverlongLineIsReportedAndReadingGoesOn) {
  const std::string longLine = "L1 -61.41 16.31 12.5" + std::string(300, ' ') + "x";
  test::RunResult run = convert(longLine + "\nA1 -61.41 16.31 12.5\n", kSameSystemRequest);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(output(), kBadLine + kA1 + "\n");
}

// A line that cannot be read keeps its status through the grid steps, also
// with a vertical system: error line, flagged, not converted. A point outside
// the zone of its system and of every geoid grid is converted, with both
// warnings; only the point inside both counts as converted.
TEST_F(FileMode, ReadFailuresAreFlaggedAndNotConverted) {
  std::vector<std::string> request = kSameSystemRequest;
  request.insert(request.begin(), {"-v", "-alt", "1", "6"});
  test::RunResult run = convert("B2 -61.5\nE5 1 2 3\nA1 -61.41 16.31 12.5\n", request);
  std::string text = output();
  const std::string noGeoid =
      "* ATTENTION!!! ligne suivante : Aucune grille de g\xE9o\xEF""de ne couvre le point : "
      "altitude et hauteur ellipso\xEF""dale non converties l'une en l'autre\n";
  EXPECT_NE(text.find(kBadLine + kOutsideInputSystem + noGeoid + std::string(18, ' ') + "E5 "),
            std::string::npos)
      << text;
  EXPECT_NE(run.out.find("\n\n1 point(s) transforme(s)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n2 point(s) signale(s)"), std::string::npos) << run.out;
  EXPECT_EQ(text.find(std::string(18, ' ') + "B2"), std::string::npos) << text;
}

// A cartesian line without its Z is refused, not taken for a point on the
// equator's plane (a geographic line without its height is a 2-D point).
TEST_F(FileMode, CartesianLinesNeedTheirZ) {
  const std::vector<std::string> request = {
      "-v", "-type", "1", "-sys1", "915", "-sys2", "915", "-typcoor1", "1", "-typcoor2", "1",
      "-f1", "1", "in.txt", "-f2", "1", "out.txt"};
  test::RunResult run =
      convert("P1 2967257.8 -5407938.0\nP2 2967257.8 -5407938.0 1618953.4\n", request);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "");
  const std::string text = output();
  EXPECT_NE(text.find(kBadLine + std::string(18, ' ') + "P2 "), std::string::npos) << text;
  EXPECT_EQ(text.find(std::string(18, ' ') + "P1 "), std::string::npos) << text;
  EXPECT_NE(run.out.find("\n\n1 point(s) transforme(s)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n1 point(s) signale(s) par un avertissement ou une erreur\n"
                         "1 point(s) non transforme(s) sur 2, ligne(s) du fichier en entree : 1\n"),
            std::string::npos)
      << run.out;
}

// A grid transformation that no datum-shift grid of the catalog covers: each
// point is an error line with the text of message 2233, not a conversion.
TEST_F(FileMode, PointsThatNoShiftGridCoversAreFlagged) {
  test::RunResult run = convert("A1 -61.41 16.31 12.5\nA2 -61.42 16.32 12.5\n",
                                {"-v", "-type", "2", "-sys1", "425", "-sys2", "643", "-typcoor1",
                                 "2", "2", "1", "-typcoor2", "2", "2", "1", "-f1", "1", "in.txt",
                                 "-f2", "1", "out.txt"});
  const std::string noGrid =
      "* ERREUR!!! Sur cette ligne du fichier d'entr\xE9""e : Aucune grille de changement de "
      "syst\xE8me g\xE9od\xE9sique ne couvre le point\n";
  std::string text = output();
  EXPECT_NE(text.find("pr\xE9""c alti\n" + noGrid + noGrid + "* Fin "), std::string::npos) << text;
  EXPECT_NE(run.out.find("\n\n0 point(s) transforme(s)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n2 point(s) signale(s)"), std::string::npos) << run.out;
}

// The input named twice, however the names differ, is refused before the
// output is opened: the input keeps its content.
TEST_F(FileMode, OneFileUnderTwoNamesIsRefused) {
  const std::string content = "A1 -61.41 16.31 12.5\n";
  const fs::path work = program.work();
  fs::create_directories(work / "sub");
  fs::create_symlink(work / "in.txt", work / "link.txt");
  const std::vector<std::string> outputs = {
      "in.txt", "./in.txt", (work / "in.txt").string(), "sub/../in.txt", "link.txt", "hard.txt"};
  for (const std::string& outputName : outputs) {
    SCOPED_TRACE(outputName);
    program.working().write("in.txt", content);
    if (outputName == "hard.txt") {
      fs::remove(work / "hard.txt");
      fs::create_hard_link(work / "in.txt", work / "hard.txt");
    }
    std::vector<std::string> request = kSameSystemRequest;
    request[request.size() - 1] = outputName;
    request.insert(request.begin(), {"-mode", "1"});
    test::RunResult run = runLorvi(program, request);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Les fichiers en entree et en sortie doivent etre differents !\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(program.working().read("in.txt"), content);
  }
}

// Each with the system's reason.
TEST_F(FileMode, FilesThatCannotBeOpenedAreNamed) {
  struct Case {
    std::string input, output, message;
  };
  fs::create_directories(program.work() / "dossier");
  program.working().write("in.txt", "A1 -61.41 16.31 12.5\n");
  const std::vector<Case> cases = {
      {"absent.txt", "out.txt",
       "Impossible d'ouvrir le fichier absent.txt : No such file or directory !\n"},
      {"dossier", "out.txt", "Impossible d'ouvrir le fichier dossier : Is a directory !\n"},
      {"in.txt", "inconnu/out.txt",
       "Impossible d'ouvrir le fichier inconnu/out.txt : No such file or directory !\n"},
      {"in.txt", "dossier", "Impossible d'ouvrir le fichier dossier : Is a directory !\n"},
      // Longer than the original 1000-character texts: printed whole.
      {std::string(1200, 'n'), "out.txt",
       "Impossible d'ouvrir le fichier " + std::string(1200, 'n') + " : File name too long !\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> request = kSameSystemRequest;
    request[request.size() - 4] = c.input;
    request[request.size() - 1] = c.output;
    request.insert(request.begin(), {"-mode", "1"});
    const test::RunResult run = runLorvi(program, request);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.status, 2);
  }
  EXPECT_FALSE(program.working().exists("out.txt"));
}

// File names far longer than the original 1000-character texts are printed
// whole in the summary.
TEST_F(FileMode, LongFileNamesArePrintedWhole) {
  fs::path directory = program.work();
  std::string relative;
  for (int level = 0; level < 6; ++level) {
    std::string part(200, static_cast<char>('a' + level));
    directory /= part;
    relative += part + "/";
  }
  fs::create_directories(directory);
  const std::string inputName = relative + "in.txt";
  program.working().write(inputName, "A1 -61.41 16.31 12.5\n");
  std::vector<std::string> request = kSameSystemRequest;
  request[request.size() - 4] = inputName;
  request[request.size() - 1] = relative + "out.txt";
  request.insert(request.begin(), {"-v", "-mode", "1"});
  test::RunResult run = runLorvi(program, request);
  EXPECT_NE(run.out.find("\n" + inputName + " \n" + relative + "out.txt\n\n1 point(s)"),
            std::string::npos);
  EXPECT_NE(program.working().read(relative + "out.txt").find("\n" + kA1 + kPrecisions + "\n* Fin "),
            std::string::npos);
}

// Lines that hold no trustworthy point are error lines, never value lines,
// and the good line after each is still converted: numbers that are not
// finite decimal numbers of sane size, a NUL byte that would hide the rest of
// the line, a line of more than a megabyte.
TEST_F(FileMode, HostileLinesAreErrorLinesAndReadingGoesOn) {
  const std::string nul(1, '\0');
  const std::string hostile[] = {
      "A1 -61.41 16.31 nan",
      "A1 -61.41 16.31 inf",
      "A1 -61.41 16.31 1e999",
      "A1 -61.41 16.31 1e308",
      "A1 0x1p3 16.31 12.5",
      "A1 nan 16.31",
      "A1 -61.41 16.31" + nul + " 99",
      nul + "A1 -61.41 16.31 12.5",
      "A1 -61.41 16.31 12.5" + std::string(1100000, ' ') + "7",
  };
  std::string input;
  std::string expected;
  for (const std::string& line : hostile) {
    input += line + "\nA1 -61.41 16.31 12.5\n";
    expected += kBadLine + kA1 + "\n";
  }
  test::RunResult run = convert(input, kSameSystemRequest);
  EXPECT_EQ(run.out, "");
  // Each hostile line counts as one line, the longest and the one with a NUL
  // byte among them: the first five named are those of the input.
  EXPECT_EQ(run.err, "9 point(s) non transforme(s) sur 18, ligne(s) du fichier en entree : "
                     "1, 3, 5, 7, 9...\n");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(output(), expected);
}

// A binary file given as coordinates: every line of it is an error line.
TEST_F(FileMode, BinaryFileGivesErrorLinesOnly) {
  const std::string binary =
      test::readFile(fs::path(LORVI_FIXTURE_DIR) / "grid" / "egm96_antilles" /
                     "egm96_antilles_v2.bin");
  ASSERT_FALSE(binary.empty());
  test::RunResult run = convert(binary, kSameSystemRequest);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.status, 3);
  const std::vector<std::string> lines = test::linesOf(output());
  ASSERT_FALSE(lines.empty());
  // Every line of the file is a point not converted: the first five are named.
  const std::string count = std::to_string(lines.size());
  std::string named;
  for (size_t line = 1; line <= std::min<size_t>(lines.size(), 5); ++line) {
    named += (line > 1 ? ", " : "") + std::to_string(line);
  }
  if (lines.size() > 5) named += "...";
  EXPECT_EQ(run.err, count + " point(s) non transforme(s) sur " + count +
                         ", ligne(s) du fichier en entree : " + named + "\n");
  for (const std::string& line : lines) EXPECT_EQ(line + "\n", kBadLine);
}

// Every line of a verbose output file that is not a point is a comment or
// blank, so the file can be converted again: back to geographic here, with
// nothing flagged and the starting coordinates found again.
TEST_F(FileMode, VerboseOutputReadsBackAsInput) {
  convert("A1 -61.41 16.31 12.5\nA2 -61.52 16.24 3.25\n",
          {"-v", "-type", "1", "-sys1", "915", "-sys2", "915", "-typcoor1", "2", "2", "1",
           "-typcoor2", "3", "920", "-f1", "1", "in.txt", "-f2", "1", "out.txt"});
  fs::rename(program.work() / "out.txt", program.work() / "in.txt");
  const test::RunResult back =
      runLorvi(program, {"-v", "-mode", "1", "-type", "1", "-sys1", "915", "-sys2", "915",
                         "-typcoor1", "3", "920", "-typcoor2", "2", "2", "1", "-f1", "1", "in.txt",
                         "-f2", "1", "out.txt"});
  EXPECT_NE(back.out.find("2 point(s) transforme(s)"), std::string::npos) << back.out;
  EXPECT_NE(back.out.find("0 point(s) signale(s)"), std::string::npos) << back.out;
  const std::vector<std::string> lines = test::linesOf(output());
  std::vector<std::vector<std::string>> points;
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] != '*') points.push_back(test::wordsOf(line));
  }
  ASSERT_EQ(points.size(), 2u) << output();
  EXPECT_EQ(std::vector<std::string>(points[0].begin(), points[0].begin() + 4),
            (std::vector<std::string>{"A1", "-61.41000000", "16.31000000", "12.500"}));
  EXPECT_EQ(std::vector<std::string>(points[1].begin(), points[1].begin() + 4),
            (std::vector<std::string>{"A2", "-61.52000000", "16.24000000", "3.250"}));
}

}  // namespace
}  // namespace lorvi
