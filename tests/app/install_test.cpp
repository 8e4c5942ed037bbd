// The program installed with `cmake --install` into a prefix: started as
// "lorvi" through PATH from any working directory, and run by a user who
// cannot write its directory (its grid caches then go to the user's cache).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_dir.h"

namespace lorvi {
namespace {

namespace fs = std::filesystem;
using test::RunResult;
using test::TempDir;

const std::string kPointRequest =
    "lorvi -init LorviANT.ini -mode 0 -type 1 -sys1 643 -sys2 643 -typcoor1 2 2 1 "
    "-typcoor2 3 920 -lon -61.18920447 -lat 16.24962344 -he -27.310 -alt 1 6";
const std::string kPointResult = "693524.850 1797403.586 -27.310 15.250\n";
const std::string kCacheCreation = "Creation du fichier binaire";
constexpr const char* kUnprivilegedUser = "65534";  // nobody

// Runs `command` through the shell in `work` with `environment` (assignments
// placed before the command), as an unprivileged user when the tests run as
// root, since root writes where others cannot.
RunResult shellAsUser(const std::string& environment, const std::string& command,
                      const fs::path& work) {
  const std::string line = environment + " " + command;
  if (geteuid() != 0) return test::runProcess("/bin/sh", {"-c", line}, work, "sh");
  return test::runProcess("/usr/bin/setpriv",
                          {"--reuid", kUnprivilegedUser, "--regid", kUnprivilegedUser,
                           "--clear-groups", "/bin/sh", "-c", line},
                          work, "setpriv");
}

// Adds `perms` to the permissions of `path`.
void openToAll(const fs::path& path, fs::perms perms) {
  fs::permissions(path, perms, fs::perm_options::add);
}

class Installed : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string command = "cmake --install '" + std::string(LORVI_BINARY_DIR) +
                                "' --prefix '" + prefix().string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    fs::create_directories(work());
  }
  // The installation made read-only is made writable again to be removed.
  void TearDown() override {
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(root_.path(), error)) {
      if (!entry.is_symlink()) fs::permissions(entry.path(), fs::perms::owner_all,
                                               fs::perm_options::add, error);
    }
  }
  void makeReadOnly();
  fs::path prefix() const { return root_.path() / "prefix"; }
  fs::path work() const { return root_.path() / "work"; }
  fs::path programDir() const { return prefix() / "lib" / "lorvi"; }
  std::string path() const { return "PATH='" + (prefix() / "bin").string() + "':/usr/bin:/bin"; }

  TempDir root_;
};

TEST_F(Installed, RunsThroughPathFromAnyWorkingDirectory) {
  EXPECT_TRUE(fs::is_symlink(prefix() / "bin" / "lorvi"));
  EXPECT_EQ(fs::read_symlink(prefix() / "bin" / "lorvi"), fs::path("../lib/lorvi/Lorvi"));
  for (const char* file : {"Lorvi", "resource.h", "Lorvi.rc", "LorviANT.ini", "DataANT.txt",
                           "Exemples/TestRGAF09.txt"}) {
    EXPECT_TRUE(fs::exists(programDir() / file)) << file;
  }
  RunResult run = test::runProcess("/bin/sh", {"-c", path() + " " + kPointRequest}, work(), "sh");
  EXPECT_EQ(run.status, 0);
  // The first run makes the grid caches beside the grids, which it may write.
  EXPECT_NE(run.err.find(kCacheCreation), std::string::npos);
  EXPECT_EQ(run.out.substr(run.out.size() - kPointResult.size()), kPointResult);
  run = test::runProcess("/bin/sh", {"-c", path() + " " + kPointRequest}, work(), "sh");
  EXPECT_EQ(run.out, kPointResult);
  EXPECT_TRUE(fs::exists(programDir() / "grilles" / "sainte_anne_rgaf09_demo.bin"));
}

// Everyone may read the installation; nobody but root may write it.
void Installed::makeReadOnly() {
  openToAll(root_.path(), fs::perms::others_exec | fs::perms::others_read);
  for (const auto& entry : fs::recursive_directory_iterator(prefix())) {
    if (entry.is_symlink()) continue;
    openToAll(entry.path(), fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write,
                    fs::perm_options::remove);
  }
  openToAll(prefix(), fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(programDir(), fs::perms::owner_write, fs::perm_options::remove);
}

TEST_F(Installed, UnwritableProgramDirectoryKeepsCachesInTheUserCache) {
  // The working and cache directories may be written by everyone.
  makeReadOnly();
  const fs::path cache = root_.path() / "cache";
  const fs::path home = root_.path() / "home";
  for (const fs::path& dir : {work(), cache, home}) {
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::all);
  }
  const fs::path gridsDir = (programDir() / "grilles").lexically_normal();
  struct Case {
    std::string environment;
    fs::path cacheRoot;
  } const cases[] = {
      {"XDG_CACHE_HOME='" + cache.string() + "' HOME='" + home.string() + "'", cache / "lorvi"},
      {"HOME='" + home.string() + "'", home / ".cache" / "lorvi"},
  };
  for (const Case& c : cases) {
    const std::string environment = path() + " " + c.environment;
    RunResult run = shellAsUser(environment, kPointRequest, work());
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.err.find(kCacheCreation), std::string::npos) << run.err;
    EXPECT_EQ(run.out.substr(run.out.size() - std::min(run.out.size(), kPointResult.size())),
              kPointResult);
    // The caches and their XML headers sit under the grids' own path.
    const fs::path userGrids = c.cacheRoot / gridsDir.relative_path();
    EXPECT_TRUE(fs::exists(userGrids / "sainte_anne_rgaf09_demo.bin")) << userGrids;
    EXPECT_TRUE(fs::exists(userGrids / "sainte_anne_rgaf09_demo.xml")) << userGrids;
    EXPECT_FALSE(fs::exists(gridsDir / "sainte_anne_rgaf09_demo.bin"));
    // A later run reads them from there.
    run = shellAsUser(environment, kPointRequest, work());
    EXPECT_EQ(run.out, kPointResult);
    // A datum change through the cached shift grid.
    run = shellAsUser(environment,
                      "lorvi -init LorviANT.ini -mode 0 -type 2 -sys1 425 -sys2 915 "
                      "-typcoor1 2 2 1 -typcoor2 3 920 -lon -61.5 -lat 16.25",
                      work());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.find(kCacheCreation), std::string::npos) << run.out;
    EXPECT_FALSE(run.out.empty());
  }
}

// A read-only installation run by a user without HOME (a service, a job):
// no cache can be written anywhere, which is no start-up failure. The grids
// are read from their text for the run, said once; the installation is left
// as it was.
TEST_F(Installed, NoCacheWritableAnywhereReadsTheGridsFromTheirText) {
  makeReadOnly();
  fs::create_directories(work());
  fs::permissions(work(), fs::perms::all);
  const std::string environment = "env -u HOME -u XDG_CACHE_HOME " + path();
  const std::string warning =
      "Attention : aucun cache binaire ne peut etre ecrit pour "
      "grilles/geoide_demo_grande_terre_basse_terre.mnt (Permission denied) ; les grilles texte "
      "sont lues directement pour cette execution\n";
  struct Case {
    std::string request, out;
  } const cases[] = {
      {kPointRequest, kPointResult},
      // A datum change of its own that needs no grid.
      {"lorvi -init LorviANT.ini -mode 0 -type 1 -sys1 643 -sys2 643 -typcoor1 2 2 1 "
       "-typcoor2 2 2 1 -lon -61.5 -lat 16.25",
       "-61.50000000 16.25000000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    for (int run = 0; run < 2; ++run) {
      const RunResult result = shellAsUser(environment, c.request, work());
      EXPECT_EQ(result.status, 0);
      EXPECT_EQ(result.err, warning);
      EXPECT_EQ(result.out, c.out);
    }
  }
  for (const auto& entry : fs::recursive_directory_iterator(prefix())) {
    EXPECT_NE(entry.path().extension(), ".bin") << entry.path();
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

}  // namespace
}  // namespace lorvi
