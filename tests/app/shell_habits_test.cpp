// The habits a user brings from PROJ's tools and from any shell tool, each a
// row run on the built program: a point result that is a line of its own, a
// mistyped option told on one line, a file with points left out that says so
// with its own status, and -I, which runs a request backwards as cs2cs -I
// does. Each row checks the exact bytes of standard output and standard
// error, the status, and the files the run leaves in the working directory.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/program_dir.h"

namespace lorvi {
namespace {

using test::ProgramDir;
using test::RunResult;

// A file the run must leave: its exact bytes, or absent.
struct ExpectedFile {
  std::string name;
  bool exists;
  std::string bytes;
};

struct Row {
  const char* what;
  std::vector<std::string> arguments;
  std::map<std::string, std::string> inputs;  // written in the working directory first
  std::string out;
  std::string err;
  int status;
  std::vector<ExpectedFile> files;
};

std::vector<std::string> withInit(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"-init", "LorviANT.ini"});
  return arguments;
}

// The usage text's second example: PROJ (utm zone 20, GRS80) projects it
// to 693524.8501 1797403.5858; the altitude is h - N with the demonstration
// geoid of vertical system 6.
const std::vector<std::string> kPoint = withInit(
    {"-mode", "0", "-type", "1", "-sys1", "643", "-sys2", "643", "-typcoor1", "2", "2", "1",
     "-typcoor2", "3", "920", "-lon", "-61.18920447", "-lat", "16.24962344", "-he", "-27.310",
     "-alt", "1", "6"});
const std::string kPointResult = "693524.850 1797403.586 -27.310 15.250\n";

// RGAF09 geographic (heights) to UTM 20 (altitudes) with the geoid of
// vertical system 6; -f1 2 is "Nom Lon Lat Hauteur", -f2 1 "Nom E N Altitude".
std::vector<std::string> fileRequest(const std::string& input, const std::string& output,
                                     std::vector<std::string> more = {}) {
  std::vector<std::string> arguments =
      withInit({"-mode", "1", "-type", "1", "-sys1", "915", "-sys2", "915", "-alt", "1", "6",
                "-typcoor1", "2", "2", "1", "-typcoor2", "3", "920", "-f1", "2", input, "-f2",
                "1", output});
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// A1: PROJ (utm zone 20, GRS80) 669870.31830 1803888.39684; its altitude
// is 12.5 - N with the demonstration geoid. B2 lacks its latitude and C3's
// longitude is no number: lines 2 and 4 of the input are not converted.
const std::string kGeographicFile = "A1 -61.41 16.31 12.5\nB2 -61.5\n* levé du 3 mai\nC3 abc 16 1\n";
const std::string kBadLine =
    "* ERREUR!!! Sur cette ligne du fichier d'entr\xE9""e : mauvais format de point\n";
const std::string kA1Projected = "                  A1     669870.318    1803888.397     54.333\n";
// A1 back from its plane coordinates: PROJ (invproj) gives -61.4100000028
// 16.3100000014, and the altitude becomes the height given at first.
const std::string kA1Geographic = "                  A1  -61.41000000   16.31000000   12.500\n";

const std::string kBanner =
    "\nLorvi : transformation de coordonnees geodesiques par lots \n\n"
    "Parametres acceptes\nCalcul en cours\n";
const std::string kRule = "------------------------------------------------------------------";
const std::string kUnknownAtl = "-atl : option non reconnue ! (Lorvi -h pour l'aide)\n";

// No usage file, documentation file nor pager script is left behind.
const std::vector<ExpectedFile> kNoDocumentation = {
    {"doc.txt", false, ""},
    {"doc.txt.tmp", false, ""},
    {"DocLorviAntillesGuyaneBatch.txt", false, ""},
    {"DocLorviAntillesGuyaneBatch.html", false, ""},
    {"_TmpMore.sh", false, ""}};

std::vector<Row> rows() {
  std::vector<std::string> verbosePoint = kPoint;
  verbosePoint.insert(verbosePoint.begin(), "-v");
  std::vector<std::string> typoAfterType = kPoint;
  typoAfterType.push_back("-atl");
  std::vector<std::string> verboseFile = fileRequest("in.txt", "out.txt", {"-v"});
  return {
      // 1. A point result is a line: `>> points.txt` twice gives two lines.
      {"point mode ends its result with a newline", kPoint, {}, kPointResult, "", 0, {}},
      {"and so does its labelled form", verbosePoint, {},
       kBanner + "\nE=693524.850 N=1797403.586 he=-27.310 alt=15.250\n", "", 0, {}},
      // 2. A mistyped option: one line, status 2, nothing written or paged.
      {"a mistyped option without -init", {"-atl", "1", "6"}, {}, "", kUnknownAtl, 2,
       kNoDocumentation},
      {"a mistyped option with -init but no -type", withInit({"-mode", "0", "-atl", "1"}), {}, "",
       kUnknownAtl, 2, kNoDocumentation},
      {"a mistyped option after a whole request is told once", typoAfterType, {}, "",
       kUnknownAtl, 2, kNoDocumentation},
      {"options without -init are refused, not answered with the manual",
       {"-mode", "0", "-type", "1", "-sys1", "643"}, {}, "",
       "Fichier d'initialisation manquant (option -init) ! (Lorvi -h pour l'aide)\n", 2,
       kNoDocumentation},
      // 4. A file with points left out says so, with status 3.
      {"a file with points not converted names their input lines",
       fileRequest("in.txt", "out.txt"), {{"in.txt", kGeographicFile}}, "",
       "2 point(s) non transforme(s) sur 3, ligne(s) du fichier en entree : 2, 4\n", 3,
       {{"out.txt", true, kA1Projected + kBadLine + kBadLine}}},
      {"a clean file stays silent", fileRequest("in.txt", "out.txt"),
       {{"in.txt", "A1 -61.41 16.31 12.5\n"}}, "", "", 0, {{"out.txt", true, kA1Projected}}},
      {"with -v the summary names the lines", verboseFile, {{"in.txt", kGeographicFile}},
       kBanner + kRule + "\nBilan de la transformation du fichier\nin.txt \nout.txt\n\n"
           "1 point(s) transforme(s) dans la zone d'application du systeme en sortie\n"
           "2 point(s) signale(s) par un avertissement ou une erreur\n"
           "2 point(s) non transforme(s) sur 3, ligne(s) du fichier en entree : 2, 4\n" +
           kRule + "\n",
       "", 3, {}},
      // 5. -I: the same request, backwards.
      {"-I converts the point result back to the point given",
       [] {
         std::vector<std::string> back = withInit(
             {"-mode", "0", "-type", "1", "-sys1", "643", "-sys2", "643", "-typcoor1", "2", "2",
              "1", "-typcoor2", "3", "920", "-E", "693524.850", "-N", "1797403.586", "-he",
              "-27.310", "-alt", "1", "6", "-I"});
         return back;
       }(),
       {}, "-61.18920447 16.24962344 -27.310 15.250\n", "", 0, {}},
      {"-I reads the output file in its layout and writes the input layout",
       fileRequest("out.txt", "back.txt", {"-I"}),
       {{"out.txt", kA1Projected + kBadLine + kBadLine}}, "", "", 0,
       {{"back.txt", true, kA1Geographic}}},
  };
}

TEST(ShellHabits, EachHabitAsARow) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.what);
    ProgramDir program;
    for (const auto& [name, bytes] : row.inputs) program.working().write(name, bytes);
    const RunResult run = program.run(row.arguments);
    EXPECT_EQ(run.out, row.out);
    EXPECT_EQ(run.err, row.err);
    EXPECT_EQ(run.status, row.status);
    for (const ExpectedFile& file : row.files) {
      EXPECT_EQ(program.working().exists(file.name), file.exists) << file.name;
      if (file.exists) {
        EXPECT_EQ(program.working().read(file.name), file.bytes) << file.name;
      }
    }
  }
}

// Appending two point results to one file, as a shell's `>>` does, keeps
// two records.
TEST(ShellHabits, AppendedPointResultsStayOnePerLine) {
  ProgramDir program;
  std::string appended;
  for (int run = 0; run < 2; ++run) appended += program.run(kPoint).out;
  EXPECT_EQ(appended, kPointResult + kPointResult);
}

// A result fed back with -I gives the point it came from, whatever the
// layouts: each layout of each side converted forth and back. The values
// come back to the last printed decimal (PROJ's round trip of these points
// is within 1e-9 degree and 1e-6 m).
TEST(ShellHabits, InverseRunGivesTheInputBack) {
  struct Trip {
    const char* what;
    std::vector<std::string> sides;  // -typcoor1 ... -typcoor2 ... with their -f codes
  } const trips[] = {
      {"heights to altitudes, 643 to 915",
       {"-sys1", "643", "-sys2", "915", "-typcoor1", "2", "2", "1", "-typcoor2", "3", "920",
        "-f1", "4", "in.txt", "-f2", "3", "out.txt"}},
      {"named, latitude first, grads to cartesian, 915 to 643",
       {"-sys1", "915", "-sys2", "643", "-typcoor1", "2", "3", "1", "-typcoor2", "1", "-f1", "6",
        "in.txt", "-f2", "1", "out.txt"}},
  };
  const std::string input[] = {"-61.41000000 16.31000000 12.500\n-61.05000000 15.95000000 250.000\n",
                               "P1 18.12222222 -68.23333333 12.500\n"};
  for (size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(trips[k].what);
    ProgramDir program;
    program.working().write("in.txt", input[k]);
    std::vector<std::string> forth =
        withInit({"-mode", "1", "-type", "1", "-alt", "1", "6"});
    forth.insert(forth.end(), trips[k].sides.begin(), trips[k].sides.end());
    RunResult run = program.run(forth);
    ASSERT_EQ(run.status, 0) << run.err;
    // The output becomes the input of the same request with -I.
    program.working().write("in.txt", program.working().read("out.txt"));
    std::vector<std::string> back = forth;
    back.push_back("-I");
    run = program.run(back);
    ASSERT_EQ(run.status, 0) << run.err;
    std::string returned = program.working().read("out.txt");
    // The layout of the input is written back; blanks aside, the same text.
    std::string squeezed;
    for (char c : returned) {
      if (c == ' ' && (squeezed.empty() || squeezed.back() == ' ' || squeezed.back() == '\n'))
        continue;
      squeezed += c;
    }
    EXPECT_EQ(squeezed, input[k]);
  }
}

}  // namespace
}  // namespace lorvi
