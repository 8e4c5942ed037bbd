// A large file converted on several threads: the output file, the summary,
// the counts and standard error are those of one thread, byte for byte,
// whatever the number of threads (LORVI_THREADS).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/engine/engine_e2e.h"

namespace lorvi {
namespace {

using test::runLorvi;

// Lines of the files: enough for several threads (100,000 and more).
constexpr int kLines = 120000;

// Sets LORVI_THREADS for the runs of one scope (the program inherits it).
class ThreadsVariable {
 public:
  explicit ThreadsVariable(const std::string& value) { setenv("LORVI_THREADS", value.c_str(), 1); }
  ~ThreadsVariable() { unsetenv("LORVI_THREADS"); }
  ThreadsVariable(const ThreadsVariable&) = delete;
  ThreadsVariable& operator=(const ThreadsVariable&) = delete;
};

// Guadeloupe points (longitude, latitude, height) with, every 613 lines, a
// line of trouble: a comment, a blank line, a line that is no point, a line
// longer than a line may be, a point outside the zones of the systems and of
// the grids, and one beyond the reach of any projection.
std::string makeInput() {
  const std::vector<std::string> trouble = {
      "* commentaire",   "",     "abc def", std::string(300, '7'), "-50.0 10.0 12.0",
      "120.0 -80.0 0.0", "-61.5"};
  std::string text;
  char line[64];
  for (int k = 0; k < kLines; ++k) {
    if (k % 613 == 612) {
      text += trouble[static_cast<size_t>(k / 613) % trouble.size()] + "\n";
      continue;
    }
    std::snprintf(line, sizeof line, "%.8f %.8f %.3f\n", -61.80 + 0.8 * (k % 1000) / 1000.0,
                  15.85 + 0.65 * (k % 997) / 997.0, (k % 1400) - 20.0);
    text += line;
  }
  return text + "-61.4 16.2 5.0";  // the last line has no line feed
}

// The summary counts flagged points: never none in these files.
const std::string kSomeFlagged = "point(s) signale(s)";
const std::string kNoneFlagged = "\n0 point(s) signale(s)";
const std::string kUnusableSetting =
    "LORVI_THREADS n'est pas un nombre entier de 1 a 64 : tous les coeurs sont utilises !\n";

struct Outcome {
  test::RunResult run;
  std::string file;
};

class FileModeThreads : public ::testing::Test {
 protected:
  Outcome convert(const std::vector<std::string>& request, const std::string& threads,
                  bool verbose = true) {
    ThreadsVariable variable(threads);
    std::vector<std::string> arguments = {"-mode", "1", "-typcoor1", "2", "2", "1"};
    if (verbose) arguments.insert(arguments.begin(), "-v");
    arguments.insert(arguments.end(), request.begin(), request.end());
    Outcome outcome{runLorvi(program, arguments), program.working().read("out.txt")};
    outcome.run.out = test::withoutDates(outcome.run.out);
    outcome.file = test::withoutDates(outcome.file);
    return outcome;
  }
  // Converts the file on 1, 2 and 3 threads: every output as the first.
  // `warned`: the file holds warning lines (with -type 2 the points out of
  // the zones are out of the grid too, errors). The lines that are no point
  // are not converted: the run ends with status 3, and its summary names
  // their input line numbers, the same on every thread count.
  void expectSameOnEveryThreadCount(const std::vector<std::string>& request, bool warned) {
    program.working().write("in.txt", makeInput());
    const Outcome one = convert(request, "1");
    ASSERT_EQ(one.run.status, 3) << one.run.err;
    EXPECT_NE(one.run.out.find(" point(s) non transforme(s) sur 119945, ligne(s) du fichier en "
                               "entree : 1839, 2452, "),
              std::string::npos)
        << one.run.out;
    EXPECT_NE(one.run.out.find(kSomeFlagged), std::string::npos) << one.run.out;
    EXPECT_EQ(one.run.out.find(kNoneFlagged), std::string::npos) << one.run.out;
    EXPECT_GT(one.file.size(), static_cast<size_t>(kLines) * 30);
    EXPECT_EQ(one.file.find("* ATTENTION!!! ligne suivante : ") != std::string::npos, warned);
    EXPECT_NE(one.file.find("* ERREUR!!! Sur cette ligne"), std::string::npos);
    for (const std::string threads : {"2", "3"}) {
      const Outcome many = convert(request, threads);
      EXPECT_EQ(many.run.status, one.run.status) << threads;
      EXPECT_EQ(many.run.err, one.run.err) << threads;
      EXPECT_EQ(many.run.out, one.run.out) << threads;
      EXPECT_TRUE(many.file == one.file) << threads << " threads: the output files differ";
    }
    // A setting that is no count: every core, the same output, and a warning.
    const Outcome unusable = convert(request, "deux");
    EXPECT_EQ(unusable.run.status, one.run.status);
    EXPECT_EQ(unusable.run.err, one.run.err + kUnusableSetting);
    EXPECT_EQ(unusable.run.out, one.run.out);
    EXPECT_TRUE(unusable.file == one.file) << "the output files differ";
  }

  test::ProgramDir program;
};

TEST_F(FileModeThreads, SevenParameterChangeWritesWhatOneThreadWrites) {
  expectSameOnEveryThreadCount({"-type", "1", "-sys1", "425", "-sys2", "915", "-typcoor2", "3",
                                "920", "-f1", "3", "in.txt", "-f2", "3", "out.txt"},
                               true);
}

TEST_F(FileModeThreads, ShiftGridWritesWhatOneThreadWrites) {
  expectSameOnEveryThreadCount({"-type", "2", "-sys1", "425", "-sys2", "915", "-typcoor2", "3",
                                "920", "-f1", "3", "in.txt", "-f2", "3", "out.txt"},
                               false);
}

// The points that the geoid grid does not cover get no altitude: error
// lines, on every thread as on one.
TEST_F(FileModeThreads, GeoidGridWritesWhatOneThreadWrites) {
  expectSameOnEveryThreadCount(
      {"-type", "1", "-alt", "1", "6", "-sys1", "915", "-sys2", "915", "-typcoor2", "2", "2", "1",
       "-f1", "4", "in.txt", "-f2", "3", "out.txt"},
      false);
}

// An azimuthal equal-area projection over the zone of RGAF09, whose
// convergence and linear alteration come from the differences of its
// projection (several projections a point).
const std::string kEqualAreaProjection =
    "PRC 930 0 7019 0 0 1 2 -61.5 16.2 1 0 0 0 6 Azimutale equivalente Guadeloupe\n"
    "PROJ 915 930 2 -63.66 14.08 -57.52 18.53\n";

// Without -v, a layout that writes altitudes leaves out the convergence and
// the linear alteration: no thread computes them, nor says of any point that
// its projection gave none.
TEST_F(FileModeThreads, QuietRunLeavesOutTheScaleOnEveryThread) {
  program.program().write("DataANT.txt",
                          program.program().read("DataANT.txt") + kEqualAreaProjection);
  program.working().write("in.txt", makeInput());
  const std::vector<std::string> request = {"-type", "1",      "-sys1", "425", "-sys2",
                                            "915",   "-typcoor2", "3",    "930", "-f1",
                                            "3",     "in.txt",    "-f2",  "3",   "out.txt"};
  const Outcome one = convert(request, "1", false);
  ASSERT_EQ(one.run.status, 3) << one.run.err;
  // The points not converted are the lines "abc def", three hundred 7s and
  // "-61.5": the 3rd, 4th and 7th of every seven lines of trouble, which
  // stand on lines 613, 1226, ... of the input. Of the 120,001 lines, 56 are
  // comments or blank.
  size_t errors = 0;
  for (size_t at = 0; (at = one.file.find("* ERREUR!!! ", at)) != std::string::npos; ++at) {
    ++errors;
  }
  EXPECT_EQ(one.run.err, std::to_string(errors) +
                             " point(s) non transforme(s) sur 119945, ligne(s) du fichier en "
                             "entree : 1839, 2452, 4291, 6130, 6743...\n");
  EXPECT_GT(one.file.size(), static_cast<size_t>(kLines) * 30);
  EXPECT_EQ(one.file.find("Convergence"), std::string::npos);
  for (const std::string threads : {"2", "3"}) {
    const Outcome many = convert(request, threads, false);
    EXPECT_EQ(many.run.status, one.run.status) << threads;
    EXPECT_EQ(many.run.err, one.run.err) << threads;
    EXPECT_EQ(many.run.out, one.run.out) << threads;
    EXPECT_TRUE(many.file == one.file) << threads << " threads: the output files differ";
  }
}

}  // namespace
}  // namespace lorvi
