// NTv2 datum-shift grids, binary and text: header fields, the node values
// that GDAL reads from proj-data's files, PROJ's interpolated shifts, and
// the failures of both readers.
#include <cmath>
#include <fstream>

#include "grid/grid.h"
#include "tests/grid/grid_test_support.h"

namespace lorvi {
namespace {

using namespace grid;
using test::nodeValues;
using test::openWritten;
using test::TempDir;

const char* const kNtv2Folder = "ntv2";

// A grid of proj-data, copied beside an XML header that sets the method.
void openProjGrid(const TempDir& dir, const std::string& name, CGrille& grid) {
  std::filesystem::copy_file(std::filesystem::path("/usr/share/proj") / name, dir.path() / name);
  const std::string stem = name.substr(0, name.rfind('.'));
  dir.write(stem + ".xml", "<GRID_HEADER>" + std::string(test::kBilinearXml) + "</GRID_HEADER>");
  test::openGrid(grid, dir.path() / name);
}

// Node values of gdallocationinfo: GDAL's pixel 0 is the west column and its
// line 0 the north row.
void expectGdalNodes(const CGrille& grid, const std::string& fixture) {
  std::ifstream file(test::gridFixture(kNtv2Folder, fixture));
  int pixel = 0, line = 0, count = 0;
  double gdal[4];
  while (file >> pixel >> line >> gdal[0] >> gdal[1] >> gdal[2] >> gdal[3]) {
    const std::vector<double> values = nodeValues(grid, pixel, grid.N_LINES - 1 - line);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(values[k], gdal[k], 1e-12 + 1e-7 * std::fabs(gdal[k]))
          << fixture << " node " << pixel << "," << line << " value " << k;
    }
    ++count;
  }
  EXPECT_EQ(count, 24) << fixture;
}

TEST(Ntv2Binary, Beta2007HeaderAndTheNodesGdalReads) {
  TempDir dir;
  CGrille3D grid;
  openProjGrid(dir, "BETA2007.gsb", grid);
  EXPECT_EQ(grid.GRID_TYPE, kNtv2Binary);
  EXPECT_EQ(grid.SYSTEM_F, "DHDN90  ");
  EXPECT_EQ(grid.SYSTEM_T, "ETRS89  ");
  EXPECT_EQ(grid.DESC, "DHDN90  ");
  EXPECT_EQ(grid.MAJOR_F, 6377397.155);
  EXPECT_DOUBLE_EQ(grid.SQ_EXC_F, 1 - std::pow(6356078.963 / 6377397.155, 2));
  EXPECT_EQ(grid.MAJOR_T, 6378137);
  EXPECT_EQ(grid.N_COLUMNS, 62);
  EXPECT_EQ(grid.N_LINES, 84);
  EXPECT_EQ(grid.N_NODES, 62 * 84);
  EXPECT_EQ(grid.dataOffset, 352);
  EXPECT_EQ(grid.LAYOUT, kSE2W2N);
  EXPECT_EQ(grid.VALUES_NUMBER, 4);
  EXPECT_EQ(grid.VALUES_TYPE, kReal4);
  EXPECT_EQ(grid.NODE_COORD_UNIT, kSeconds);
  EXPECT_EQ(grid.VALUES_UNIT, kSeconds);
  // West-positive in the file, east-positive once validated.
  EXPECT_EQ(grid.EAST_TO_WEST, 1);
  EXPECT_DOUBLE_EQ(grid.X_MIN, 5.5 * 3600);
  EXPECT_DOUBLE_EQ(grid.X_MAX, (5.5 + 61.0 / 6) * 3600);
  EXPECT_DOUBLE_EQ(grid.Y_MIN, 47 * 3600);
  EXPECT_DOUBLE_EQ(grid.Y_MAX, 55.3 * 3600);
  EXPECT_TRUE(grid.fileBacked);
  expectGdalNodes(grid, "beta2007_nodes.txt");
  grid.extentToZone();
  EXPECT_DOUBLE_EQ(grid.zone.lowerCorner.longitude, 5.5);
  EXPECT_DOUBLE_EQ(grid.zone.upperCorner.latitude, 55.3);
}

TEST(Ntv2Binary, Nzgd2kNodesAndAccuracies) {
  TempDir dir;
  CGrille3D grid;
  openProjGrid(dir, "nzgd2kgrid0005.gsb", grid);
  EXPECT_EQ(grid.N_COLUMNS, 141);
  EXPECT_EQ(grid.N_LINES, 141);
  EXPECT_EQ(grid.DESC, "NZNAT   ");
  EXPECT_DOUBLE_EQ(grid.X_MIN, 166 * 3600);
  EXPECT_DOUBLE_EQ(grid.X_MAX, 180 * 3600);
  expectGdalNodes(grid, "nzgd2k_nodes.txt");
}

TEST(Ntv2Binary, BilinearShiftsAgreeWithProj) {
  TempDir dir;
  CGrille3D grid;
  openProjGrid(dir, "BETA2007.gsb", grid);
  std::ifstream file(test::gridFixture(kNtv2Folder, "beta2007_cct.txt"));
  double longitude = 0, latitude = 0, latitudeShift = 0, longitudeShift = 0, worst = 0;
  int count = 0;
  while (file >> longitude >> latitude >> latitudeShift >> longitudeShift) {
    const test::Answer answer = test::interpolateAt(grid, longitude, latitude);
    ASSERT_EQ(answer.result, kInside);
    worst = std::max({worst, std::fabs(answer.values[0] - latitudeShift),
                      std::fabs(answer.values[1] - longitudeShift)});
    ++count;
  }
  EXPECT_EQ(count, 200);
  std::printf("BETA2007: max |Lorvi - PROJ| %.1e seconds\n", worst);
  EXPECT_LT(worst, 1e-6);
}

std::string cropBytes() { return test::readFile(test::gridFixture(kNtv2Folder, "beta2007_crop.gsb")); }

// The crop with `bytes` written at `offset`.
std::string patched(size_t offset, const std::string& bytes) {
  std::string crop = cropBytes();
  crop.replace(offset, bytes.size(), bytes);
  return crop;
}

TEST(Ntv2Binary, InconsistentHeadersGiveTheirMessage) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  };
  const Case cases[] = {
      {"first key", patched(0, "NUM_FILE"), "Grille non NTV2"},
      {"ten sub-grid records", patched(16 + 8, std::string("\x0a\0\0\0", 4)),
       "Incohérence dans l'en-tête"},
      {"unit", patched(48 + 8, "MINUTES "), "GS_TYPE imprévu"},
      {"unknown key", patched(64, "VERSIONX"), "FirstDataElement imprévu : VERSIONX"},
      // Keys are compared without their padding of blanks, and only blanks.
      {"key padded with a zero byte", patched(64, std::string("VERSION\0", 8)),
       std::string("FirstDataElement imprévu : VERSION") + '\0'},
      {"sub-grid key", patched(192, "PARENTS "), "FirstDataElement imprévu : PARENTS "},
      {"node count", patched(336 + 8, std::string("\x2f\0\0\0", 4)),
       "Incohérence dans le nombre d'enregistrements"},
      {"header cut short", cropBytes().substr(0, 200), "Fin de fichier prématurée dans l'en-tête"},
      {"nodes cut short", cropBytes().substr(0, 352 + 16 * 47),
       " :\nLe fichier est trop court pour les 48 noeuds de son en-tête"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CGrille3D grid;
    const auto opening = openWritten(dir, grid, "abime.gsb", c.bytes);
    EXPECT_EQ(opening.message, c.message[0] == ' ' ? grid.NAME + c.message : c.message) << c.what;
    EXPECT_EQ(grid.binaryFile, nullptr) << c.what;
  }
}

// The text transcription of the crop, from tools/make_grid_fixtures.py.
std::string cropText() {
  return test::readFile(test::gridFixture(kNtv2Folder, "beta2007_crop_text.gsa"));
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

TEST(Ntv2Text, GivesTheNodesOfTheBinaryGridThroughItsCache) {
  TempDir dir;
  test::copyGridFixtures(dir, kNtv2Folder,
                         {"beta2007_crop.gsb", "beta2007_crop.xml", "beta2007_crop_text.gsa",
                          "beta2007_crop_text.xml"});
  CGrille3D binary, text, header;
  test::openGrid(binary, dir.path() / "beta2007_crop.gsb");
  test::openGrid(header, dir.path() / "beta2007_crop_text.gsa", kOpenHeaderOnly);
  EXPECT_EQ(header.SYSTEM_F, "DHDN90");
  EXPECT_EQ(header.DESC, "DHDN90");
  EXPECT_EQ(header.MAJOR_F, 6377397.155);
  EXPECT_EQ(header.N_NODES, 48);
  EXPECT_EQ(header.EAST_TO_WEST, 1);
  EXPECT_FALSE(header.fileBacked);
  test::openGrid(text, dir.path() / "beta2007_crop_text.gsa");
  EXPECT_EQ(text.NAME, (dir.path() / "beta2007_crop_text.bin").string());
  // The cache keeps the normalised bounds, in seconds as the XML header says
  // (the text form has six decimals; GDAL's binary file a few ulps more).
  EXPECT_EQ(text.NODE_COORD_UNIT, kSeconds);
  EXPECT_EQ(text.EAST_TO_WEST, 0);
  for (double GridHeader::*bound : {&GridHeader::X_MIN, &GridHeader::X_MAX, &GridHeader::Y_MIN,
                                    &GridHeader::Y_MAX, &GridHeader::X_INC, &GridHeader::Y_INC}) {
    EXPECT_NEAR(text.*bound, binary.*bound, 1e-6);
  }
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 6; ++j) EXPECT_EQ(nodeValues(text, i, j), nodeValues(binary, i, j));
  }
  const test::Answer fromText = test::interpolateAt(text, 8.9, 51.9);
  const test::Answer fromBinary = test::interpolateAt(binary, 8.9, 51.9);
  EXPECT_EQ(fromText.result, kInside);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(fromText.values[k], fromBinary.values[k], 1e-12);
}

TEST(Ntv2Text, HeaderLinesAreCheckedOrPassedOver) {
  struct Case {
    const char* what;
    std::string text;
    std::string message;  // "@n": the header problem at position n; "": opened
  };
  const Case cases[] = {
      {"blank after a value", replaced(cropText(), "NUM_SREC 11\n", "NUM_SREC 11 \n"), "@12"},
      {"unknown overview key",
       replaced(replaced(cropText(), "NUM_OREC 11\n", "NUM_OREC 12\n"), "NUM_FILE 1\n",
                "NUM_FILE 1\nCOMMENT  essai\n"),
       ""},
      {"first key", replaced(cropText(), "NUM_OREC", "NUM_FILE"), "Grille non NTV2"},
      {"unit", replaced(cropText(), "GS_TYPE  SECONDS", "GS_TYPE  MINUTES"), "GS_TYPE imprévu"},
      {"node count", replaced(cropText(), "GS_COUNT 48", "GS_COUNT 49"),
       "Incohérence dans le nombre d'enregistrements"},
      {"exponent", replaced(cropText(), "LAT_INC  360.000000", "LAT_INC  3.6e2"),
       "Réel attendu dans l'en-tête peu avant la position 16"},
      {"header cut short", cropText().substr(0, 100), "Fin de fichier prématurée dans l'en-tête"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CGrille3D grid;
    const auto opening = openWritten(dir, grid, "texte.gsa", c.text,
                                     std::string(test::kBilinearXml) +
                                         "<NODE_COORD_UNIT>SECONDS</NODE_COORD_UNIT>"
                                         "<INC_UNIT>SECONDS</INC_UNIT>");
    const std::string expected =
        c.message[0] == '@' ? test::headerProblem(grid, std::stoi(c.message.substr(1))) : c.message;
    EXPECT_EQ(opening.message, expected) << c.what;
  }
}

}  // namespace
}  // namespace lorvi
