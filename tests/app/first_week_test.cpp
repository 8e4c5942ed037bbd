// A user's first week, end to end: options in any order, a wrong layout code
// named as such, a conversion without -type refused, packed sexagesimal
// angles checked. Each situation: exact standard output and error, status,
// and which files the working directory holds afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/engine_e2e.h"

namespace lorvi {
namespace {

// Lists the names directly inside the directory, without descending into subdirectories. A set is
// used because directory iteration has no specified order, and it lets a test compare the whole
// content at once, so an unexpected extra file fails too.
std::set<std::string> filesIn(const std::filesystem::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Only the end of the message: the case puts the option and the refused code in front, as in "-f1
// 9" or "-f2 5".
const std::string kLayoutCode =
    " : code de format de fichier inconnu pour ce type de coordonnees : 1 ou 2 en cartesiennes, "
    "1 a 8 en geographiques, 1 a 4 en projections (voir Lorvi -h) !\n";
const std::string kTypeMissing =
    "-type : type de transformation absent : ajouter -type 1 (standard) ou -type 2 (grille) ; "
    "-init seul ecrit la documentation !\n";
// Also the end of a message, after the option and its value. In the packed form the digits after
// the point are two for minutes, then the seconds: -61.293480 is 61 + 29/60 + 34.80/3600, or
// -61.493 in decimal degrees, the figure expected by the usage text's example below.
const std::string kSexagesimal =
    " : minutes ou secondes de 60 ou plus : en degres-minutes-secondes condenses (unite 10), "
    "-61.293480 vaut -61 degres 29 minutes 34.80 secondes !\n";

TEST(FirstWeek, EachDocumentedSituationTellsWhatHappenedAndWhatToDo) {
  // The README's file example, -f1 and -f2 before the coordinate types.
  const std::vector<std::string> file = {"-mode", "1", "-type", "1", "-sys1", "915", "-sys2",
                                         "915", "-alt", "1", "6"};
  // Leaves out -typcoor1, so that each case can give it, shorten it or omit it. There is no -alt
  // either, which is why the result line of the successful case ends after the latitude.
  const std::vector<std::string> point = {"-mode", "0", "-type", "1", "-sys1", "643", "-sys2",
                                          "643", "-typcoor2", "2", "2", "1"};
  struct Case {
    const char* what;
    std::vector<std::string> base;
    // Appended after `base`, in the order written. That order is what some cases test, such as -f1
    // and -f2 read before the coordinate types that decide which layout codes are valid.
    std::vector<std::string> arguments;
    std::string out;
    // For a refused angle the value appears as a number, without its trailing zeros: -61.6500 is
    // reported as -61.65 and 16.0760 as 16.076.
    std::string err;
    int status;
    // Compared as a whole. A refused request must leave in.txt alone in the directory, which
    // proves that no output file was started.
    std::set<std::string> files;  // the working directory afterwards
  } const cases[] = {
      {"-f1 and -f2 before -typcoor1/2", file,
       {"-f1", "2", "in.txt", "-f2", "1", "out.txt", "-typcoor1", "2", "2", "1", "-typcoor2", "3",
        "920"},
       "", "", 0, {"in.txt", "out.txt"}},
      {"a geographic layout code 9", file,
       {"-typcoor1", "2", "2", "1", "-typcoor2", "3", "920", "-f1", "9", "in.txt", "-f2", "1",
        "out.txt"},
       "", "-f1 9" + kLayoutCode, 2, {"in.txt"}},
      {"a projected layout code 5, before its type", file,
       {"-f2", "5", "out.txt", "-typcoor1", "2", "2", "1", "-typcoor2", "3", "920", "-f1", "2",
        "in.txt"},
       "", "-f2 5" + kLayoutCode, 2, {"in.txt"}},
      {"a point request without -type", {"-mode", "0", "-sys1", "643", "-sys2", "643"},
       {"-typcoor1", "2", "2", "1", "-typcoor2", "2", "2", "1", "-lon", "-61.5", "-lat", "16.2"},
       "", kTypeMissing, 2, {"in.txt"}},
      {"a file request without -type", {"-mode", "1", "-sys1", "915", "-sys2", "915"},
       {"-typcoor1", "2", "2", "1", "-typcoor2", "3", "920", "-f1", "2", "in.txt", "-f2", "1",
        "out.txt"},
       "", kTypeMissing, 2, {"in.txt"}},
      {"65 minutes", point,
       {"-typcoor1", "2", "10", "1", "-lon", "-61.6500", "-lat", "16.1"}, "",
       "-lon -61.65" + kSexagesimal, 2, {"in.txt"}},
      {"60 seconds", point,
       {"-typcoor1", "2", "10", "1", "-lon", "-61.2934", "-lat", "16.0760"}, "",
       "-lat 16.076" + kSexagesimal, 2, {"in.txt"}},
      {"-typcoor1 left out", point, {"-lon", "-61.5", "-lat", "16.2"}, "",
       "-typcoor1 : type de coordonnees absent : 1 (cartesiennes), 2 (geographiques, suivi de "
       "l'unite et du meridien : 2 2 1) ou 3 (projetees, suivi de la projection : 3 920) !\n",
       2, {"in.txt"}},
      {"the meridian left out", point, {"-typcoor1", "2", "2", "-lon", "-61.5", "-lat", "16.2"},
       "",
       "-typcoor1 : codes de l'unite et du meridien origine attendus apres le type 2 (exemple : "
       "2 2 1, degres decimaux et meridien 1) !\n",
       2, {"in.txt"}},
      {"no grid transformation between the systems",
       {"-mode", "0", "-type", "2", "-sys1", "643", "-sys2", "644", "-typcoor2", "2", "2", "1"},
       {"-typcoor1", "2", "2", "1", "-lon", "-61.5", "-lat", "16.2"}, "",
       "Systeme geodesique en entree inconnu, ou non relie au systeme en sortie par une "
       "transformation grille !\n",
       2, {"in.txt"}},
      {"the usage text's example", point,
       {"-typcoor1", "2", "10", "1", "-lon", "-61.293480", "-lat", "16.1"},
       "-61.49300000 16.16666667\n", "", 0, {"in.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ProgramDir program;
    // Written for point requests as well, so in.txt belongs in every expected set of files.
    program.working().write("in.txt", "A -61.18920447 16.24962344 -27.310\n");
    std::vector<std::string> arguments = c.base;
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const test::RunResult run = test::runLorvi(program, arguments);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(filesIn(program.work()), c.files);
    // The expected line is fixed, so any new case that lists out.txt must convert this same point
    // with the same output layout, or this check has to change.
    if (c.files.count("out.txt") != 0) {
      // The README's example point, RGAF09 to UTM 20 with its altitude.
      EXPECT_EQ(program.working().read("out.txt"),
                "                   A     693524.850    1797403.586     15.250\n");
    }
  }
}

// -init alone still writes the documentation (and pages it), status 0.
TEST(FirstWeek, InitAloneStillWritesTheDocumentation) {
  // The empty argument list stands for -init alone.
  test::ProgramDir program;
  const test::RunResult run = test::runLorvi(program, {});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::set<std::string> files = filesIn(program.work());
  // Only these two names are required; other files may be present.
  EXPECT_EQ(files.count("doc.txt"), 1u);
  EXPECT_EQ(files.count("DocLorviAntillesGuyaneBatch.html"), 1u);
}

// A file line whose packed angle has 60 minutes or more gets an error line;
// the others are converted.
TEST(FirstWeek, FileLineWithSixtyMinutesGetsAnErrorLine) {
  test::ProgramDir program;
  // The first longitude has 65 minutes and is invalid; the second is valid. With the bad line
  // first, the test shows that conversion goes on after an error. Latitude 16.1 means 16 degrees
  // 10 minutes, hence 16.16666667.
  program.working().write("in.txt", "-61.6500 16.1 0\n-61.293480 16.1 0\n");
  const test::RunResult run = test::runLorvi(
      program, {"-mode", "1", "-type", "1", "-sys1", "643", "-sys2", "643", "-typcoor1", "2",
                "10", "1", "-typcoor2", "2", "2", "1", "-f1", "4", "in.txt", "-f2", "4",
                "out.txt"});
  // Status 3 sets a finished run with lines in error apart from a refused request, which ends with
  // 2 and writes nothing.
  EXPECT_EQ(run.status, 3);
  // The error line takes the place of the faulty input line, so the order of the file is kept. The
  // literal is split after \xE9 because the following "e" would otherwise be read as another
  // hexadecimal digit of the escape.
  EXPECT_EQ(program.working().read("out.txt"),
            "* ERREUR!!! Sur cette ligne du fichier d'entr\xE9"
            "e : minutes ou secondes de 60 ou plus (angle sexagesimal DDD.MMSSsss)\n"
            "  -61.49300000   16.16666667    0.000\n");
}

}  // namespace
}  // namespace lorvi
