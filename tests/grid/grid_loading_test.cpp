// Opening grids: the modes of open, the binary cache made once and reused,
// short and oversized grids, the process ends it may cause, and the start-up
// checks of the catalog's grids.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "app/lorvi_app.h"
#include "grid/grid.h"
#include "tests/grid/grid_test_support.h"

namespace lorvi {
namespace {

using namespace grid;
using test::openWritten;
using test::TempDir;

// Standard error is no terminal in these tests: the bar is left out, its line
// still ends.
const std::string kBarLine = "\n";

// A TVD text grid of columns x lines nodes (SW2E2N), value = record index.
std::string tvdGrid(int columns, int lines, int values = -1) {
  std::string text = "0 " + std::to_string(columns - 1) + " 40 " + std::to_string(40 + lines - 1) +
                     " 1 1 4 0 1 0 0\n";
  const int count = values < 0 ? columns * lines : values;
  for (int r = 0; r < count; ++r) text += std::to_string(r) + "\n";
  return text;
}

std::vector<std::string> filesIn(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(GridOpen, NamesThatCannotBeOpenedOrRecognised) {
  TempDir dir;
  dir.write("grille.txt", "1 2 3\n");
  struct Case {
    std::string name;
    std::string message;
  };
  const std::string absent = (dir.path() / "absente.mnt").string();
  const std::string unknown = (dir.path() / "grille.txt").string();
  const Case cases[] = {
      {"", "Le nom du fichier de grille n'est pas initialisé"},
      {absent, "Impossible d'ouvrir le fichier \n" + absent + " (No such file or directory)"},
      {unknown, unknown + " :\nLe type de grille n'est pas reconnu"},
  };
  for (const Case& c : cases) {
    CGrille grid;
    grid.NAME = c.name;
    EXPECT_EQ(grid.open(kOpenForValues, true), c.message);
  }
}

// An XML header that is there but cannot be read is a failure with the
// system's reason: the grid read without the fields it sets would give other
// values.
TEST(GridOpen, AnXmlHeaderThatCannotBeReadStopsTheOpening) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "geoide.xml");
  CGrille grid;
  const auto opening = openWritten(dir, grid, "geoide.mnt", tvdGrid(20, 10), "");
  EXPECT_EQ(opening.message, "Impossible de lire le fichier " +
                                 (dir.path() / "geoide.xml").string() + " : Is a directory");
  EXPECT_FALSE(dir.exists("geoide.bin"));
}

TEST(GridOpen, ATextGridMakesItsCacheOnceAndIsThenReadFromIt) {
  TempDir dir;
  CGrille first;
  const auto created = openWritten(dir, first, "geoide.mnt", tvdGrid(20, 10));
  const std::string cache = (dir.path() / "geoide.bin").string();
  ASSERT_EQ(created.message, "");
  EXPECT_EQ(created.output, "Creation du fichier binaire  " + cache + " ...\n" + kBarLine);
  EXPECT_EQ(first.NAME, cache);
  EXPECT_EQ(first.GRID_TYPE, kTvdBinary);
  EXPECT_TRUE(first.fileBacked);
  EXPECT_TRUE(first.dataReady);
  EXPECT_NE(first.binaryFile, nullptr);
  EXPECT_EQ(first.textFile, nullptr);
  EXPECT_EQ(test::nodeValues(first, 3, 2), std::vector<double>{43});
  EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"geoide.bin", "geoide.mnt", "geoide.xml"}));

  // Another run: the cache exists, nothing is printed, and it is what is read.
  CGrille second;
  second.NAME = (dir.path() / "geoide.mnt").string();
  std::string message = "?";
  EXPECT_EQ(test::openSaying(second, kOpenForValues, message), "");
  EXPECT_EQ(message, "");
  EXPECT_EQ(second.NAME, cache);
  EXPECT_EQ(test::nodeValues(second, 19, 9), std::vector<double>{199});
}

// The unknown-value marker that a text grid's own header gives (ESRI's
// NODATA_value) is kept in its cache, which is read from then on; the XML
// header still has the last word, and a grid without a marker has none.
TEST(GridOpen, TheCacheKeepsTheUnknownValueMarker) {
  const std::string esri =
      "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 40\ncellsize 1\nNODATA_value -9999\n"
      "1 -9999\n3 4\n";
  struct Case {
    const char* name;
    std::string text;
    std::string xmlElements;
    double marker;
  };
  const Case cases[] = {
      {"nodata.asc", esri, test::kBilinearXml, -9999.0},
      {"corrige.asc", esri, std::string(test::kBilinearXml) + "<VALUE_UNK>-8888</VALUE_UNK>",
       -8888.0},
      {"sans.mnt", tvdGrid(2, 2), test::kBilinearXml, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    CGrille first;
    ASSERT_EQ(openWritten(dir, first, c.name, c.text, c.xmlElements).message, "");
    EXPECT_EQ(first.GRID_TYPE, kTvdBinary);
    // Opened by the cache's own name, as the catalog names it after the
    // start-up checks.
    CGrille second;
    second.NAME = first.NAME;
    ASSERT_EQ(second.open(kOpenForValues, true), "");
    EXPECT_EQ(second.GRID_TYPE, kTvdBinary);
    EXPECT_EQ(second.VALUE_UNK, c.marker);
    // The unknown node (north-east) is read as stored, whatever the marker.
    const double northEast = c.marker == 0.0 ? 3.0 : -9999.0;
    EXPECT_EQ(test::nodeValues(second, 1, 1), std::vector<double>{northEast});
  }
}

TEST(GridOpen, FewerThanAHundredNodesPrintNoBar) {
  TempDir dir;
  CGrille grid;
  const auto opening = openWritten(dir, grid, "petite.mnt", tvdGrid(9, 11));
  EXPECT_EQ(opening.output,
            "Creation du fichier binaire  " + (dir.path() / "petite.bin").string() + " ...\n\n");
}

TEST(GridOpen, HeaderOnlyOpeningsHoldNoFile) {
  TempDir dir;
  CGrille text;
  auto opening =
      openWritten(dir, text, "geoide.mnt", tvdGrid(4, 3), test::kBilinearXml, kOpenHeaderOnly);
  EXPECT_EQ(opening.message, "");
  EXPECT_EQ(opening.output, "");
  EXPECT_FALSE(text.dataReady);
  EXPECT_EQ(text.textFile, nullptr);
  EXPECT_EQ(text.NAME, (dir.path() / "geoide.mnt").string());
  EXPECT_FALSE(dir.exists("geoide.bin"));

  CGrille binary;
  test::copyGridFixtures(dir, "egm96_antilles", {"egm96_antilles_v2.bin", "egm96_antilles_v2.xml"});
  test::openGrid(binary, dir.path() / "egm96_antilles_v2.bin", kOpenHeaderOnly);
  EXPECT_TRUE(binary.dataReady);
  EXPECT_EQ(binary.binaryFile, nullptr);
  // Reopened for values, the same grid reads its nodes.
  test::openGrid(binary, dir.path() / "egm96_antilles_v2.bin");
  EXPECT_NEAR(test::nodeValues(binary, 0, 0)[0], -37.459320068359375, 0);
}

TEST(GridOpen, InMemoryLoadingKeepsTheValuesAndWritesNoCache) {
  TempDir dir;
  CGrille grid;
  const auto opening =
      openWritten(dir, grid, "memoire.mnt", tvdGrid(20, 10), test::kBilinearXml, kOpenInMemory);
  ASSERT_EQ(opening.message, "");
  EXPECT_EQ(opening.output, "Chargement de la grille  " + grid.NAME + " ...\n" + kBarLine);
  EXPECT_FALSE(grid.fileBacked);
  EXPECT_TRUE(grid.dataReady);
  EXPECT_EQ(grid.real8Values.size(), 200u);
  EXPECT_EQ(test::nodeValues(grid, 19, 9), std::vector<double>{199});
  EXPECT_FALSE(dir.exists("memoire.bin"));
}

TEST(GridOpen, ValidationFailuresNameTheXmlHeaderOnlyWhenOneWasRead) {
  TempDir dir;
  CGrille withoutXml;
  const auto without = openWritten(dir, withoutXml, "sans.mnt", tvdGrid(4, 3), "");
  EXPECT_EQ(without.message,
            withoutXml.NAME + " :\n+ Le type d'interpolation doit être bilinéaire ou spline\n");
  CGrille inconsistent;
  const auto with = openWritten(dir, inconsistent, "avec.mnt", tvdGrid(4, 3),
                                "<INTERPOLATION_TYPE>SPLINE</INTERPOLATION_TYPE>");
  EXPECT_EQ(with.message, inconsistent.NAME +
                              " :\n+ Pour une interpolation spline, l'ordre doit être >= 4\n"
                              "\n(cf fichier XML le cas échéant)");
  EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"avec.mnt", "avec.xml", "sans.mnt"}));
}

TEST(GridOpen, AShortGridIsReportedEveryTimeAndLeavesNoCache) {
  TempDir dir;
  for (int run = 0; run < 2; ++run) {
    CGrille grid;
    const auto opening = openWritten(dir, grid, "courte.mnt", tvdGrid(20, 10, 150));
    EXPECT_EQ(
        opening.message,
        (dir.path() / "courte.mnt").string() +
            " :\nGrille incomplète : valeur illisible ou fin du fichier au noeud 151 sur 200");
    EXPECT_EQ(grid.NAME, (dir.path() / "courte.mnt").string());
    EXPECT_FALSE(grid.dataReady);
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"courte.mnt", "courte.xml"}));
  }
}

TEST(GridOpen, DeclaredSizesAreCheckedAgainstTheFileBeforeReading) {
  TempDir dir;
  CGrille grid;
  const auto opening =
      openWritten(dir, grid, "immense.grd", "DSAA 100000 100000 0 9.9999 40 49.9999 0 1\n1 2 3\n");
  EXPECT_EQ(opening.message,
            grid.NAME + " :\nLe fichier est trop court pour les 10000000000 noeuds de son en-tête");
  EXPECT_EQ(opening.output, "");
}

TEST(GridOpen, OpeningAgainLetsGoOfTheFilesOfTheFirstOpening) {
  TempDir dir;
  test::copyGridFixtures(dir, "egm96_antilles", {"egm96_antilles_v2.bin", "egm96_antilles_v2.xml"});
  CGrille grid;
  test::openGrid(grid, dir.path() / "egm96_antilles_v2.bin");
  const long descriptors = std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                         std::filesystem::directory_iterator());
  for (int k = 0; k < 5; ++k) test::openGrid(grid, dir.path() / "egm96_antilles_v2.bin");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                          std::filesystem::directory_iterator()),
            descriptors);
  EXPECT_NE(grid.binaryFile, nullptr);

  // A failed opening leaves no file and no readiness behind.
  grid.NAME = (dir.path() / "absente.bin").string();
  EXPECT_NE(grid.open(kOpenForValues, true), "");
  EXPECT_FALSE(grid.dataReady);
  EXPECT_EQ(grid.binaryFile, nullptr);
  EXPECT_EQ(test::nodeValues(grid, 0, 0), std::vector<double>{0});
}

// Opens `name` twice with its console written to `console`, no room to write
// any byte to a file (as on a full disk) and no user cache directory; exits
// with 0 when both openings read the grid from its text, and the values are
// those of the text (value = record index).
void openWithoutRoom(const std::string& name, int console) {
  dup2(console, STDERR_FILENO);
  unsetenv("HOME");
  unsetenv("XDG_CACHE_HOME");
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit none;
  none.rlim_cur = none.rlim_max = 0;
  setrlimit(RLIMIT_FSIZE, &none);
  // What the openings say goes to the console, as the program's own listener
  // sends it.
  const grid::Notices toConsole{
      [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }, false};
  bool read = true;
  for (int opening = 0; opening < 2; ++opening) {
    CGrille grid;
    grid.NAME = name;
    read = read && grid.open(kOpenForValues, true, toConsole).empty() && grid.NAME == name &&
           !grid.fileBacked && test::nodeValues(grid, 3, 2) == std::vector<double>{43};
  }
  std::fflush(stderr);
  _exit(read ? 0 : 3);
}

// A cache that can be written nowhere does not stop the program: the grid is
// read from its text for the run, which is said once, and nothing is left.
TEST(GridOpenDeathTest, ACacheThatCannotBeWrittenAnywhereLeavesTheGridReadFromItsText) {
  TempDir dir;
  dir.write("geoide.mnt", tvdGrid(20, 10));
  dir.write("geoide.xml", std::string("<GRID_HEADER>") + test::kBilinearXml + "</GRID_HEADER>");
  const std::string name = (dir.path() / "geoide.mnt").string();
  int console[2];
  ASSERT_EQ(pipe(console), 0);
  EXPECT_EXIT(openWithoutRoom(name, console[1]), testing::ExitedWithCode(0), "");
  close(console[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = read(console[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
  close(console[0]);
  const std::string cache = (dir.path() / "geoide.bin").string();
  EXPECT_EQ(output, "Creation du fichier binaire  " + cache + " ...\n" + kBarLine +
                        "Attention : aucun cache binaire ne peut etre ecrit pour " + name +
                        " (File too large) ; les grilles texte sont lues directement pour cette "
                        "execution\n");
  EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"geoide.mnt", "geoide.xml"}));
}

// The catalog of `app` defines the geodetic system `code`, for which its
// geoid grids are declared.
void defineSystem(CLorviApp& app, int code) {
  CReg system;
  system.code = code;
  app.catalog.geodeticSystems.push_back(system);
}

// Runs `check` of an application whose program directory is `dir`, from
// another current directory, which the check leaves as it is, and restores
// the current directory after it.
std::string runCheck(CLorviApp& app, const TempDir& dir, bool (CLorviApp::*check)(), bool& result) {
  const std::filesystem::path saved = std::filesystem::current_path();
  TempDir elsewhere;
  std::filesystem::current_path(elsewhere.path());
  app.programDirectory = dir.path().string() + "/";
  app.gridLoading = true;
  const std::string output = test::consoleOutput([&] { result = (app.*check)(); });
  EXPECT_EQ(std::filesystem::current_path(), elsewhere.path());
  std::filesystem::current_path(saved);
  return output;
}

TEST(StartupChecks, CatalogGridsAreOpenedFromTheProgramDirectoryAndRenamed) {
  TempDir dir;
  dir.write("geoide.mnt", tvdGrid(20, 10));
  dir.write("geoide.xml", std::string("<GRID_HEADER>") + test::kBilinearXml + "</GRID_HEADER>");
  test::copyGridFixtures(dir, "ntv2", {"beta2007_crop.gsb", "beta2007_crop.xml"});
  CLorviApp app;
  defineSystem(app, 643);
  defineSystem(app, 915);
  // One file may serve several systems: every entry that names it is renamed.
  app.catalog.geoidGridEntries = {{"geoide.mnt", 643, {6, 7}}, {"geoide.mnt", 915, {6}}};
  app.catalog.shiftGridEntries = {{"beta2007_crop.gsb", 425, 643}};
  bool result = false;
  EXPECT_EQ(runCheck(app, dir, &CLorviApp::checkGeoidGrids, result),
            "Creation du fichier binaire  geoide.bin ...\n" + kBarLine);
  EXPECT_TRUE(result);
  EXPECT_EQ(app.catalog.geoidGridEntries[0].fileName, "geoide.bin");
  EXPECT_EQ(app.catalog.geoidGridEntries[1].fileName, "geoide.bin");
  EXPECT_EQ(runCheck(app, dir, &CLorviApp::checkShiftGrids, result), "");
  EXPECT_TRUE(result);
  EXPECT_EQ(app.catalog.shiftGridEntries[0].fileName, "beta2007_crop.gsb");

  // A later run finds the cache; the text grid is still renamed.
  CLorviApp later;
  defineSystem(later, 643);
  later.catalog.geoidGridEntries = {{"geoide.mnt", 643, {6}}};
  EXPECT_EQ(runCheck(later, dir, &CLorviApp::checkGeoidGrids, result), "");
  EXPECT_TRUE(result);
  EXPECT_EQ(later.catalog.geoidGridEntries[0].fileName, "geoide.bin");

  CLorviApp empty;
  EXPECT_EQ(runCheck(empty, dir, &CLorviApp::checkShiftGrids, result), "");
  EXPECT_TRUE(result);
}

TEST(StartupChecks, TheFirstGridThatFailsStopsTheChecksWithItsMessage) {
  TempDir dir;
  for (const char* stem : {"a", "b", "c"}) {
    dir.write(std::string(stem) + ".mnt", tvdGrid(4, 3));
    dir.write(std::string(stem) + ".xml",
              std::string("<GRID_HEADER>") + test::kBilinearXml + "</GRID_HEADER>");
  }
  dir.write("b.xml", "<GRID_HEADER><LAYOUT>UNDEFINED</LAYOUT></GRID_HEADER>");
  CLorviApp app;
  defineSystem(app, 643);
  app.catalog.geoidGridEntries = {{"a.mnt", 643, {}}, {"b.mnt", 643, {}}, {"c.mnt", 643, {}}};
  bool result = true;
  EXPECT_EQ(runCheck(app, dir, &CLorviApp::checkGeoidGrids, result),
            "Creation du fichier binaire  a.bin ...\n\n"
            "b.mnt :\n+ Type de rangement imprevu : 0\n+ Le type d'interpolation doit etre "
            "bilineaire ou spline\n\n(cf fichier XML le cas echeant)\n");
  EXPECT_FALSE(result);
  EXPECT_EQ(app.catalog.geoidGridEntries[0].fileName, "a.bin");
  EXPECT_EQ(app.catalog.geoidGridEntries[1].fileName, "b.mnt");
  EXPECT_EQ(app.catalog.geoidGridEntries[2].fileName, "c.mnt");
  EXPECT_FALSE(dir.exists("c.bin"));

  CLorviApp missing;
  missing.catalog.shiftGridEntries = {{"absente.gsb", 1, 2}};
  EXPECT_EQ(runCheck(missing, dir, &CLorviApp::checkShiftGrids, result),
            "Impossible d'ouvrir le fichier \nabsente.gsb (No such file or directory)\n");
  EXPECT_FALSE(result);
}

}  // namespace
}  // namespace lorvi
