// The progress bar of long file-mode runs: a hundred "|" for a user who
// watches a terminal, nothing for a pipe or a file.
#include "engine/progress_bar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/program_dir.h"

namespace lorvi {
namespace {

using test::ProgramDir;
using test::RunResult;

std::string contentOf(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  return text;
}

TEST(ProgressBar, ShowsOneBarPerHundredthAndEndsItsLine) {
  struct Case {
    long long total;
    std::vector<long long> updates;
    std::string shown;  // before finish
  } const cases[] = {
      {1000, {5}, ""},
      {1000, {10, 10, 29}, "||"},
      {1000, {500, 200}, std::string(50, '|')},  // never backwards
      {50, {1}, "||"},                            // fewer units than bars
      {1000, {2000}, std::string(100, '|')},     // never past the end
  };
  for (const Case& c : cases) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ProgressBar bar(file, c.total);
    for (long long done : c.updates) bar.update(done);
    EXPECT_EQ(contentOf(file), c.shown) << c.total;
    std::fseek(file, 0, SEEK_END);
    bar.finish();
    bar.finish();  // once only
    EXPECT_EQ(contentOf(file), std::string(100, '|') + "\n");
    std::fclose(file);
  }
  // Silent without a stream or a total.
  ProgressBar silent(nullptr, 1000);
  silent.update(1000);
  silent.finish();
  std::FILE* file = std::tmpfile();
  ProgressBar empty(file, 0);
  empty.update(1);
  empty.finish();
  EXPECT_EQ(contentOf(file), "");
  std::fclose(file);
}

TEST(ProgressBar, CountsLinesOfRegularFilesOnly) {
  test::TempDir dir;
  dir.write("three.txt", "a\nb\nc\n");
  dir.write("two.txt", "a\nb");
  EXPECT_TRUE(hasMoreLinesThan((dir.path() / "three.txt").string(), 2));
  EXPECT_FALSE(hasMoreLinesThan((dir.path() / "three.txt").string(), 3));
  EXPECT_FALSE(hasMoreLinesThan((dir.path() / "two.txt").string(), 1));
  EXPECT_FALSE(hasMoreLinesThan((dir.path() / "absent.txt").string(), 0));
  EXPECT_FALSE(hasMoreLinesThan(dir.path().string(), 0));
  // Lines over several read blocks, one of them ending a block exactly.
  std::string many;
  for (int k = 0; k < 70000; ++k) many += "x\n";  // the 32768th line ends block 1
  dir.write("many.txt", many);
  const std::string manyPath = (dir.path() / "many.txt").string();
  EXPECT_TRUE(hasMoreLinesThan(manyPath, 69999));
  EXPECT_FALSE(hasMoreLinesThan(manyPath, 70000));
}

// A large file converted with standard error on a terminal (given by
// script(1)) shows the bar there; the same run into a pipe shows nothing.
TEST(ProgressBar, LargeFileRunShowsTheBarOnlyOnATerminal) {
  ASSERT_EQ(std::system("command -v script >/dev/null 2>&1"), 0) << "script (bsdutils) missing";
  ProgramDir program;
  std::string points;
  for (long long k = 0; k <= kProgressMinimumLines; ++k) points += "-61.5 16.25 10.0\n";
  program.working().write("big.txt", points);
  const std::string command =
      "\"$0\" -init LorviANT.ini -mode 1 -type 1 -sys1 915 -sys2 915 -typcoor1 2 2 1 "
      "-typcoor2 3 920 -f1 4 big.txt -f2 4 out.txt";
  RunResult run = test::runProcess("/bin/sh", {"-c", command, program.executable().string()},
                                   program.work(), "sh");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out + run.err, "");
  // Under script, the program's standard output and error are a terminal.
  const std::string quoted = "'" + program.executable().string() + "'";
  run = test::runProcess(
      "/usr/bin/script",
      {"-qec", "sh -c '" + command + "' " + quoted, "/dev/null"}, program.work());
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find(std::string(100, '|') + "\r\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(std::string(101, '|')), std::string::npos);
}

}  // namespace
}  // namespace lorvi
