// The built program run as a user runs it: from a working directory of its
// own, with its program directory elsewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_dir.h"

namespace lorvi {
namespace {

namespace fs = std::filesystem;
using test::ProgramDir;
using test::RunResult;

const std::string kUnknownOption = "-zz : option non reconnue ! (Lorvi -h pour l'aide)\n";
const std::string kDocumentationBase = "DocLorviAntillesGuyaneBatch";

std::string programDirectory(const ProgramDir& program) { return program.dir().string() + "/"; }

// The folded copy that the pager shows: é è ê, à, ï î become plain letters.
std::string foldedForPager(std::string text) {
  for (char& c : text) {
    switch (c) {
      case '\xE9': case '\xE8': case '\xEA': c = 'e'; break;
      case '\xE0': c = 'a'; break;
      case '\xEF': case '\xEE': c = 'i'; break;
      default: break;
    }
  }
  return text;
}

TEST(ProgramRun, WithoutArgumentsWritesAndShowsTheUsage) {
  ProgramDir program;
  const RunResult run = program.run({});
  EXPECT_EQ(run.status, 0);
  const std::string doc = program.working().read("doc.txt");
  EXPECT_EQ(doc.substr(0, 29), "\n*** Param\xE8tres de Lorvi ***\n");
  // The pager showed the folded copy, which is gone afterwards.
  EXPECT_NE(run.out.find(foldedForPager(doc)), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find('\xE9'), std::string::npos);
  EXPECT_FALSE(program.working().exists("doc.txt.tmp"));
  EXPECT_FALSE(program.working().exists("_TmpMore.sh"));
  // Off a terminal the pager's banner names the file the user finds.
  EXPECT_EQ(run.out.substr(0, 38), "::::::::::::::\ndoc.txt\n::::::::::::::\n") << run.out;
  // No log file is made in the working directory.
  EXPECT_FALSE(program.working().exists("log.txt"));
}

// A user's own "log.txt" in the working directory is never emptied.
TEST(ProgramRun, LeavesTheUsersLogFileAlone) {
  ProgramDir program;
  program.working().write("log.txt", "mes notes de terrain\n");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"-init", "LorviANT.ini", "-type", "1", "-mode", "0", "-sys1",
                                     "643", "-sys2", "643", "-typcoor1", "2", "2", "1",
                                     "-typcoor2", "1", "-lon", "-61", "-lat", "16"}}) {
    program.run(arguments);
    EXPECT_EQ(program.working().read("log.txt"), "mes notes de terrain\n");
  }
}

TEST(ProgramRun, FindsItsDirectoryAndNameHoweverStarted) {
  ProgramDir program;
  // Started through PATH, the program gets its bare name: its directory
  // still comes from the system, not from the working directory.
  RunResult run = test::runProcess(program.executable(), {"-zz"}, program.work(), "Lorvi");
  EXPECT_EQ(run.err, kUnknownOption);
  EXPECT_EQ(run.status, 2);
  // Started with a relative path, it finds its files from the directory it
  // was started in.
  const fs::path parent = program.dir().parent_path();
  const std::string relative = (program.dir().filename() / "Lorvi").string();
  run = test::runProcess(program.executable(), {"-init", "absent.ini"}, parent, relative);
  EXPECT_EQ(run.err, "Fichier d'initialisation (" + programDirectory(program) +
                         "absent.ini) introuvable ou non defini.\n");
  run = test::runProcess(program.executable(), {"-init", "LorviANT.ini", "-type", "1", "-zz"},
                         parent, relative);
  EXPECT_EQ(run.err, kUnknownOption);
  // A name with an extension is called without it.
  run = test::runProcess(program.executable(), {}, program.work(),
                         (program.dir() / "Lorvi.exe").string());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(program.working().read("doc.txt").substr(0, 29),
            "\n*** Param\xE8tres de Lorvi ***\n");
}

TEST(ProgramRun, InitialisationFileFailuresEndWithStatus1) {
  struct Case {
    std::vector<std::string> arguments;
    std::string ini;  // written as custom.ini in the program directory
    std::string printed;  // with @ standing for the program directory
  } const cases[] = {
      {{"-init", "absent.ini"}, "",
       "Fichier d'initialisation (@absent.ini) introuvable ou non defini.\n"},
      // An absolute name is still taken in the program directory.
      {{"-init", "/etc/lorvi.ini"}, "",
       "Fichier d'initialisation (@/etc/lorvi.ini) introuvable ou non defini.\n"},
      // The name goes where the text's marker stands and is never read as
      // a format itself.
      {{"-init", "%s%d%n.ini"}, "",
       "Fichier d'initialisation (@%s%d%n.ini) introuvable ou non defini.\n"},
      {{"-init", "custom.ini"}, "[Autre]\nLibelle=Lorvi\n",
       "Section Produit introuvable dans @custom.ini\n"},
      {{"-init", "custom.ini"}, "[Produit]\nLibelle =Lorvi\n",
       "Mot-cle Libelle introuvable dans @custom.ini\n"},
      {{"-init", "custom.ini", "-mode", "0"},
       "[Produit]\nLibelle=Lorvi\n[Donnees]\nFichierDonnees=DataANT.txt\n",
       "Section Aide introuvable dans @custom.ini\n"},
  };
  for (const Case& c : cases) {
    ProgramDir program;
    if (!c.ini.empty()) program.program().write("custom.ini", c.ini);
    const RunResult run = program.run(c.arguments);
    std::string printed = c.printed;
    printed.replace(printed.find('@'), 1, programDirectory(program));
    EXPECT_EQ(run.err, printed);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 1) << printed;
  }
}

TEST(ProgramRun, MessageResourceFailuresEndWithStatus1) {
  struct Case {
    const char* file;      // resource file changed in the program directory
    const char* removed;   // line start removed from it; nullptr: the file is removed
    std::string printed;   // with @ standing for the program directory
  } const cases[] = {
      {"resource.h", nullptr, "Fichier @resource.h introuvable\n"},
      {"Lorvi.rc", nullptr, "Fichier @Lorvi.rc introuvable\n"},
      {"resource.h", "#define IDS_OPTION_INCONNUE", "2219 introuvable dans @resource.h\n"},
      {"Lorvi.rc", "    IDS_OPTION_INCONNUE", "IDS_OPTION_INCONNUE introuvable dans @Lorvi.rc\n"},
      {"Lorvi.rc", "STRINGTABLE", "STRINGTABLE introuvable dans @Lorvi.rc\n"},
      // Texts that only some points of a file would need are required at
      // start all the same: no run stops half-way for want of one.
      {"resource.h", "#define IDS_LIGNE_ERREUR", "2367 introuvable dans @resource.h\n"},
      {"Lorvi.rc", "    IDS_FIN_FICHIER", "IDS_FIN_FICHIER introuvable dans @Lorvi.rc\n"},
      // The grid layer's texts and those of the initialisation file's
      // failures are required as well.
      {"resource.h", "#define IDS_GRILLE_TIFF_TAILLE", "2474 introuvable dans @resource.h\n"},
      {"Lorvi.rc", "    IDS_GRILLE_RANGEMENT", "IDS_GRILLE_RANGEMENT introuvable dans @Lorvi.rc\n"},
      {"Lorvi.rc", "    IDS_INI_CLE_ABSENTE", "IDS_INI_CLE_ABSENTE introuvable dans @Lorvi.rc\n"},
  };
  for (const Case& c : cases) {
    ProgramDir program;
    if (c.removed == nullptr) {
      fs::remove(program.dir() / c.file);
    } else {
      std::string text = program.program().read(c.file);
      const size_t start = text.find(c.removed);
      ASSERT_NE(start, std::string::npos) << c.removed;
      text.erase(start, text.find('\n', start) + 1 - start);
      program.program().write(c.file, text);
    }
    const RunResult run = program.run({"-mode", "1", "-zz"});
    std::string printed = c.printed;
    printed.replace(printed.find('@'), 1, programDirectory(program));
    EXPECT_EQ(run.err, printed);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 1) << printed;
  }
}

TEST(ProgramRun, WithoutTypeWritesTheDocumentationOfTheCatalog) {
  ProgramDir program;
  // -v prints no banner here.
  const RunResult run = program.run({"-init", "LorviANT.ini", "-v"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.find("par lots \n"), std::string::npos);
  const std::string text = program.working().read(kDocumentationBase + ".txt");
  EXPECT_NE(text.find("Valeurs des codes des m\xE9ridiens origines :\n\t1\t[Greenwich]\n\n"),
            std::string::npos);
  EXPECT_NE(text.find("Valeurs des codes des projections :\n"
                      "\t220\t[UTM Nord fuseau 20]\n\t221\t[UTM Nord fuseau 21]\n"
                      "\t222\t[UTM Nord fuseau 22]\n\t920\t[UTM Nord fuseau 20 (GRS80)]\n"
                      "\t921\t[UTM Nord fuseau 21 (GRS80)]\n\t922\t[UTM Nord fuseau 22 (GRS80)]\n"
                      "\n"),
            std::string::npos);
  EXPECT_EQ(program.working().read("doc.txt"), foldedForPager(text));
  EXPECT_NE(run.out.find(foldedForPager(text)), std::string::npos);
  const std::string html = program.working().read(kDocumentationBase + ".html");
  EXPECT_EQ(html.substr(0, 16), "<!DOCTYPE html>\n");
  EXPECT_NE(html.find("<title>Param&#232;tres de Lorvi</title>"), std::string::npos);
  EXPECT_NE(html.find("<p class=\"syntax\"><b>-init</b> &lt;<i>fichier d'initialisation</i>&gt;</p>"),
            std::string::npos);
  EXPECT_FALSE(program.working().exists("_TmpMore.sh"));
}

// An unknown option is told once, before anything else is done: not even
// the banner of -v is printed.
TEST(ProgramRun, UnknownOptionAfterTypeIsReportedOnce) {
  ProgramDir program;
  RunResult run = program.run({"-init", "LorviANT.ini", "-type", "1", "-zz"});
  EXPECT_EQ(run.err, kUnknownOption);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.status, 2);
  run = program.run({"-v", "-init", "LorviANT.ini", "-type", "1", "-zz"});
  EXPECT_EQ(run.err, kUnknownOption);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.status, 2);
  EXPECT_FALSE(program.working().exists("doc.txt"));
}

}  // namespace
}  // namespace lorvi
