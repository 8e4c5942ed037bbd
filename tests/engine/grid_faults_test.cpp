// A grid that the system will not give is never read as zeros, end to end:
// too few file descriptors, an opening, a mapping or a read of the grid
// that fails. The grids a request may use are opened before its first
// point, so each such failure stops the start with status 1 and a message
// naming the grid and the system's reason: no number is printed or written,
// and the previous output file stays as it was. Runs that get what they
// need give the very bytes of a run without fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/engine_e2e.h"
#include "tests/support/program_dir.h"

namespace lorvi {
namespace {

using test::ProgramDir;
using test::RunResult;
using test::shell;

const std::string kPrevious = "* sortie d'une autre journee\n";
const std::string kGeoidCache = "grilles/geoide_demo_grande_terre_basse_terre.bin";
const std::string kGeoidXml = "grilles/geoide_demo_grande_terre_basse_terre.xml";
// File mode: heights in RGAF09 to UTM 20 with altitudes (vertical system 6),
// on one or two threads.
const std::string kFileRun = "\"$0\" " + test::kRequest + " -f1 2 in.txt -f2 1 out.txt";
// Point mode: the README's point with its height and altitude.
const std::string kPointRun =
    "\"$0\" -init LorviANT.ini -mode 0 -type 1 -sys1 643 -sys2 643 -typcoor1 2 2 1 "
    "-typcoor2 3 920 -lon -61.18920447 -lat 16.24962344 -he -27.310 -alt 1 6";

// A few hundred points of Grande-Terre and Basse-Terre, inside the geoid grid.
std::string pointFile() {
  std::string text;
  for (int k = 0; k < 300; ++k) {
    text += "P" + std::to_string(k) + " " + std::to_string(-61.70 + 0.001 * k) + " " +
            std::to_string(16.00 + 0.0008 * k) + " 75.000\n";
  }
  return text;
}

// A program directory whose text grids have their binary caches (made by a
// first run), with the input file and a previous output in its working one.
struct Prepared {
  Prepared() {
    program.working().write("in.txt", pointFile());
    EXPECT_EQ(shell(program, kFileRun).status, 0);
    reference = program.working().read("out.txt");
    EXPECT_FALSE(reference.empty());
    program.working().write("out.txt", kPrevious);
  }
  ProgramDir program;
  std::string reference;
};

// The run under strace, with `injection` on the system calls that reach the
// program's file `path`: by name as the program gives it, relative to the
// program directory (absent from the working directory, strace takes it as
// written), and by descriptor (strace knows those by their whole path).
std::string strace(const std::string& path, const std::string& injection) {
  return "strace -f -o /dev/null -P " + path + " -P \"$(dirname \"$0\")/" + path +
         "\" -e inject=" + injection + " ";
}

TEST(GridFaults, AGridThatCannotBeReadStopsTheStartNamingIt) {
  struct Case {
    const char* situation;
    std::string prefix;  // before the run
    std::string expectedError;
  };
  const std::vector<Case> cases = {
      {"the geoid cache cannot be opened", strace(kGeoidCache, "openat:error=EIO"),
       "Impossible d'ouvrir le fichier \n" + kGeoidCache + " (Input/output error)"},
      {"the geoid cache cannot be opened once the start-up checks are done",
       strace(kGeoidCache, "openat:error=EIO:when=2+"),
       "Impossible d'ouvrir le fichier \n" + kGeoidCache + " (Input/output error)"},
      {"the XML header cannot be opened", strace(kGeoidXml, "openat:error=EMFILE"),
       "Impossible de lire le fichier " + kGeoidXml + " : Too many open files"},
      {"the XML header cannot be read", strace(kGeoidXml, "read:error=EIO"),
       "Impossible de lire le fichier " + kGeoidXml + " : Input/output error"},
  };
  for (const Case& c : cases) {
    for (const char* threads : {"1", "2"}) {
      for (const std::string& run : {kFileRun, kPointRun}) {
      SCOPED_TRACE(std::string(c.situation) + ": " + threads + " threads: " + run);
      Prepared prepared;
      const RunResult result = shell(
          prepared.program, "LORVI_THREADS=" + std::string(threads) +
                                " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " +
                                c.prefix + run);
      EXPECT_EQ(result.status, 1);
      EXPECT_NE(result.err.find(c.expectedError), std::string::npos) << result.err;
      // Nothing that looks like a result: no number with decimals.
      EXPECT_EQ(result.out.find(".000"), std::string::npos) << result.out;
      EXPECT_EQ(result.out.find("15.250"), std::string::npos) << result.out;
      EXPECT_TRUE(prepared.program.working().read("out.txt") == kPrevious);
      }
    }
  }
}

// Grids open from the program directory and the user's files from the
// working one without the program ever entering either, whether it makes
// the grids' caches (the first run) or reads them (the second).
TEST(ProgramPaths, RunsNeverChangeTheCurrentDirectory) {
  ProgramDir program;
  program.working().write("in.txt", pointFile());
  const std::string traced = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" "
                             "strace -f -qq -o trace.txt -e trace=chdir,fchdir ";
  for (const std::string& run : {kFileRun, kPointRun, kFileRun}) {
    SCOPED_TRACE(run);
    const RunResult result = shell(program, traced + run);
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string trace = program.working().read("trace.txt");
    EXPECT_EQ(trace.find("chdir("), std::string::npos) << trace;
  }
  // What the traced runs wrote is what an untraced one writes.
  const std::string tracedOutput = program.working().read("out.txt");
  EXPECT_EQ(shell(program, kFileRun).status, 0);
  EXPECT_TRUE(program.working().read("out.txt") == tracedOutput);
  EXPECT_NE(tracedOutput.find("P299"), std::string::npos);
}

// A binary cache whose reads fail is no cache to use: it is made again from
// its text grid, and the run gives the bytes of a run without fault, or
// stops before its first point. Never a value read as zero.
TEST(GridFaults, ACacheThatCannotBeReadIsMadeAgainOrStopsTheStart) {
  for (const char* injection : {"read:error=EIO", "read:error=EIO:when=2+"}) {
    SCOPED_TRACE(injection);
    Prepared prepared;
    const RunResult result = shell(
        prepared.program, "LORVI_THREADS=1 ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}"
                          "detect_leaks=0\" " + strace(kGeoidCache, injection) + kFileRun);
    const std::string output = prepared.program.working().read("out.txt");
    if (result.status == 0) {
      EXPECT_TRUE(output == prepared.reference);
    } else {
      EXPECT_EQ(result.status, 1);
      EXPECT_NE(result.err.find(kGeoidCache), std::string::npos) << result.err;
      EXPECT_TRUE(output == kPrevious);
    }
  }
}

// A grid cache rewritten in place during a run (here emptied between two
// points read from a pipe) takes its values away from under the run: it
// ends with status 4 naming the grid, its temporary output removed and the
// previous output kept, never with a value read from nowhere.
TEST(GridFaults, AGridTruncatedDuringTheRunStopsItNamingTheGrid) {
  Prepared prepared;
  // (A sanitized build leaves the fault to the program.)
  const std::string run =
      "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}handle_sigbus=0\" \"$0\" " +
      test::kRequest + " -f1 2 - -f2 1 out.txt";
  const RunResult result = shell(
      prepared.program,
      "(echo 'P1 -61.52 16.25 75.0'; sleep 1; : > \"$(dirname \"$0\")/" + kGeoidCache +
          "\"; echo 'P2 -61.50 16.20 75.0') | " + run);
  EXPECT_EQ(result.status, 4);
  EXPECT_EQ(result.err, "Lecture impossible du fichier de grille " + kGeoidCache +
                            " : il a ete tronque ou reecrit pendant l'execution !\n");
  EXPECT_EQ(prepared.program.working().read("out.txt"), kPrevious);
  EXPECT_EQ(test::hiddenFiles(prepared.program.work()), std::vector<std::string>{});
}

// With fewer file descriptors than a run needs, it either converts every
// point exactly as without the limit, or stops before the first point with
// status 1 and a message: never an altitude of 0.000 from a geoid grid it
// could not open.
TEST(GridFaults, TooFewFileDescriptorsNeverGiveAValueFromAnUnopenedGrid) {
  Prepared prepared;
  int converted = 0;
  // (Below five the shell and the loader fail before the program runs.)
  int stopped = 0;
  for (int limit = 5; limit <= 14; ++limit) {
    for (int threads : {1, 2}) {
      SCOPED_TRACE("ulimit -n " + std::to_string(limit) + ", " + std::to_string(threads) +
                   " threads");
      prepared.program.working().write("out.txt", kPrevious);
      const RunResult result =
          shell(prepared.program, "ulimit -n " + std::to_string(limit) + "; LORVI_THREADS=" +
                                      std::to_string(threads) + " " + kFileRun);
      const std::string output = prepared.program.working().read("out.txt");
      if (result.status == 0) {
        EXPECT_EQ(output, prepared.reference);
        ++converted;
      } else {
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_FALSE(result.err.empty());
        EXPECT_EQ(output, kPrevious);
        ++stopped;
      }
    }
  }
  // The limits span the point where the run starts to succeed.
  EXPECT_GT(converted, 0);
  EXPECT_GT(stopped, 0);
}

}  // namespace
}  // namespace lorvi
