// File mode inside a pipe: "-f1 N -" reads standard input, "-f2 N -" writes
// standard output, and GNU parallel spreads one file over several runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/text_fold.h"
#include "tests/engine/engine_e2e.h"
#include "tests/support/program_dir.h"

namespace lorvi {
namespace {

using test::ProgramDir;
using test::RunResult;
using test::shell;

using test::kRequest;

// `count` points of Guadeloupe, each with a name of its own, and a comment
// and a blank line now and then.
std::string pointFile(int count) {
  std::string text = "* points\n";
  for (int k = 0; k < count; ++k) {
    char line[96];
    std::snprintf(line, sizeof line, "P%d %.8f %.8f %.3f\n", k, -61.70 + 0.0003 * (k % 997),
                  16.00 + 0.0002 * (k % 1009), -30.0 + 0.01 * k);
    text += line;
    if (k % 250 == 0) text += "\n* encore\n";
  }
  return text;
}

// The output file of an ordinary run over the file `input` of the working directory.
std::string fileRunOutput(const ProgramDir& program, const std::string& input) {
  const RunResult run = shell(program, "\"$0\" " + kRequest + " -f1 2 " + input +
                                           " -f2 1 reference.txt");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  return program.working().read("reference.txt");
}

TEST(Pipe, StandardInputAndOutputStandForTheFiles) {
  ProgramDir program;
  program.working().write("in.txt", pointFile(40));
  const std::string expected = fileRunOutput(program, "in.txt");
  ASSERT_NE(expected.find("P39"), std::string::npos);
  struct Case {
    const char* what;
    std::string command;
    const char* outputFile;  // where the output lands; nullptr: standard output
  } const cases[] = {
      {"both streams", "\"$0\" " + kRequest + " -f1 2 - -f2 1 - < in.txt", nullptr},
      {"input from a pipe", "cat in.txt | \"$0\" " + kRequest + " -f1 2 - -f2 1 out.txt",
       "out.txt"},
      {"output to a pipe", "\"$0\" " + kRequest + " -f1 2 in.txt -f2 1 - | cat", nullptr},
  };
  for (const Case& c : cases) {
    const RunResult run = shell(program, c.command);
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(run.err, "") << c.what;
    EXPECT_EQ(c.outputFile == nullptr ? run.out : program.working().read(c.outputFile), expected)
        << c.what;
  }
}

TEST(Pipe, VerboseTextGoesToStandardErrorWhenTheOutputIsStandardOutput) {
  ProgramDir program(ProgramDir::Caches::kCold);
  program.working().write("in.txt", pointFile(5));
  const RunResult run = shell(program, "\"$0\" -v " + kRequest + " -f1 2 - -f2 1 - < in.txt");
  EXPECT_EQ(run.status, 0);
  // Standard output is the output file alone: report header, points, end line.
  EXPECT_EQ(run.out.substr(0, 1), "*");
  EXPECT_NE(run.out.find("P4"), std::string::npos);
  EXPECT_NE(run.out.find("* Fin "), std::string::npos);
  EXPECT_EQ(run.out.find("-----"), std::string::npos);
  EXPECT_EQ(run.out.find("Creation du fichier binaire"), std::string::npos);
  // The banner, the grid caches made on this first run and the summary.
  EXPECT_NE(run.err.find("Creation du fichier binaire"), std::string::npos);
  EXPECT_NE(run.err.find("------------------------------------------------------------------\n"),
            std::string::npos);
  EXPECT_NE(run.err.find("\n5 "), std::string::npos) << run.err;
}

TEST(Pipe, StandardInputThatIsTheOutputFileIsRefused) {
  ProgramDir program;
  const std::string points = pointFile(3);
  program.working().write("in.txt", points);
  const RunResult run = shell(program, "\"$0\" " + kRequest + " -f1 2 - -f2 1 in.txt < in.txt");
  useMessageFiles((program.dir() / "resource.h").string(), (program.dir() / "Lorvi.rc").string());
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, foldAccents(messageText(msg::kSameInputAndOutput)) + " !\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(program.working().read("in.txt"), points);  // not emptied
}

// A user spreads a long file over several runs with GNU parallel: the
// chunks' outputs, kept in order, are the output of one run.
TEST(Pipe, GnuParallelChunksGiveTheOutputOfOneRun) {
  ASSERT_EQ(std::system("command -v parallel >/dev/null 2>&1"), 0)
      << "GNU parallel is missing: tools/setup.sh installs it";
  ProgramDir program;
  program.working().write("in.txt", pointFile(3000));
  const std::string expected = fileRunOutput(program, "in.txt");
  // HOME in the working directory: parallel keeps its own files there.
  const RunResult run = shell(
      program, "HOME=\"$PWD\" parallel --will-cite --pipe --keep-order --block 8k -j 2 \"$0\" " +
                   kRequest + " -f1 2 - -f2 1 - < in.txt > out.txt");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(program.working().read("out.txt"), expected);
  // More than one chunk was run.
  EXPECT_GT(expected.size(), 3u * 8192u);
}

}  // namespace
}  // namespace lorvi
