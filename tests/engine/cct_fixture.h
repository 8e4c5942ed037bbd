// The reference conversions made by tools/make_engine_cct_fixtures.py with
// PROJ's cct: Lorvi arguments, input lines and the values expected on the
// output lines.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/engine_e2e.h"

namespace lorvi::test {

struct CctFixture {
  std::string arguments;             // with {in} and {out} for the file names
  std::vector<std::string> columns;  // "deg" or "m" for each expected value
  std::vector<std::string> inputs;
  std::vector<std::vector<double>> expected;
};

inline CctFixture readCctFixture(const std::string& path) {
  CctFixture fixture;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    if (line.rfind("* args ", 0) == 0) {
      fixture.arguments = line.substr(7);
    } else if (line.rfind("* columns ", 0) == 0) {
      std::istringstream in(line.substr(10));
      for (std::string kind; in >> kind;) fixture.columns.push_back(kind);
    } else if (!line.empty() && line[0] != '*') {
      size_t bar = line.find('|');
      fixture.inputs.push_back(line.substr(0, bar));
      std::istringstream in(line.substr(bar + 1));
      std::vector<double> values;
      for (double value; in >> value;) values.push_back(value);
      fixture.expected.push_back(values);
    }
  }
  return fixture;
}

// Runs the fixture's request in file mode in `program`, with the standard
// (1) or grid (2) transformation, and checks the values of the output lines:
// the reference rounded to the printed decimals (half a unit of the last
// digit), within 1e-9 degree and 1 mm. A name first on the input lines is
// expected first on the output lines.
inline void expectOutputAgrees(const ProgramDir& program, const CctFixture& fixture,
                               int transfoType = 1) {
  std::string lines;
  for (const std::string& line : fixture.inputs) lines += line + "\n";
  program.working().write("in.txt", lines);
  std::vector<std::string> arguments = {"-mode", "1", "-type", std::to_string(transfoType)};
  for (std::string word : wordsOf(fixture.arguments)) {
    if (word == "{in}") word = "in.txt";
    if (word == "{out}") word = "out.txt";
    arguments.push_back(word);
  }
  RunResult run = runLorvi(program, arguments);
  ASSERT_EQ(run.out, "");
  // Requests from altitudes to heights (or back) without a vertical system
  // flag every point: its third value is the one given, not converted. Those
  // lines stand before each value line; the values are compared without them.
  const std::string notConverted =
      "* ATTENTION!!! ligne suivante : Aucune grille de g\xE9o\xEF""de ne couvre le point";
  std::vector<std::string> written;
  size_t flagged = 0;
  for (const std::string& line : linesOf(program.working().read("out.txt"))) {
    if (line.compare(0, notConverted.size(), notConverted) == 0) {
      ++flagged;
    } else {
      written.push_back(line);
    }
  }
  ASSERT_EQ(written.size(), fixture.expected.size());
  ASSERT_TRUE(flagged == 0 || flagged == written.size()) << flagged;
  for (size_t n = 0; n < written.size(); ++n) {
    std::vector<std::string> words = wordsOf(written[n]);
    std::vector<std::string> inputWords = wordsOf(fixture.inputs[n]);
    if (inputWords.size() > 3) {
      ASSERT_EQ(words.front(), inputWords.front());
      words.erase(words.begin());
    }
    ASSERT_GE(words.size(), 3u) << written[n];
    for (size_t k = 0; k < 3; ++k) {
      const bool angle = fixture.columns[k] == "deg";
      const double halfDigit = angle ? 0.5e-8 : 0.5e-3;
      const double tolerance = angle ? 1e-9 : 1e-3;
      ASSERT_NEAR(std::stod(words[k]), fixture.expected[n][k], halfDigit + tolerance)
          << "line " << n << ": " << written[n];
    }
  }
}

}  // namespace lorvi::test
