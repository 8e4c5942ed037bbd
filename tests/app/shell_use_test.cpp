// The program as a shell user meets it: -h, --help and --version, a start
// through a symbolic link, and console texts without accented bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/program_dir.h"

namespace lorvi {
namespace {

namespace fs = std::filesystem;
using test::ProgramDir;
using test::RunResult;

const std::vector<std::string> kShellPointRequest = {
    "-init", "LorviANT.ini", "-mode", "0", "-type", "1", "-sys1", "643", "-sys2", "643",
    "-typcoor1", "2", "2", "1", "-typcoor2", "3", "920", "-lon", "-61.18920447",
    "-lat", "16.24962344", "-he", "-27.310", "-alt", "1", "6"};
const std::string kShellPointResult = "693524.850 1797403.586 -27.310 15.250\n";

bool holdsHighBytes(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::vector<std::string> filesIn(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(ShellUse, HelpPrintsTheFoldedUsageAndLeavesNoFile) {
  ProgramDir program;
  // The usage text as the program writes it without arguments, folded.
  const RunResult plain = program.run({});
  std::string usage = program.working().read("doc.txt");
  ASSERT_FALSE(usage.empty());
  fs::remove(program.work() / "doc.txt");
  fs::remove(program.work() / "log.txt");
  ASSERT_TRUE(filesIn(program.work()).empty());
  for (char& c : usage) {
    if (c == '\xE9' || c == '\xE8' || c == '\xEA') c = 'e';
    if (c == '\xE0') c = 'a';
    if (c == '\xEF' || c == '\xEE') c = 'i';
  }
  const std::vector<std::vector<std::string>> requests = {
      {"-h"}, {"--help"}, {"-init", "LorviANT.ini", "--help"}, {"-v", "-h", "-zz"}};
  for (const auto& arguments : requests) {
    const RunResult run = program.run(arguments);
    EXPECT_EQ(run.status, 0) << arguments.back();
    EXPECT_EQ(run.out, usage) << arguments.back();
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(holdsHighBytes(run.out));
    // Standard output is no terminal: no pager, and nothing written here.
    EXPECT_EQ(filesIn(program.work()), std::vector<std::string>()) << arguments.back();
  }
  // "-h" as the value of a number option is no request for help: it is a
  // value that is not a number, refused.
  const RunResult value = program.run({"-lon", "-h"});
  EXPECT_EQ(value.out, "");
  EXPECT_EQ(value.err, "-lon : valeur numerique invalide \"-h\" !\n");
  EXPECT_EQ(value.status, 2);
}

TEST(ShellUse, VersionPrintsNameAndProjectVersion) {
  ProgramDir program;
  const RunResult run = program.run({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string("Lorvi ") + LORVI_VERSION + "\n");
  EXPECT_TRUE(std::regex_match(run.out, std::regex("Lorvi [0-9]+\\.[0-9]+\\.[0-9]+\n")));
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(filesIn(program.work()).empty());
}

TEST(ShellUse, StartsThroughASymbolicLink) {
  ProgramDir program;
  test::TempDir bin;
  const fs::path link = bin.path() / "lorvi";
  fs::create_symlink(program.executable(), link);
  // By its full path, and by a relative path from the working directory.
  const fs::path relative = fs::relative(link, program.work());
  for (const std::string& argv0 : {link.string(), relative.string()}) {
    const RunResult run = test::runProcess(link, kShellPointRequest, program.work(), argv0);
    EXPECT_EQ(run.out, kShellPointResult) << argv0;
    EXPECT_EQ(run.status, 0) << argv0;
  }
  // A link to a link is followed to the end.
  const fs::path second = bin.path() / "lorvi2";
  fs::create_symlink(link, second);
  const RunResult run = test::runProcess(second, kShellPointRequest, program.work(), second.string());
  EXPECT_EQ(run.out, kShellPointResult);
}

TEST(ShellUse, ConsoleTextsHoldNoAccentedBytes) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string dataLine;  // appended to the data file when not empty
    std::string expected;  // part of the console output
  } const cases[] = {
      {"missing initialisation file", {"-init", "absente.ini"}, "", "ou non defini."},
      {"notice of -?",
       {"-init", "LorviANT.ini", "-type", "1", "-?", "x"},
       "",
       "transformation de coordonnees pour la Guadeloupe"},
      {"invalid data-file line, capitals included",
       {"-init", "LorviANT.ini", "-type", "1"},
       "REA x \xCEle \xE0 d\xE9" "faut 100%s\n",
       "\"REA x Ile a defaut 100%s\""},
  };
  for (const Case& c : cases) {
    ProgramDir program;
    if (!c.dataLine.empty()) {
      // Inserted after the first line, before the records it would disturb.
      std::string data = program.program().read("DataANT.txt");
      data.insert(data.find('\n') + 1, c.dataLine);
      program.program().write("DataANT.txt", data);
    }
    const RunResult run = program.run(c.arguments);
    EXPECT_NE((run.out + run.err).find(c.expected), std::string::npos) << c.what << "\n" << run.err;
    EXPECT_FALSE(holdsHighBytes(run.out + run.err)) << c.what << "\n" << run.out;
  }
}

}  // namespace
}  // namespace lorvi
