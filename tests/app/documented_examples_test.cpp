// Every example of the usage text, the HTML manual and the README is run,
// and the result it shows is what the program prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_dir.h"

namespace lorvi {
namespace {

namespace fs = std::filesystem;
using test::ProgramDir;
using test::RunResult;

struct Example {
  std::string command;  // as shown, on one line
  std::string result;   // the result shown; empty when none is
  bool operator==(const Example& other) const {
    return command == other.command && result == other.result;
  }
};

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> all;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) all.push_back(line);
  return all;
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The arguments of a shown command: its words after the program's, quotes
// around a word removed.
std::vector<std::string> argumentsOf(const std::string& command) {
  std::istringstream in(command);
  std::vector<std::string> words;
  for (std::string word; in >> word;) {
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"') {
      word = word.substr(1, word.size() - 2);
    }
    words.push_back(word);
  }
  if (!words.empty()) words.erase(words.begin());
  return words;
}

// What a point-mode run shows as its result: its last line (after the
// report of -v), without the line end.
std::string shownResult(const std::string& out) {
  std::vector<std::string> all = lines(out);
  while (!all.empty() && all.back().empty()) all.pop_back();
  return all.empty() ? std::string() : all.back();
}

// The usage text's examples: "Ligne de commande :", the command from its
// ">Lorvi" line up to a label, then the "> " line after "Resultat ... :".
std::vector<Example> usageExamples(const std::string& usage) {
  const std::vector<std::string> all = lines(usage);
  std::vector<Example> examples;
  for (size_t k = 0; k < all.size(); ++k) {
    if (!startsWith(all[k], ">Lorvi ")) continue;
    Example example{all[k].substr(1), ""};
    for (++k; k < all.size() && !all[k].empty() && all[k].back() != ':'; ++k) {
      example.command += " " + all[k];
    }
    if (k + 1 < all.size() && startsWith(all[k], "R") && startsWith(all[k + 1], "> ")) {
      example.result = all[k + 1].substr(2);
    }
    examples.push_back(example);
  }
  return examples;
}

std::string unescaped(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&gt;", ">"}, {"&lt;", "<"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at)) {
      text.replace(at, std::string(entity).size(), character);
      ++at;
    }
  }
  return text;
}

// The HTML manual's examples: a <pre> command, then its <pre> result.
std::vector<Example> htmlExamples(const std::string& html) {
  std::vector<std::string> blocks;
  for (size_t at = html.find("<pre>"); at != std::string::npos; at = html.find("<pre>", at)) {
    at += 5;
    blocks.push_back(unescaped(html.substr(at, html.find("</pre>", at) - at)));
  }
  std::vector<Example> examples;
  for (size_t k = 0; k < blocks.size(); ++k) {
    if (!startsWith(blocks[k], ">Lorvi ")) continue;
    Example example{blocks[k].substr(1), ""};
    for (char& c : example.command) c = c == '\n' ? ' ' : c;
    if (k + 1 < blocks.size() && startsWith(blocks[k + 1], "> ")) {
      example.result = blocks[k + 1].substr(2);
    }
    examples.push_back(example);
  }
  return examples;
}

// The README's commands run from the clone's root ("build/Lorvi/Lorvi ...",
// lines joined at their "\"), each with the "# " line after it as its result.
std::vector<Example> readmeExamples(const std::string& readme) {
  const std::vector<std::string> all = lines(readme);
  std::vector<Example> examples;
  for (size_t k = 0; k < all.size(); ++k) {
    if (!startsWith(all[k], "build/Lorvi/Lorvi ")) continue;
    Example example{"", ""};
    std::string line = all[k];
    while (!line.empty() && line.back() == '\\' && k + 1 < all.size()) {
      example.command += line.substr(0, line.size() - 1);
      line = all[++k];
    }
    example.command += line;
    if (k + 1 < all.size() && startsWith(all[k + 1], "# ")) example.result = all[k + 1].substr(2);
    examples.push_back(example);
  }
  return examples;
}

// The file example converts the shipped points with the demonstration geoid
// of vertical system 6, which covers Guadeloupe only: the points of the
// other islands get error lines, as the README says.
const std::string kExampleNotConverted =
    "3 point(s) non transforme(s) sur 10, ligne(s) du fichier en entree : 15, 16, 17\n";

bool isFileExample(const Example& example) {
  return example.command.find("-mode 1") != std::string::npos;
}

void expectShownResult(const Example& example, const RunResult& run) {
  const bool file = isFileExample(example);
  EXPECT_EQ(run.err, file ? kExampleNotConverted : "") << example.command;
  EXPECT_EQ(run.status, file ? 3 : 0) << example.command;
  if (!example.result.empty()) {
    EXPECT_EQ(shownResult(run.out), example.result) << example.command;
  } else {
    EXPECT_EQ(run.out, "") << example.command;
  }
}

TEST(DocumentedExamples, UsageTextAndHtmlManualShowWhatTheProgramPrints) {
  ProgramDir program;
  const RunResult help = program.run({"-h"});
  const std::vector<Example> examples = usageExamples(help.out);
  ASSERT_EQ(examples.size(), 4u) << help.out;
  ASSERT_EQ(program.run({"-init", "LorviANT.ini"}).status, 0);
  const std::string html = program.working().read("DocLorviAntillesGuyaneBatch.html");
  EXPECT_EQ(htmlExamples(html), examples);
  for (const Example& example : examples) {
    // Run from the program directory, where the file example finds Exemples/.
    const RunResult run =
        test::runProcess(program.executable(), argumentsOf(example.command), program.dir());
    expectShownResult(example, run);
  }
  // The file example wrote one value line for each point of its input
  // (warning lines start with "*", as comment lines do).
  const auto pointLines = [](const std::string& text) {
    size_t count = 0;
    for (const std::string& line : lines(text)) {
      count += !line.empty() && line[0] != '*' && line.find_first_not_of(" \r") != std::string::npos;
    }
    return count;
  };
  const std::string input = program.program().read("Exemples/TestRGAF09.txt");
  const std::string output = program.program().read("Exemples/Resultat_RGAF09_u20.txt");
  EXPECT_EQ(pointLines(input), 10u);
  EXPECT_EQ(pointLines(output), pointLines(input) - 3);
}

TEST(DocumentedExamples, ReadmeCommandsRunFromTheCloneRoot) {
  ProgramDir program;
  // The clone's root: the program directory as the build lays it out.
  test::TempDir clone;
  fs::create_directories(clone.path() / "build");
  fs::create_directory_symlink(program.dir(), clone.path() / "build" / "Lorvi");
  const std::string readme = test::readFile(LORVI_SOURCE_DIR "/README.md");
  const std::vector<Example> examples = readmeExamples(readme);
  ASSERT_GE(examples.size(), 3u);
  for (const Example& example : examples) {
    const RunResult run = test::runProcess(program.executable(), argumentsOf(example.command),
                                           clone.path(), "build/Lorvi/Lorvi");
    expectShownResult(example, run);
  }
  EXPECT_TRUE(fs::exists(clone.path() / "resultat.txt"));
}

}  // namespace
}  // namespace lorvi
