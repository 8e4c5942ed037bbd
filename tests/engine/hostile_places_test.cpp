// The user's files survive hostile places, end to end: links planted where
// a cache will be written, a cache directory that others share, outputs the
// user may not replace, names as long as the file system takes, signals of
// every kind, a run killed beyond any handler, too little memory. Runs as
// another user go through setpriv as `nobody`.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/text_fold.h"
#include "tests/engine/engine_e2e.h"
#include "tests/support/program_dir.h"

namespace lorvi {
namespace {

namespace fs = std::filesystem;
using test::kRequest;
using test::ProgramDir;
using test::RunResult;
using test::shell;
using test::hiddenFiles;
using test::pointFile;

const std::string& kPrevious = test::kPreviousOutput;
const std::string kVictim = "le fichier d'un autre\n";
// A point whose height needs the geoid grid of Guadeloupe, a text grid
// that is read through its binary cache.
const std::string kPointRequest =
    "-init LorviANT.ini -mode 0 -type 1 -sys1 915 -sys2 915 -typcoor1 2 2 1 "
    "-typcoor2 3 920 -lon -61.5 -lat 16.2 -he 10 -alt 1 6";
const std::string kGeoidCache = "grilles/geoide_demo_grande_terre_basse_terre.bin";
constexpr int kManyPoints = 6000;
constexpr int kThreadedPoints = 120000;
// Runs the rest of a command line as nobody, without root's groups.
const std::string kAsNobody = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
constexpr uid_t kNobody = 65534;

std::string text(const ProgramDir& program, int id) {
  useMessageFiles((program.dir() / "resource.h").string(), (program.dir() / "Lorvi.rc").string());
  return foldAccents(messageText(id));
}

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Lets nobody run the program and read its data, and write the working
// directory, but not the program directory (no cache beside the grids).
void openToNobody(const ProgramDir& program) {
  for (const fs::path& top : {program.dir(), program.work()}) {
    for (fs::path up = top.parent_path(); up != up.root_path(); up = up.parent_path()) {
      fs::permissions(up, fs::perms::others_exec, fs::perm_options::add);
    }
  }
  shell(program, "chmod -R o+rX \"$(dirname \"$0\")\"; chmod 0777 .");
}

// Group 1: caches are the program's own files.
TEST(HostilePlaces, ALinkPlantedWhereACacheGoesIsNeverFollowed) {
  ProgramDir reference;
  const RunResult expected = shell(reference, "\"$0\" " + kPointRequest);
  ASSERT_EQ(expected.status, 0) << expected.err;

  ProgramDir program(ProgramDir::Caches::kCold);
  program.working().write("victime.txt", kVictim);
  fs::create_symlink(program.work() / "victime.txt", program.dir() / kGeoidCache);
  const RunResult result = shell(program, "\"$0\" " + kPointRequest);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, expected.out);
  EXPECT_EQ(program.working().read("victime.txt"), kVictim);
  // The link itself was replaced by the cache.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(program.dir() / kGeoidCache)));
  EXPECT_EQ(hiddenFiles(program.dir() / "grilles"), std::vector<std::string>{});
}

TEST(HostilePlaces, AUserCacheDirectoryOthersMayWriteIsNotUsed) {
  ProgramDir reference;
  const RunResult expected = shell(reference, "\"$0\" " + kPointRequest);
  ASSERT_EQ(expected.status, 0) << expected.err;
  struct Case {
    const char* what;
    std::string prepare;  // run by root in the working directory
    bool used;            // the cache is written in the user cache directory
  };
  const std::string shared = "mkdir -m 1777 shared && mkdir -m 0777 shared/lorvi && ";
  const Case cases[] = {
      {"a shared folder where another user made lorvi/ and planted a link",
       shared + "mkdir -p \"shared/lorvi$GRIDS\" && ln -s \"$PWD/victime.txt\" "
                "\"shared/lorvi$GRIDS/geoide_demo_grande_terre_basse_terre.bin\"",
       false},
      {"the user's own lorvi/, writable by the group",
       "mkdir -m 0770 shared shared/lorvi && chown nobody shared shared/lorvi", false},
      {"lorvi/ a link to the user's own directory",
       "mkdir -m 0700 shared elsewhere && ln -s ../elsewhere shared/lorvi && "
       "chown -h nobody shared shared/lorvi elsewhere",
       false},
      {"a new directory of the user's own", "mkdir shared && chown nobody shared", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramDir program(ProgramDir::Caches::kCold);
    openToNobody(program);
    program.working().write("victime.txt", kVictim);
    ASSERT_EQ(chown((program.work() / "victime.txt").c_str(), kNobody, kNobody), 0);
    const std::string grids = (program.dir() / "grilles").string();
    const RunResult prepared = shell(program, "GRIDS=\"" + grids + "\"; " + c.prepare);
    ASSERT_EQ(prepared.status, 0) << prepared.err;
    const RunResult result =
        shell(program, "XDG_CACHE_HOME=\"$PWD/shared\" " + kAsNobody + "\"$0\" " + kPointRequest);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, expected.out);
    EXPECT_EQ(program.working().read("victime.txt"), kVictim);
    // The user cache holds the grid's absolute path under lorvi/.
    const fs::path userCache = (program.work() / "shared/lorvi").string() + grids +
                               "/geoide_demo_grande_terre_basse_terre.bin";
    if (c.used) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(userCache)));
      EXPECT_EQ(fs::status(program.work() / "shared/lorvi").permissions(), fs::perms::owner_all);
      EXPECT_EQ(occurrences(result.err, "Attention"), 0u) << result.err;
    } else {
      const std::string distrust = text(program, msg::kCacheDirectoryDistrusted) + " " +
                                   (program.work() / "shared/lorvi").string();
      EXPECT_NE(result.err.find(distrust), std::string::npos) << result.err;
      EXPECT_EQ(occurrences(result.err, "Attention"), 1u) << result.err;
      EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(userCache)));
    }
  }
}

// Group 3 (the signals themselves are in file_faults_test.cpp): a run
// killed beyond any handler has its temporary file removed by the next.
TEST(HostilePlaces, ALaterRunRemovesTheTemporaryFilesOfKilledRuns) {
  ProgramDir program;
  program.working().write("in.txt", pointFile(kManyPoints));
  const RunResult reference = shell(program, "\"$0\" " + kRequest + " -f1 2 in.txt -f2 1 -");
  ASSERT_EQ(reference.status, 0);
  // A killed run's file; one of a process still running (this test); one
  // of a process gone but another user's; a link.
  const RunResult planted = shell(
      program,
      "mkfifo in.fifo; \"$0\" " + kRequest + " -f1 2 in.fifo -f2 1 out.txt & pid=$!; "
      "exec 3>in.fifo; cat in.txt >&3; "
      "until [ -n \"$(find . -maxdepth 1 -name '.out.txt.*' -size +0c)\" ]; do sleep 0.05; done; "
      "kill -KILL $pid; wait $pid; exec 3>&-; ls -A | grep '^\\.out' > killed; "
      "echo x > .autre.txt.lorvi-" + std::to_string(getpid()) + "-abcdef; "
      "echo x > .autre.txt.lorvi-$pid-ghijkl; chown nobody .autre.txt.lorvi-$pid-ghijkl; "
      "ln -s in.txt .lien.txt.lorvi-$pid-mnopqr");
  ASSERT_EQ(planted.status, 0) << planted.err;
  const std::string killed = program.working().read("killed");
  ASSERT_NE(killed.find(".out.txt.lorvi-"), std::string::npos) << killed;
  const RunResult later = shell(program, "\"$0\" " + kRequest + " -f1 2 in.txt -f2 1 out.txt");
  EXPECT_EQ(later.status, 0) << later.err;
  EXPECT_EQ(program.working().read("out.txt"), reference.out);
  const RunResult left =
      shell(program, "ls -A | grep '^\\.' | sed 's/lorvi-[0-9]*/lorvi-N/' | LC_ALL=C sort");
  EXPECT_EQ(left.out,
            ".autre.txt.lorvi-N-abcdef\n.autre.txt.lorvi-N-ghijkl\n.lien.txt.lorvi-N-mnopqr\n");
}

// Group 4: an output the user may not replace is refused before the first
// point, as a shell redirection would refuse it.
TEST(HostilePlaces, AnOutputTheUserMayNotReplaceIsRefusedBeforeAnyPoint) {
  struct Case {
    const char* what;
    std::string prepare;  // run by root; out.txt holds the previous bytes
    std::string output;   // the -f2 name, relative to the working directory
    int error;
  };
  const Case cases[] = {
      {"mode 0444, the user's own", "chown nobody out.txt; chmod 0444 out.txt", "out.txt", EACCES},
      {"another user's file in a sticky directory", "mkdir -m 1777 sticky; cp out.txt sticky/; "
                                                    "chmod 0666 sticky/out.txt",
       "sticky/out.txt", EPERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramDir program;
    openToNobody(program);
    program.working().write("in.txt", pointFile(kManyPoints));
    program.working().write("out.txt", kPrevious);
    ASSERT_EQ(shell(program, c.prepare).status, 0);
    const RunResult result = shell(
        program, kAsNobody + "\"$0\" " + kRequest + " -f1 2 in.txt -f2 1 " + c.output);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, text(program, msg::kFileNotOpened) + " " + c.output + " : " +
                              std::strerror(c.error) + " !\n");
    EXPECT_EQ(program.working().read(c.output), kPrevious);
    EXPECT_EQ(hiddenFiles(program.work()), std::vector<std::string>{});
  }
}

TEST(HostilePlaces, AHardLinkedOutputIsReplacedAndItsOtherNamesSaid) {
  ProgramDir program;
  program.working().write("in.txt", pointFile(3));
  program.working().write("out.txt", kPrevious);
  const RunResult reference = shell(program, "\"$0\" " + kRequest + " -f1 2 in.txt -f2 1 -");
  const RunResult result =
      shell(program, "ln out.txt autre.txt; \"$0\" " + kRequest + " -f1 2 in.txt -f2 1 out.txt");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, text(program, msg::kOutputHasOtherNames) + " out.txt\n");
  EXPECT_EQ(program.working().read("out.txt"), reference.out);
  EXPECT_EQ(program.working().read("autre.txt"), kPrevious);
}

// Group 5: a failed write on standard output wins over points left out.
TEST(HostilePlaces, AFullStandardOutputWinsOverPointsLeftOut) {
  ProgramDir program;
  program.working().write("in.txt", pointFile(3) + "pas un point\n");
  const RunResult result =
      shell(program, "\"$0\" -v " + kRequest + " -f1 2 in.txt -f2 1 out.txt > /dev/full");
  EXPECT_EQ(result.status, 4);
  EXPECT_NE(result.err.find(text(program, msg::kStandardOutputFailed)), std::string::npos)
      << result.err;
  // The same run with room on standard output ends with status 3.
  EXPECT_EQ(shell(program, "\"$0\" -v " + kRequest + " -f1 2 in.txt -f2 1 out.txt").status, 3);
}

// Groups 6 and 7: names as long as the file system takes; every failure to
// open names the file and the system's reason.
TEST(HostilePlaces, LongNamesWorkAndFailuresToOpenSayWhy) {
  ProgramDir program;
  program.working().write("in.txt", pointFile(kManyPoints));
  const RunResult reference = shell(program, "\"$0\" " + kRequest + " -f1 2 in.txt -f2 1 -");
  ASSERT_EQ(reference.status, 0);
  for (size_t length : {248u, 250u, 255u}) {
    SCOPED_TRACE(length);
    const std::string name(length, 'n');
    program.working().write(name, kPrevious);
    const RunResult result = shell(program, "\"$0\" " + kRequest + " -f1 2 in.txt -f2 1 " + name);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(program.working().read(name), reference.out);
    EXPECT_EQ(hiddenFiles(program.work()), std::vector<std::string>{});
  }
  const struct {
    const char* what;
    std::string files;
    std::string named;
    int error;
  } failures[] = {
      {"no input", "-f1 2 absent.txt -f2 1 out.txt", "absent.txt", ENOENT},
      {"an input that is a directory", "-f1 2 dossier -f2 1 out.txt", "dossier", EISDIR},
      {"an output in no directory", "-f1 2 in.txt -f2 1 absent/out.txt", "absent/out.txt", ENOENT},
      {"an output name too long", "-f1 2 in.txt -f2 1 " + std::string(256, 'n'),
       std::string(256, 'n'), ENAMETOOLONG},
  };
  shell(program, "mkdir dossier");
  for (const auto& c : failures) {
    SCOPED_TRACE(c.what);
    const RunResult result = shell(program, "\"$0\" " + kRequest + " " + c.files);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, text(program, msg::kFileNotOpened) + " " + c.named + " : " +
                              std::strerror(c.error) + " !\n");
  }
}

// Group 2: a worker thread the system cannot start is one worker fewer.
TEST(HostilePlaces, ThreadsThatCannotStartLeaveTheSameBytes) {
  ProgramDir program;
  program.working().write("in.txt", pointFile(kThreadedPoints));
  const RunResult reference =
      shell(program, "LORVI_THREADS=1 \"$0\" " + kRequest + " -f1 2 in.txt -f2 1 one.txt");
  ASSERT_EQ(reference.status, 0) << reference.err;
  // No thread can be created at all: the run goes on on its own thread.
  const RunResult result = shell(
      program, "LORVI_THREADS=8 ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" strace -f -o /dev/null -e inject=clone,clone3:error=EAGAIN \"$0\" " +
                   kRequest + " -f1 2 in.txt -f2 1 many.txt");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(program.working().read("many.txt"), program.working().read("one.txt"));
}

// Group 2: under any address-space limit the run ends whole or not at all:
// the complete file with status 0, or "Memoire insuffisante pour" what
// needed it, status 4, the previous file kept and no temporary file left;
// never an abort. (An address-sanitized program cannot run under a limit.)
TEST(HostilePlaces, UnderAnyMemoryLimitTheRunEndsWholeOrSaysWhatNeededTheMemory) {
  if (dlsym(RTLD_DEFAULT, "__asan_init") != nullptr) {
    GTEST_SKIP() << "an address-sanitized program cannot run under an address-space limit";
  }
  ProgramDir program;
  program.working().write("in.txt", pointFile(kThreadedPoints));
  const RunResult reference =
      shell(program, "LORVI_THREADS=1 \"$0\" " + kRequest + " -f1 2 in.txt -f2 1 -");
  ASSERT_EQ(reference.status, 0);
  const std::string memory = text(program, msg::kOutOfMemory) + " ";
  int ended = 0;
  // In kB: from the least that lets the program start (its libraries loaded
  // and its constants made, which no code of its own can survive without:
  // `--version` prints) to more than enough.
  int least = 8000;
  while (least < 60000 &&
         shell(program, "ulimit -v " + std::to_string(least) + "; \"$0\" --version").status != 0) {
    least += 1000;
  }
  for (int limit = least; limit <= least + 50000; limit += 5000) {
    SCOPED_TRACE(limit);
    program.working().write("out.txt", kPrevious);
    const RunResult result =
        shell(program, "ulimit -v " + std::to_string(limit) + "; LORVI_THREADS=4 \"$0\" " +
                           kRequest + " -f1 2 in.txt -f2 1 out.txt");
    if (result.status == 0) {
      EXPECT_EQ(program.working().read("out.txt"), reference.out);
    } else {
      ++ended;
      EXPECT_EQ(result.status, 4) << result.err;
      EXPECT_EQ(result.err.rfind(memory, 0), 0u) << result.err;
      EXPECT_EQ(program.working().read("out.txt"), kPrevious);
    }
    EXPECT_EQ(hiddenFiles(program.work()), std::vector<std::string>{});
  }
  EXPECT_GT(ended, 0) << "no limit was low enough to be met";
}

}  // namespace
}  // namespace lorvi
