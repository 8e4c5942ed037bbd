// The grids of the data file, checked when the program starts: a text grid
// is converted into its binary cache on the first run only, and a grid that
// fails its check stops the run with its message.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/grid/grid_test_support.h"

namespace lorvi {
namespace {

using test::ProgramDir;
namespace fs = std::filesystem;

const std::vector<std::string> kRequest = {
    "-init", "LorviANT.ini", "-mode", "0",    "-type", "1",         "-sys1", "643", "-sys2",
    "643",   "-typcoor1",    "2",     "2",    "1",     "-typcoor2", "2",     "2",   "1",
    "-lon",  "-61.5",        "-lat",  "16.2", "-he",   "0",         "-alt",  "1",   "6"};

// A program directory whose data file also lists `gridLines`, with the
// files of the EGM96 demonstration grid in its folder Grilles/.
void listGrids(const ProgramDir& program, const std::vector<std::string>& files,
               const std::string& gridLines) {
  std::filesystem::create_directories(program.dir() / "Grilles");
  for (const std::string& file : files) {
    std::filesystem::copy_file(test::gridFixture("egm96_antilles", file),
                               program.dir() / "Grilles" / file);
  }
  program.program().write("DataANT.txt", program.program().read("DataANT.txt") + gridLines);
}

TEST(StartupGrids, TheCacheIsCreatedOnTheFirstRunOnly) {
  ProgramDir program;
  listGrids(program, {"egm96_antilles_tvd.mnt", "egm96_antilles_tvd.xml"},
            "GR1D Grilles/egm96_antilles_tvd.mnt 643 6 7\n");
  const test::RunResult first = program.run(kRequest);
  // Standard error is a pipe here: the creation line without its bar.
  const std::string creation = "Creation du fichier binaire  Grilles/egm96_antilles_tvd.bin ...\n\n";
  EXPECT_EQ(first.status, 0);
  // The creation goes to standard error: standard output holds the result alone.
  EXPECT_EQ(first.err, creation);
  EXPECT_TRUE(program.program().exists("Grilles/egm96_antilles_tvd.bin"));

  const test::RunResult second = program.run(kRequest);
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.err, "");
  EXPECT_EQ(second.out, first.out);
}

TEST(StartupGrids, AGridThatFailsItsCheckStopsTheRun) {
  ProgramDir program;
  // The vertical grid has no XML header; the shift grid, checked after it,
  // would otherwise get its cache.
  listGrids(program, {"egm96_antilles_tvd.mnt", "egm96_antilles_tvd.xml"},
            "GR1D Grilles/egm96_antilles_esri.asc 643 6\n"
            "GR3D Grilles/egm96_antilles_tvd.mnt 643 915\n");
  // An ESRI grid of integers needs its XML header; one of reals, as GIS tools
  // write them, is bilinear without one.
  program.program().write("Grilles/egm96_antilles_esri.asc",
                          "ncols 2\nnrows 2\nxllcorner -62\nyllcorner 15\ncellsize 1\n"
                          "NODATA_value -9999\n-40 -41\n-42 -43\n");
  const test::RunResult run = program.run(kRequest);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "Grilles/egm96_antilles_esri.asc :\n"
            "+ Le type d'interpolation doit etre bilineaire ou spline\n\n");
  EXPECT_FALSE(program.program().exists("Grilles/egm96_antilles_esri.bin"));
  EXPECT_FALSE(program.program().exists("Grilles/egm96_antilles_tvd.bin"));
}

// A geoid grid declared for a geodetic system that the data file does not
// define: the data file is wrong, the run stops before any grid is opened
// (a fresh program directory gets no cache).
TEST(StartupGrids, AGeoidGridOfAnUnknownSystemStopsTheRun) {
  ProgramDir program(ProgramDir::Caches::kCold);
  program.program().write("DataANT.txt", program.program().read("DataANT.txt") +
                                             "GR1D grilles/geoide_demo_guyane.egm 999 16\n");
  const test::RunResult run = program.run(kRequest);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "La grille de geoide grilles/geoide_demo_guyane.egm est declaree pour le systeme "
            "geodesique 999, absent du fichier de donnees\n");
  EXPECT_FALSE(program.program().exists("grilles/geoide_demo_guyane.bin"));
}

// Headers that claim far more nodes than their file holds are refused before
// anything is allocated or written for them.
TEST(StartupGrids, AHeaderClaimingABillionNodesIsRefused) {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<GRID_HEADER>"
      "<INTERPOLATION_TYPE>BILINEAR</INTERPOLATION_TYPE></GRID_HEADER>\n";
  struct Case {
    std::string name, content;
  };
  const Case cases[] = {
      {"milliard.egm", "19 -64 0.06 0.06 25000 40000\n1 2 3\n"},
      {"milliard.asc",
       "ncols 40000\nnrows 25000\nxllcorner -64\nyllcorner 10\ncellsize 0.001\n"
       "NODATA_value -9999\n1 2 3\n"},
  };
  for (const Case& c : cases) {
    ProgramDir program;
    program.program().write("Grilles/" + c.name, c.content);
    program.program().write("Grilles/" + c.name.substr(0, c.name.find('.')) + ".xml", xml);
    listGrids(program, {}, "GR1D Grilles/" + c.name + " 643 6\n");
    const test::RunResult run = program.run(kRequest);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Grilles/" + c.name +
                           " :\nLe fichier est trop court pour les 1000000000 noeuds de son "
                           "en-tete\n");
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_FALSE(program.program().exists("Grilles/milliard.bin")) << c.name;
  }
}

// The geoid grid that the request's point goes through, and its cache.
const std::string kGeoidGrid = "grilles/geoide_demo_grande_terre_basse_terre.mnt";
const std::string kGeoidCache = "grilles/geoide_demo_grande_terre_basse_terre.bin";
const std::string kGeoidCreation =
    "Creation du fichier binaire  " + kGeoidCache + " ...\n\n";  // fewer than 100 nodes

// Writes `bytes` over the file `path`, its modification time kept.
void rewriteKeepingTime(const fs::path& path, const std::string& bytes) {
  const auto time = fs::last_write_time(path);
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  fs::last_write_time(path, time);
}

// Every 4 of the node values made a 5: the same size, other undulations.
std::string editedValues(std::string grid) {
  const size_t nodes = grid.find('\n') + 1;
  std::replace(grid.begin() + static_cast<long>(nodes), grid.end(), '4', '5');
  return grid;
}

// A grid edited after its cache was made, even to the same size and
// modification time, or a cache whose node data was damaged, is never read:
// the cache is made again and the run gives what a fresh program directory
// gives with the grid as it is.
TEST(StartupGrids, ACacheThatNoLongerMatchesItsGridIsMadeAgain) {
  ProgramDir intact;
  const test::RunResult before = intact.run(kRequest);
  ASSERT_EQ(before.status, 0);
  ASSERT_EQ(before.err, "");

  ProgramDir fresh(ProgramDir::Caches::kCold);
  rewriteKeepingTime(fresh.dir() / kGeoidGrid, editedValues(fresh.program().read(kGeoidGrid)));
  const test::RunResult freshRun = fresh.run(kRequest);
  ASSERT_EQ(freshRun.status, 0);
  ASSERT_NE(freshRun.out, before.out);  // the edit reaches the request's point

  struct Case {
    const char* what;
    std::function<void(const ProgramDir&)> change;
    std::string expected;
  };
  const Case cases[] = {
      {"grid edited, same size and time",
       [](const ProgramDir& program) {
         rewriteKeepingTime(program.dir() / kGeoidGrid,
                            editedValues(program.program().read(kGeoidGrid)));
       },
       freshRun.out},
      {"garbage node data behind a valid header",
       [](const ProgramDir& program) {
         std::string cache = program.program().read(kGeoidCache);
         constexpr size_t kNodeBytes = 64;
         cache.replace(cache.size() - kNodeBytes, kNodeBytes, std::string(kNodeBytes, '\x7f'));
         rewriteKeepingTime(program.dir() / kGeoidCache, cache);
       },
       before.out},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramDir program;
    c.change(program);
    const test::RunResult run = program.run(kRequest);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, kGeoidCreation);
    EXPECT_EQ(run.out, c.expected);
    const test::RunResult later = program.run(kRequest);
    EXPECT_EQ(later.err, "");
    EXPECT_EQ(later.out, c.expected);
  }
}

// The files under `dir` whose name ends with `ending`.
std::vector<std::string> filesEndingWith(const fs::path& dir, const std::string& ending) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.size() >= ending.size() &&
        name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
      found.push_back(entry.path().lexically_relative(dir).string());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// A program directory on a full file system: the caches go to the user's
// cache directory; without one, the grids are read from their text for the
// run, which is said once. Either way the run gives the usual result and
// leaves no part of a cache behind. Needs a private tmpfs (root).
TEST(StartupGrids, AFullProgramDirectoryIsNoStartUpFailure) {
  const ProgramDir reference;
  const test::RunResult expected = reference.run(kRequest);
  // $1 mount point, $2 program directory to copy, $3 user cache ("" none),
  // $4 size of the file system in kibibytes, then the program's arguments.
  const std::string script =
      "mount -t tmpfs -o size=\"$4\"k lorvi-plein \"$1\" || exit 99\n"
      "cp -a \"$2\"/. \"$1\"/ || exit 98\n"
      "head -c \"$4\"k /dev/zero >\"$1/remplissage\" 2>/dev/null\n"
      "m=$1; c=$3; shift 4\n"
      "if [ -n \"$c\" ]; then export XDG_CACHE_HOME=\"$c\"; else unset XDG_CACHE_HOME; fi\n"
      "unset HOME\n"
      "\"$m/Lorvi\" \"$@\"; s=$?\n"
      "find \"$m\" -name '*.bin' -o -name '*.tmp'\n"
      "exit $s\n";
  struct Case {
    const char* what;
    bool userCache;
  };
  for (const Case c : {Case{"with a user cache", true}, Case{"without", false}}) {
    SCOPED_TRACE(c.what);
    ProgramDir cold(ProgramDir::Caches::kCold);
    test::TempDir mount, cache;
    // Room for the program directory (each file in whole pages) and no more.
    constexpr uintmax_t kPage = 4096, kMargin = 64 * 1024;
    uintmax_t bytes = kMargin;
    for (const auto& entry : fs::recursive_directory_iterator(cold.dir())) {
      if (entry.is_regular_file()) bytes += (entry.file_size() + kPage - 1) / kPage * kPage;
    }
    std::vector<std::string> arguments = {"-m",          "sh",
                                          "-c",          script,
                                          "sh",          mount.path().string(),
                                          cold.dir().string(),
                                          c.userCache ? cache.path().string() : "",
                                          std::to_string(bytes / 1024)};
    arguments.insert(arguments.end(), kRequest.begin(), kRequest.end());
    const test::RunResult run = test::runProcess("/usr/bin/unshare", arguments, cold.work());
    if (run.status == 99 || run.status == 127) GTEST_SKIP() << "no private tmpfs here: " << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    // Standard output: the result, then no cache nor part of one on the
    // full file system.
    EXPECT_EQ(run.out, expected.out);
    const size_t warnings = [&] {
      size_t count = 0;
      for (size_t at = run.err.find("Attention"); at != std::string::npos;
           at = run.err.find("Attention", at + 1)) {
        ++count;
      }
      return count;
    }();
    if (c.userCache) {
      EXPECT_EQ(warnings, 0u) << run.err;
      const fs::path grids =
          cache.path() / "lorvi" / mount.path().relative_path() / "grilles";
      EXPECT_EQ(filesEndingWith(cache.path(), ".bin").size(), 9u) << run.err;
      EXPECT_TRUE(fs::exists(grids / "geoide_demo_grande_terre_basse_terre.bin")) << grids;
      EXPECT_TRUE(fs::exists(grids / "geoide_demo_grande_terre_basse_terre.xml"));
    } else {
      EXPECT_EQ(warnings, 1u) << run.err;
      EXPECT_NE(run.err.find("Attention : aucun cache binaire ne peut etre ecrit pour " +
                             kGeoidGrid + " (No space left on device)"),
                std::string::npos)
          << run.err;
    }
    EXPECT_EQ(filesEndingWith(cache.path(), ".tmp"), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace lorvi
