// What a script sees: every refused request ends with a non-zero status and
// its message on standard error; standard output holds results only. A
// number argument that is not a number is refused, never read as 0 or in part.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/program_dir.h"

namespace lorvi {
namespace {

using test::ProgramDir;
using test::RunResult;

// A complete point request except for the coordinates, which each case adds. Both ends use system
// 643 with the same coordinate type, so an accepted point comes back as the same figures, merely
// reformatted: -61.5 is printed as -61.50000000. The closing -alt 1 makes a height necessary, so a
// case that expects success must also pass -he.
const std::vector<std::string> kPoint = {
    "-init", "LorviANT.ini", "-mode", "0", "-type", "1", "-sys1", "643", "-sys2", "643",
    "-typcoor1", "2", "2", "1", "-typcoor2", "2", "2", "1", "-alt", "1"};

// kPoint with `more` after it.
std::vector<std::string> point(const std::vector<std::string>& more) {
  // The copy keeps kPoint unchanged for the next case. The additions go at the end, so an option
  // already in kPoint is then given twice, as with -sys2 643 followed by -sys2 643.0; that case
  // expects the second one to be read and refused.
  std::vector<std::string> arguments = kPoint;
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// Builds the whole line, end of line included, because standard error is compared exactly. The
// text is quoted as it was typed: "16.2x" comes back entire, not cut down to the part that reads
// as a number.
std::string invalidNumber(const std::string& option, const std::string& text) {
  return option + " : valeur numerique invalide \"" + text + "\" !\n";
}

// Makes `name` in the working directory a link to the full device.
std::function<void(const ProgramDir&)> fullDevice(const std::string& name) {
  // The name is captured by value: the table keeps this function and calls it long after the
  // string that `name` refers to has gone.
  return [name](const ProgramDir& p) {
    // On Linux, /dev/full can be opened for writing but every write to it fails for lack of space.
    // The program therefore gets past the opening of the file and fails only when its data is
    // written out. The link has to exist before the run.
    std::filesystem::create_symlink("/dev/full", p.working().path() / name);
  };
}

// The reason in the middle is the system's English text for a full device (ENOSPC), and the file
// is named without its directory.
std::string writeFailed(const std::string& name) {
  return "Erreur d'ecriture du fichier " + name + " : No space left on device !\n";
}

// The statuses in the table separate the causes: 0 for a converted point, 2 for a refused request,
// 1 when a file needed at the start is missing, 4 when an output cannot be written. A new row
// should keep to that division.
TEST(ExitStatus, RefusalsAreNonZeroAndOnStandardError) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    // Run on the fresh program directory before the program starts, to remove a file or to plant a
    // link.
    std::function<void(const ProgramDir&)> prepare;  // may be empty
    std::string out;
    std::string err;  // "@" stands for the program directory
    int status;
  } const cases[] = {
      {"a point given in full", point({"-lon", "-61.5", "-lat", "16.2", "-he", "10"}), nullptr,
       "-61.50000000 16.20000000 10.000\n", "", 0},
      {"the height that -alt 1 names left out is refused, never taken as 0",
       point({"-lon", "-61.5", "-lat", "16.2"}), nullptr, "",
       "-he : hauteur ellipsoidale absente : -alt 1 la demande ; donner -he, ou -alt 2 avec -H "
       "pour une altitude !\n",
       2},
      {"a decimal comma", point({"-lon", "-61,5", "-lat", "16.2"}), nullptr, "",
       invalidNumber("-lon", "-61,5"), 2},
      {"letters", point({"-lon", "abc", "-lat", "16.2"}), nullptr, "",
       invalidNumber("-lon", "abc"), 2},
      {"a number followed by a letter", point({"-lon", "-61.5", "-lat", "16.2x"}), nullptr, "",
       invalidNumber("-lat", "16.2x"), 2},
      {"a height that is no number", point({"-lon", "-61.5", "-lat", "16.2", "-he", "1e999"}),
       nullptr, "", invalidNumber("-he", "1e999"), 2},
      {"a code that is no integer", point({"-sys2", "643.0"}), nullptr, "",
       invalidNumber("-sys2", "643.0"), 2},
      {"an invalid number without -init stops before the usage text",
       {"-lon", "-61,5"}, nullptr, "", invalidNumber("-lon", "-61,5"), 2},
      {"a vertical type other than 1 or 2 is refused, not taken for the system after it",
       {"-init", "LorviANT.ini", "-mode", "1", "-type", "1", "-sys1", "915", "-sys2", "915",
        "-alt", "0", "6", "-typcoor1", "2", "2", "1", "-typcoor2", "3", "920", "-f1", "2",
        "in.txt", "-f2", "1", "out.txt"},
       nullptr, "",
       "-alt 0 : type de coordonnee verticale hors limites : 1 (hauteur ellipsoidale) ou 2 "
       "(altitude) attendu !\n",
       2},
      {"a coordinate type other than 1, 2 or 3 is refused where it is read",
       {"-init", "LorviANT.ini", "-mode", "0", "-type", "1", "-sys1", "643", "-sys2", "643",
        "-typcoor1", "2", "2", "1", "-typcoor2", "4", "-lon", "-61.5", "-lat", "16.2"},
       nullptr, "",
       "-typcoor2 4 : Type de coordonnees en sortie hors limites (1, 2 ou 3 attendu) !\n", 2},
      {"an unknown option", point({"-zz"}), nullptr, "",
       "-zz : option non reconnue ! (Lorvi -h pour l'aide)\n", 2},
      {"an unknown system",
       {"-init", "LorviANT.ini", "-mode", "0", "-type", "1", "-sys1", "999", "-sys2", "643"},
       nullptr, "",
       "Systeme geodesique en entree inconnu, ou non relie au systeme en sortie par une "
       "transformation !\n",
       2},
      {"a missing input file name",
       {"-init", "LorviANT.ini", "-mode", "1", "-type", "1", "-sys1", "643", "-sys2", "643",
        "-typcoor1", "2", "2", "1", "-typcoor2", "2", "2", "1", "-f1", "2", "-f2", "2", "o.txt"},
       nullptr, "", "Nom du fichier en entree manquant (option -f1) !\n", 2},
      {"the same input and output file",
       {"-init", "LorviANT.ini", "-mode", "1", "-type", "1", "-sys1", "643", "-sys2", "643",
        "-typcoor1", "2", "2", "1", "-typcoor2", "2", "2", "1", "-f1", "2", "a.txt", "-f2", "2",
        "a.txt"},
       nullptr, "", "Les fichiers en entree et en sortie doivent etre differents !\n", 2},
      {"a point that no shift grid covers",
       {"-init", "LorviANT.ini", "-mode", "0", "-type", "2", "-sys1", "425", "-sys2", "643",
        "-typcoor1", "2", "2", "1", "-typcoor2", "2", "2", "1", "-lon", "-61.5", "-lat", "16.25"},
       nullptr, "", "Aucune grille de changement de systeme geodesique ne couvre le point !\n", 2},
      {"a data file that cannot be opened", point({"-lon", "-61.5", "-lat", "16.2"}),
       [](const ProgramDir& p) { std::filesystem::remove(p.dir() / "DataANT.txt"); }, "",
       "Impossible d'ouvrir le fichier de donnees geodesiques @DataANT.txt !\n\n", 1},
      {"missing message resources", point({"-lon", "-61.5", "-lat", "16.2"}),
       [](const ProgramDir& p) { std::filesystem::remove(p.dir() / "Lorvi.rc"); }, "",
       "Fichier @Lorvi.rc introuvable\n", 1},
      // A documentation file that cannot be written whole is a failed output,
      // never a success, and nothing half-written is paged.
      {"the usage text on a full device", {}, fullDevice("doc.txt"), "",
       writeFailed("doc.txt"), 4},
      {"the documentation's copy on a full device", {"-init", "LorviANT.ini"},
       fullDevice("doc.txt"), "", writeFailed("doc.txt"), 4},
      {"the documentation's text on a full device", {"-init", "LorviANT.ini"},
       fullDevice("DocLorviAntillesGuyaneBatch.txt"), "",
       writeFailed("DocLorviAntillesGuyaneBatch.txt"), 4},
      {"the documentation's HTML on a full device", {"-init", "LorviANT.ini"},
       fullDevice("DocLorviAntillesGuyaneBatch.html"), "",
       writeFailed("DocLorviAntillesGuyaneBatch.html"), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own directory, because some of them delete DataANT.txt or Lorvi.rc or
    // turn an output into a link, which would spoil the cases that follow.
    ProgramDir program;
    // Calling an empty std::function throws, so rows given nullptr must be skipped here.
    if (c.prepare) c.prepare(program);
    const RunResult run = program.run(c.arguments);
    std::string err = c.err;
    // The directory is known only once `program` exists, so the table cannot spell it out.
    // "@DataANT.txt" becomes the directory, a slash and DataANT.txt. Only the first "@" is
    // replaced, so a message can name the directory once.
    const size_t at = err.find('@');
    if (at != std::string::npos) err.replace(at, 1, program.dir().string() + "/");
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, err);
    EXPECT_EQ(run.status, c.status);
  }
}

// An angle unit number that names no unit is refused before anything is
// read or written: never converted as degrees. The nine units of the table
// are taken (a point in each converts).
TEST(ExitStatus, UnitNumbersThatNameNoUnitAreRefusedAndNothingIsWritten) {
  const std::string entree = "entree", sortie = "sortie";
  // Each row puts one wrong unit number in one of the two options. The numbers sit around the
  // accepted ones, 1 to 6 and 10 to 12: 0 below them, 7, 8 and 9 in the gap, 13 just above and 100
  // far beyond.
  struct Case {
    const char* option;
    const char* number;
  } const refused[] = {{"-typcoor1", "0"}, {"-typcoor1", "7"},   {"-typcoor1", "9"},
                       {"-typcoor2", "8"}, {"-typcoor2", "13"},  {"-typcoor2", "100"}};
  for (const Case& c : refused) {
    SCOPED_TRACE(std::string(c.option) + " 2 " + c.number);
    ProgramDir program;
    // The input file is present and readable, so a missing file cannot be the cause of the
    // refusal.
    program.working().write("in.txt", "P1 -61.5 16.2 10.0\n");
    // Converted to std::string because comparing two `const char*` would compare addresses, not
    // text.
    const bool input = std::string(c.option) == "-typcoor1";
    std::vector<std::string> arguments = {"-init", "LorviANT.ini", "-mode", "1", "-type", "1",
                                          "-sys1", "643", "-sys2", "643"};
    // Both options are always passed, and the one that is not under test gets the valid unit 2.
    // For the row -typcoor1 7 this gives -typcoor1 2 7 1 -typcoor2 2 2 1, so the message can only
    // concern the first.
    for (const char* option : {"-typcoor1", "-typcoor2"}) {
      arguments.insert(arguments.end(),
                       {option, "2", std::string(option) == c.option ? c.number : "2", "1"});
    }
    arguments.insert(arguments.end(), {"-f1", "2", "in.txt", "-f2", "2", "out.txt"});
    const RunResult run = program.run(arguments);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(c.option) + " " + c.number +
                           " : Code d'unite angulaire non autorise pour les coordonnees "
                           "geographiques en " + (input ? entree : sortie) + " !\n");
    EXPECT_EQ(run.status, 2);
    // The output file must not even have been created, which shows that the refusal comes before
    // the output is opened.
    EXPECT_FALSE(program.working().exists("out.txt"));
  }
  // One directory serves all nine runs, since they only convert a point and nothing here alters
  // the set-up between them.
  ProgramDir program;
  // Only the output unit varies; the input stays in unit 2. The converted figures are not
  // compared: the loop checks that each unit is accepted and yields some result.
  for (const char* number : {"1", "2", "3", "4", "5", "6", "10", "11", "12"}) {
    SCOPED_TRACE(number);
    const RunResult run = program.run(
        {"-init", "LorviANT.ini", "-mode", "0", "-type", "1", "-sys1", "643", "-sys2", "643",
         "-typcoor1", "2", "2", "1", "-typcoor2", "2", number, "1", "-lon", "-61.5", "-lat",
         "16.25"});
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out, "");
  }
}

}  // namespace
}  // namespace lorvi
