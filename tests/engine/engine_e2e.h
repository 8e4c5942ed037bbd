// Helpers of the end-to-end tests of the engine: the built program run in a
// temporary program directory with the shipped data, and readers of what it
// prints and writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_dir.h"

namespace lorvi::test {

// A file-mode request of the shell tests, to which the file options are
// added: geographic RGAF09 with heights in, UTM 20 with altitudes out.
inline const std::string kRequest =
    "-init LorviANT.ini -mode 1 -type 1 -sys1 915 -sys2 915 -alt 1 6 -typcoor2 3 920 "
    "-typcoor1 2 2 1";

// What an output file held before a run; a failed run must leave it so.
inline const std::string kPreviousOutput =
    "* sortie d'une autre journee\n     B1   636336.741   1769076.681\n";

// `count` points of Guadeloupe, each with a name of its own.
inline std::string pointFile(int count) {
  std::string text = "* points\n";
  for (int k = 0; k < count; ++k) {
    char line[96];
    std::snprintf(line, sizeof line, "P%d %.8f %.8f %.3f\n", k, -61.70 + 0.0003 * (k % 997),
                  16.00 + 0.0002 * (k % 1009), -30.0 + 0.01 * (k % 5000));
    text += line;
  }
  return text;
}

// The names in `directory` that a run could have left behind: hidden files.
inline std::vector<std::string> hiddenFiles(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (name[0] == '.') names.push_back(name);
  }
  return names;
}

// One run of a table of end-to-end cases: the arguments added to the table's
// request, and what the run must print and end with.
struct RunCase {
  const char* what;
  std::vector<std::string> arguments;
  std::string out;
  std::string err;
  int status;
};

// The program run with the shipped initialisation file before `arguments`.
inline RunResult runLorvi(const ProgramDir& program, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {"-init", "LorviANT.ini"});
  return program.run(arguments);
}

// Runs `command` through the shell in the working directory, with "$0"
// standing for the program.
inline RunResult shell(const ProgramDir& program, const std::string& command) {
  return runProcess("/bin/sh", {"-c", command, program.executable().string()}, program.work(),
                    "sh");
}

// Splits `text` on white space.
inline std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Replaces every date of a report ("Lundi 3/2/2025 -- 9:05:03") by "<date>".
inline std::string withoutDates(const std::string& text) {
  static const std::regex date(
      "(Dimanche|Lundi|Mardi|Mercredi|Jeudi|Vendredi|Samedi) "
      "[0-9]{1,2}/[0-9]{1,2}/[0-9]{4} -- [0-9]{1,2}:[0-9]{2}:[0-9]{2}");
  return std::regex_replace(text, date, "<date>");
}

}  // namespace lorvi::test
