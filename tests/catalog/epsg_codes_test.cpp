// The EPSG file beside the data file: its line reader, and the shipped
// EpsgANT.txt against PROJ's copy of the EPSG database (projinfo).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "catalog/data_file.h"

namespace lorvi {
namespace {

// All three tests start from the full shipped data, because an EPSG line counts only when its
// system and projection are already in the catalog. The read is checked with EXPECT, since gtest's
// ASSERT macros cannot be used in a function that returns a value.
Catalog shippedCatalog() {
  Catalog catalog;
  std::ifstream file(std::string(LORVI_PROGRAM_DIR) + "/DataANT.txt", std::ios::binary);
  EXPECT_FALSE(readGeodeticData(file, catalog).has_value());
  return catalog;
}

TEST(EpsgFile, LinesNameKnownSystemsAndProjections) {
  struct Case {
    std::string line;
    bool valid;
    // With `valid` true, epsg 0 marks a line that is accepted but adds nothing: blank, a comment,
    // or naming a system or projection that is not in the catalog.
    int epsg, system, projection;  // of the code read from a valid line
    std::string name;
  } const cases[] = {
      {"EPSG 4622 425 0 Guadeloupe 1948", true, 4622, 425, 0, "Guadeloupe 1948"},
      {"EPSG 2973 424 220 Martinique 1938 / UTM zone 20N", true, 2973, 424, 220,
       "Martinique 1938 / UTM zone 20N"},
      {"EPSG\t5490  915\t920   RGAF09 / UTM zone 20N", true, 5490, 915, 920,
       "RGAF09 / UTM zone 20N"},
      {"", true, 0, 0, 0, ""},
      {"* commentaire", true, 0, 0, 0, ""},
      // A system or projection the data file lacks: passed over.
      {"EPSG 4622 999 0 Nulle part", true, 0, 0, 0, ""},
      {"EPSG 4622 425 777 Nulle part", true, 0, 0, 0, ""},
      {"EPSG 4622 0 0 Aucun", false, 0, 0, 0, ""},
      {"EPSG 4622 425 -1 Negative", false, 0, 0, 0, ""},
      {"EPSG 4622 425 0", false, 0, 0, 0, ""},               // no name
      {"EPSG 0 425 0 Zero", false, 0, 0, 0, ""},
      {"EPSG -4622 425 0 Negatif", false, 0, 0, 0, ""},
      {"EPSG x 425 0 Pas un nombre", false, 0, 0, 0, ""},
      {"EPSG 99999999999 425 0 Trop grand", false, 0, 0, 0, ""},
      {"EPSGX 4622 425 0 Autre mot", false, 0, 0, 0, ""},
      {"REG 4622 425 0 Autre ligne", false, 0, 0, 0, ""},
      {" EPSG 4622 425 0 Blanc devant", true, 4622, 425, 0, "Blanc devant"},
  };
  for (const Case& c : cases) {
    // A fresh catalog for each case keeps the count at 0 or 1, so that front() can only be the
    // code of this line.
    Catalog catalog = shippedCatalog();
    EXPECT_EQ(readEpsgLine(c.line, catalog), c.valid) << c.line;
    const bool added = c.valid && c.epsg != 0;
    ASSERT_EQ(catalog.epsgCodes.size(), added ? 1u : 0u) << c.line;
    if (!added) continue;
    const EpsgCode& code = catalog.epsgCodes.front();
    EXPECT_EQ(std::make_tuple(code.epsg, code.system, code.projection, code.name),
              std::make_tuple(c.epsg, c.system, c.projection, c.name))
        << c.line;
  }
}

TEST(EpsgFile, ReadingStopsAtTheFirstInvalidLine) {
  Catalog catalog = shippedCatalog();
  // Blank and comment lines count in the numbering: the bad line is the fourth, after the empty
  // third one. The last line is well formed, so a list of one code shows that reading stopped
  // before it. Both kinds of line ending are mixed on purpose of the check below.
  std::istringstream in(
      "* codes\r\nEPSG 4622 425 0 Guadeloupe 1948\r\n\r\nEPSG 1 2 x\nEPSG 4625 424 0 M\n");
  const auto error = readCatalogLines(in, [&](const std::string& line) {
    return readEpsgLine(line, catalog);
  });
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->lineNumber, 4);
  EXPECT_EQ(error->line, "EPSG 1 2 x");
  ASSERT_EQ(catalog.epsgCodes.size(), 1u);
  EXPECT_EQ(catalog.epsgCodes.front().name, "Guadeloupe 1948");  // without its carriage return
}

// Runs projinfo and returns at most the first 511 characters of its first line, or an empty string
// when the pipe cannot be opened or nothing is printed. The pointer's deleter is pclose, as a
// stream from popen must not be closed with fclose.
std::string projinfoFirstLine(int code) {
  const std::string command = "projinfo EPSG:" + std::to_string(code) + " -o WKT2_2019 -q";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return "";
  char buffer[512] = {};
  return std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr ? buffer : "";
}

// EPSG's codes of the systems of the reference sheet and of their UTM
// systems; projinfo names each as the file does.
TEST(EpsgFile, ShippedCodesAreThoseOfTheEpsgDatabase) {
  ASSERT_EQ(std::system("command -v projinfo >/dev/null 2>&1"), 0)
      << "projinfo (proj-bin) is missing: tools/setup.sh installs it";
  Catalog catalog = shippedCatalog();
  std::ifstream file(std::string(LORVI_PROGRAM_DIR) + "/EpsgANT.txt", std::ios::binary);
  const auto error = readCatalogLines(file, [&](const std::string& line) {
    return readEpsgLine(line, catalog);
  });
  ASSERT_FALSE(error.has_value()) << error->line;
  std::vector<std::tuple<int, int, int>> read;
  for (const EpsgCode& code : catalog.epsgCodes) {
    read.emplace_back(code.epsg, code.system, code.projection);
    // The bracket and both quotes are part of the search, so the whole name must match:
    // "Guadeloupe 1948" is not found in "Guadeloupe 1948 / UTM zone 20N".
    EXPECT_NE(projinfoFirstLine(code.epsg).find("[\"" + code.name + "\""), std::string::npos)
        << code.epsg << " " << code.name;
  }
  const std::vector<std::tuple<int, int, int>> expected = {
      {4623, 407, 0},   {2971, 407, 222}, {3312, 407, 221}, {4625, 424, 0},
      {2973, 424, 220}, {4622, 425, 0},   {2970, 425, 220}, {4621, 426, 0},
      {2969, 426, 220}, {4624, 486, 0},   {2972, 486, 922}, {3313, 486, 921},
      {4558, 643, 0},   {4559, 643, 920}, {4558, 644, 0},   {4559, 644, 920},
      {4558, 645, 0},   {4559, 645, 920}, {5489, 915, 0},   {5490, 915, 920}};
  // Vectors compare in order and with repeats: 4558 and 4559 each come three times, once for each
  // of systems 643, 644 and 645.
  EXPECT_EQ(read, expected);
}

}  // namespace
}  // namespace lorvi
