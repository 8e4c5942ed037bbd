// The reference conversions made by tools/make_engine_cct_fixtures.py with
// PROJ's cct: Lorvi arguments, input lines and the values expected on the
// output lines.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

}  // namespace lorvi::test
