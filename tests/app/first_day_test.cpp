// A user's first day, end to end: the console speaks the locale while files
// keep Windows-1252 (or UTF-8 with -utf8), systems named by their EPSG
// codes, and the HTML manual read as a document. Each row runs the built
// program and checks its exact output, standard error and status.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/program_dir.h"
#include "text/windows1252.h"

namespace lorvi {
namespace {

using test::ProgramDir;
using test::RunResult;
using Arguments = std::vector<std::string>;

const Arguments kInit = {"-init", "LorviANT.ini", "-type", "1"};

Arguments with(Arguments first, const Arguments& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The point of the README, verbose: E N of UTM 20 by PROJ (cs2cs +proj=utm
// +zone=20 +ellps=GRS80: 693524.850 1797403.586).
const Arguments kVerbosePoint =
    with(kInit, {"-mode", "0", "-sys1", "643", "-sys2", "643", "-typcoor1", "2", "2", "1",
                 "-typcoor2", "3", "920", "-lon", "-61.18920447", "-lat", "16.24962344", "-he",
                 "-27.310", "-alt", "1", "6", "-v"});
const std::string kVerboseReport =
    "\nLorvi : transformation de coordonn\xE9""es g\xE9od\xE9siques par lots \n\n"
    "Param\xE8tres accept\xE9s\nCalcul en cours\n\n"
    "E=693524.850 N=1797403.586 he=-27.310 alt=15.250\n";

// A named point in the zone and one beyond it: a warning line with accents.
const std::string kPoints = "Point\xE9 -61.5 16.25 10.0\nLoin -50.0 16.25 10.0\n";
const Arguments kFileRun =
    with(kInit, {"-mode", "1", "-sys1", "915", "-sys2", "915", "-typcoor1", "2", "2", "1",
                 "-typcoor2", "3", "920", "-f1", "2", "in.txt", "-f2", "2", "out.txt"});

// RGAF09 / UTM 20N to RGAF09 geographic; cs2cs -f %.8f EPSG:5490 EPSG:5489
// gives 16.26230439 -61.52753102.
const Arguments kEpsgPoint = {"-mode", "0", "-typcoor2", "2", "2", "1", "-E", "657349.300",
                              "-N", "1798516.672"};

std::string utf8(const std::string& text) { return utf8FromWindows1252(text); }

// The point-mode result line without the line end that may close it.
std::string resultLine(std::string out) {
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

struct Row {
  const char* what;
  Arguments environment;
  Arguments arguments;
  std::string out;
  std::string err;
  int status;
  // Checks of the files left in the working directory, and anything else.
  std::function<void(const ProgramDir&, const RunResult&)> more = nullptr;
  bool pointResult = false;  // `out` is a point-mode result line
};

RunResult runIn(const ProgramDir& program, const Row& row) {
  return test::runProcess(program.executable(), row.arguments, program.work(), "",
                          row.environment);
}

TEST(FirstDay, ConsoleLocaleEpsgCodesAndManual) {
  const std::vector<Row> rows = {
      // The console follows the locale.
      {"a UTF-8 locale prints the report's accents in UTF-8",
       {"LANG=C.UTF-8"}, kVerbosePoint, utf8(kVerboseReport), "", 0},
      {"fr_FR.UTF-8, even where it is not installed", {"LANG=fr_FR.UTF-8"}, kVerbosePoint,
       utf8(kVerboseReport), "", 0},
      {"any other locale folds them", {"LANG=fr_FR.ISO-8859-1"}, kVerbosePoint,
       "\nLorvi : transformation de coordonnees geodesiques par lots \n\nParametres acceptes\n"
       "Calcul en cours\n\nE=693524.850 N=1797403.586 he=-27.310 alt=15.250\n",
       "", 0},
      {"LC_ALL=C wins over a UTF-8 LANG", {"LC_ALL=C", "LANG=C.UTF-8"},
       with(kInit, {"-mode", "0", "-lon", "abc"}), "",
       "-lon : valeur numerique invalide \"abc\" !\n", 2},
      {"error messages in UTF-8", {"LANG=C.UTF-8"}, with(kInit, {"-mode", "0", "-lon", "1,5"}),
       "", utf8("-lon : valeur num\xE9rique invalide \"1,5\" !\n"), 2},
      {"output files stay Windows-1252 under a UTF-8 locale", {"LANG=C.UTF-8"}, kFileRun, "", "",
       0,
       [](const ProgramDir& program, const RunResult&) {
         const std::string out = program.working().read("out.txt");
         EXPECT_NE(out.find("              Point\xE9     660301.833    1797176.580"),
                   std::string::npos)
             << out;
         EXPECT_NE(out.find("* ATTENTION!!! ligne suivante : Vous \xEAtes hors de la zone"),
                   std::string::npos)
             << out;
       }},
      {"-utf8 writes the same file in UTF-8", {"LANG=C"}, with(kFileRun, {"-utf8"}), "", "", 0,
       [](const ProgramDir& program, const RunResult&) {
         const std::string out = program.working().read("out.txt");
         EXPECT_NE(out.find("              Point\xC3\xA9     660301.833"), std::string::npos);
         EXPECT_NE(out.find("Vous \xC3\xAAtes hors de la zone"), std::string::npos);
         EXPECT_EQ(out.find('\xEA'), std::string::npos);
       }},
      // EPSG codes.
      {"a projected and a geographic EPSG code", {},
       with(kInit, with({"-sys1", "EPSG:5490", "-sys2", "epsg:5489"}, kEpsgPoint)),
       "-61.52753102 16.26230439", "", 0, nullptr, true},
      {"an unknown EPSG code is refused, named", {},
       with(kInit, with({"-sys1", "EPSG:9999", "-sys2", "915"}, kEpsgPoint)), "",
       "EPSG:9999 : code EPSG inconnu du catalogue !\n", 2},
      {"an EPSG code of three catalog systems is refused, with them", {"LANG=C.UTF-8"},
       with(kInit, with({"-sys1", "EPSG:4559", "-sys2", "915"}, kEpsgPoint)), "",
       utf8("EPSG:4559 : code EPSG de plusieurs syst\xE8mes du catalogue, \xE0 d\xE9signer par "
            "leur code (643 644 645) !\n"),
       2},
      {"a projected code that -typcoor1 contradicts", {},
       with(kInit, with({"-sys1", "EPSG:5490", "-sys2", "915", "-typcoor1", "2", "2", "1"},
                        kEpsgPoint)),
       "",
       "EPSG:5490 : code EPSG d'un systeme projete, contredit par -typcoor1 ou -typcoor2 !\n", 2},
      {"an EPSG code that is no number", {},
       with(kInit, with({"-sys1", "EPSG:x"}, kEpsgPoint)), "",
       "-sys1 : valeur numerique invalide \"EPSG:x\" !\n", 2},
      {"a projected code gives -f1 its projected layouts", {},
       with(kInit, {"-mode", "1", "-sys1", "EPSG:5490", "-sys2", "915", "-typcoor2", "2", "2",
                    "1", "-f1", "3", "utm.txt", "-f2", "3", "out.txt"}),
       "", "", 0,
       [](const ProgramDir& program, const RunResult&) {
         // The file of the same request with -sys1 915 -typcoor1 3 920; the
         // point's longitude and latitude are cs2cs's figures.
         const std::string out = program.working().read("out.txt");
         EXPECT_NE(out.find("  -61.52753102   16.26230439    0.000\n"), std::string::npos) << out;
         program.run(with(kInit, {"-mode", "1", "-sys1", "915", "-sys2", "915", "-typcoor1", "3",
                                  "920", "-typcoor2", "2", "2", "1", "-f1", "3", "utm.txt",
                                  "-f2", "3", "same.txt"}));
         EXPECT_EQ(out, program.working().read("same.txt"));
       }},
      {"EPSG:4622 names Sainte-Anne (425)", {},
       with(kInit, {"-mode", "0", "-sys1", "EPSG:4622", "-sys2", "EPSG:4622", "-typcoor1", "2",
                    "2", "1", "-typcoor2", "3", "220", "-lon", "-61.5", "-lat", "16.25"}),
       "", "", 0,
       [](const ProgramDir& program, const RunResult& run) {
         const RunResult same = program.run(
             with(kInit, {"-mode", "0", "-sys1", "425", "-sys2", "425", "-typcoor1", "2", "2",
                          "1", "-typcoor2", "3", "220", "-lon", "-61.5", "-lat", "16.25"}));
         EXPECT_EQ(run.out, same.out);
         EXPECT_NE(run.out, "");
       }},
      // The manual as a document.
      {"the HTML manual has its headings and return codes table", {}, {"-init", "LorviANT.ini"},
       "", "", 0,
       [](const ProgramDir& program, const RunResult&) {
         const std::string html = program.working().read("DocLorviAntillesGuyaneBatch.html");
         EXPECT_NE(html.find("<h2>Codes de retour</h2>\n<table>"), std::string::npos);
         EXPECT_NE(html.find("<td>EPSG:5490</td>"), std::string::npos);
       }},
  };
  for (const Row& row : rows) {
    ProgramDir program;
    program.working().write("in.txt", kPoints);
    program.working().write("utm.txt", "657349.300 1798516.672 0\n");
    const RunResult run = runIn(program, row);
    if (row.more != nullptr) row.more(program, run);
    if (row.arguments.size() == 2) {  // the documentation: only its files are checked here
      EXPECT_EQ(run.status, row.status) << row.what;
      continue;
    }
    if (row.pointResult) {
      EXPECT_EQ(resultLine(run.out), row.out) << row.what;
    } else if (row.more == nullptr || !row.out.empty()) {
      EXPECT_EQ(run.out, row.out) << row.what;
    }
    EXPECT_EQ(run.err, row.err) << row.what;
    EXPECT_EQ(run.status, row.status) << row.what;
  }
}

// A broken EPSG file stops the start as a broken data file does: its name,
// the line number and the line. A data file without the systems it names
// (an empty one here) leaves its codes unknown, and the request refused.
TEST(FirstDay, AnInvalidEpsgFileLineStopsTheStart) {
  ProgramDir program;
  std::string epsg = program.program().read("EpsgANT.txt");
  const int lines = static_cast<int>(std::count(epsg.begin(), epsg.end(), '\n'));
  epsg += "EPSG 1234 425 x Nulle part\n";
  program.program().write("EpsgANT.txt", epsg);
  const RunResult run = program.run(with(kInit, with({"-sys1", "915", "-sys2", "915"}, kEpsgPoint)));
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "Erreur de format dans le fichier de donnees geodesiques \"" +
                         (program.dir() / "EpsgANT.txt").string() + "\" :\nLigne " +
                         std::to_string(lines + 1) + ":\n\n\"EPSG 1234 425 x Nulle part\"");
  EXPECT_EQ(run.status, 1);

  ProgramDir emptied;
  emptied.program().write("DataANT.txt", "");
  const RunResult refused =
      emptied.run(with(kInit, with({"-sys1", "EPSG:5490", "-sys2", "915"}, kEpsgPoint)));
  EXPECT_EQ(refused.err, "EPSG:5490 : code EPSG inconnu du catalogue !\n");
  EXPECT_EQ(refused.status, 2);
}

}  // namespace
}  // namespace lorvi
