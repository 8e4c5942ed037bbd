// The demonstration grids shipped in grilles/ of the program directory: each
// opens through its binary cache with the program's grid code, covers the
// area of use of its vertical system, and gives the values that PROJ gives
// (references written by tools/make_demo_grids.py into tests/fixtures/data/).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

#include "catalog/data_file.h"
#include "grid/grid.h"
#include "tests/support/program_dir.h"

namespace lorvi {
namespace {

namespace fs = std::filesystem;

constexpr double kMillimetre = 1e-3;
const fs::path kProgramDir = LORVI_PROGRAM_DIR;
const fs::path kFixtures = fs::path(LORVI_FIXTURE_DIR) / "data";
const std::string kShiftGrid = "grilles/sainte_anne_rgaf09_demo.mnt";

Catalog shippedCatalog() {
  Catalog catalog;
  std::ifstream file(kProgramDir / "DataANT.txt", std::ios::binary);
  EXPECT_FALSE(readGeodeticData(file, catalog).has_value());
  return catalog;
}

// The rows of a reference file, its "#" comment lines left out.
std::vector<std::istringstream> referenceRows(const std::string& name) {
  std::ifstream file(kFixtures / name);
  EXPECT_TRUE(file.is_open()) << name;
  std::vector<std::istringstream> rows;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line[0] != '#') rows.emplace_back(line);
  }
  return rows;
}

// Shipped grids copied, text files only, into a directory of their own,
// where opening them writes their binary caches as the program does.
class ShippedGrids : public testing::Test {
 protected:
  template <class Grid>
  std::unique_ptr<Grid> open(const std::string& relative, int mode = grid::kOpenForValues) {
    const fs::path xml = fs::path(relative).replace_extension(".xml");
    for (const fs::path& file : {fs::path(relative), xml}) {
      fs::create_directories((dir_.path() / file).parent_path());
      fs::copy_file(kProgramDir / file, dir_.path() / file,
                    fs::copy_options::overwrite_existing);
    }
    auto opened = std::make_unique<Grid>();
    opened->NAME = (dir_.path() / relative).string();
    testing::internal::CaptureStdout();  // the cache creation line
    const std::string message = opened->open(mode, true);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(message, "") << relative;
    return opened;
  }

  // Values and precision code at a longitude and latitude in degrees.
  static std::vector<double> valuesAt(CGrille& grid, double longitude, double latitude,
                                      int* code = nullptr) {
    std::vector<double> values(static_cast<size_t>(grid.VALUES_NUMBER));
    const double point[3] = {longitude, latitude, 0.0};
    int nodeCode = 0;
    EXPECT_EQ(grid.interpolate(grid::kDegrees, point, values.data(), nodeCode), grid::kInside);
    if (code != nullptr) *code = nodeCode;
    return values;
  }

  // The extent holds the area with at least one node to spare on each side.
  static void expectMarginAround(const CGrille& grid, double south, double north, double west,
                                 double east) {
    constexpr double kTolerance = 1e-9;
    EXPECT_LE(grid.X_MIN, west - grid.X_INC + kTolerance);
    EXPECT_GE(grid.X_MAX, east + grid.X_INC - kTolerance);
    EXPECT_LE(grid.Y_MIN, south - grid.Y_INC + kTolerance);
    EXPECT_GE(grid.Y_MAX, north + grid.Y_INC - kTolerance);
  }

  test::TempDir dir_;
};

struct GeoidGridRow {
  const char* file;
  int kind;                         // the format of the shipped file
  double south, north, west, east;  // area of use of the vertical system (EPSG)
  const char* vertical;             // its name
};

const GeoidGridRow kGeoidGrids[] = {
    {"grilles/geoide_demo_grande_terre_basse_terre.mnt", grid::kTvdText, 15.88, 16.55, -61.85,
     -61.15, "KRL 1988 Grande-Terre Basse-Terre"},  // EPSG 5757
    {"grilles/geoide_demo_marie_galante.mnt", grid::kTvdText, 15.80, 16.05, -61.39, -61.13,
     "KRL 1988 Marie-Galante"},  // EPSG 5617
    {"grilles/geoide_demo_la_desirade.mnt", grid::kTvdText, 16.26, 16.38, -61.13, -60.97,
     "KRL 2008 La D\xE9sirade"},  // EPSG 9130
    {"grilles/geoide_demo_les_saintes.mnt", grid::kTvdText, 15.80, 15.94, -61.68, -61.52,
     "KRL 1988 Les Saintes"},  // EPSG 5616
    {"grilles/geoide_demo_saint_barthelemy.asc", grid::kEsri, 17.82, 17.98, -62.92, -62.73,
     "KRL 1988 Saint-Barth\xE9lemy"},  // EPSG 5619
    {"grilles/geoide_demo_saint_martin.asc", grid::kEsri, 18.01, 18.17, -63.21, -62.96,
     "KRL 1988 Saint-Martin"},  // EPSG 5620
    {"grilles/geoide_demo_martinique.gra", grid::kGravsoft, 14.35, 14.93, -61.29, -60.76,
     "KRL 1987 Martinique"},  // EPSG 5756
    {"grilles/geoide_demo_guyane.egm", grid::kEgm, 2.11, 5.81, -54.61, -51.61,
     "NGG 1977 Guyane"},  // EPSG 5755
};

TEST_F(ShippedGrids, GeoidGridsOpenThroughTheirCacheAndCoverTheirVerticalSystem) {
  for (const GeoidGridRow& row : kGeoidGrids) {
    SCOPED_TRACE(row.file);
    EXPECT_EQ(open<CGrille1D>(row.file, grid::kOpenHeaderOnly)->GRID_TYPE, row.kind);

    const std::unique_ptr<CGrille1D> geoid = open<CGrille1D>(row.file);
    EXPECT_TRUE(geoid->dataReady);
    EXPECT_EQ(geoid->GRID_TYPE, grid::kTvdBinary);
    EXPECT_EQ(fs::path(geoid->NAME).extension(), ".bin");
    EXPECT_EQ(geoid->VALUES_NUMBER, 1);
    EXPECT_EQ(geoid->VALUES_TYPE, grid::kReal8);  // no precision lost, ESRI included
    EXPECT_EQ(geoid->VALUES_UNIT, grid::kMeters);
    EXPECT_EQ(geoid->INTERPOLATION_TYPE, grid::kBilinear);
    EXPECT_EQ(geoid->X_INC, 0.25);  // the nodes of EGM96, not resampled
    EXPECT_EQ(geoid->Y_INC, 0.25);
    expectMarginAround(*geoid, row.south, row.north, row.west, row.east);
    // Said plainly to whoever reads the header: a demonstration, not the reference.
    EXPECT_NE(geoid->DESC.find("Surface de d\xE9monstration d\xE9""coup\xE9""e dans le mod\xE8le "
                               "global de g\xE9o\xEF""de EGM96, et non la surface de r\xE9"
                               "f\xE9rence officielle du syst\xE8me altim\xE9trique " +
                               std::string(row.vertical) + " :"),
              std::string::npos)
        << geoid->DESC;
  }
}

TEST_F(ShippedGrids, UndulationsAgreeWithProjWithinAMillimetre) {
  std::map<std::string, std::unique_ptr<CGrille1D>> grids;
  int points = 0;
  for (std::istringstream& row : referenceRows("geoid_reference.txt")) {
    std::string file;
    double longitude = 0.0, latitude = 0.0, undulation = 0.0;
    ASSERT_TRUE(row >> file >> longitude >> latitude >> undulation);
    if (grids.count(file) == 0) grids[file] = open<CGrille1D>(file);
    EXPECT_NEAR(valuesAt(*grids[file], longitude, latitude)[0], undulation, kMillimetre)
        << file << " " << longitude << " " << latitude;
    ++points;
  }
  EXPECT_EQ(grids.size(), std::size(kGeoidGrids));
  EXPECT_GT(points, 40);
}

// The usage text's second example: the undulation that turns the height
// -27.310 into an altitude at this point of Guadeloupe.
TEST_F(ShippedGrids, UndulationOfTheUsageExample) {
  const std::unique_ptr<CGrille1D> geoid =
      open<CGrille1D>("grilles/geoide_demo_grande_terre_basse_terre.mnt");
  // cct -d 6 +proj=vgridshift +grids=egm96_15.gtx +multiplier=1
  EXPECT_NEAR(valuesAt(*geoid, -61.18920447, 16.24962344)[0], -42.560382, kMillimetre);
}

// At points of Guadeloupe placed where the similarity 425 -> 915 takes
// them, the grid holds the displacement that the similarity gives, and the
// precision class of the data file's seven-parameter line.
TEST_F(ShippedGrids, ShiftGridReproducesTheSevenParameterSimilarity) {
  const Catalog catalog = shippedCatalog();
  const CZone* sainteAnne = nullptr;
  for (const CZone& zone : catalog.systemZones) {
    if (zone.code == 425) sainteAnne = &zone;
  }
  ASSERT_NE(sainteAnne, nullptr);
  int precisionClass = -1;
  for (const CTsg& t : catalog.transformations) {
    if (t.kind == TransformationKind::kSevenParameters && t.fromCode == 425 && t.toCode == 915) {
      precisionClass = t.precisionCode;
    }
  }

  const std::unique_ptr<CGrille3D> shift = open<CGrille3D>(kShiftGrid);
  EXPECT_EQ(shift->VALUES_NUMBER, 3);
  EXPECT_EQ(shift->CODE_PREC, 1);
  EXPECT_EQ(shift->INTERPOLATION_TYPE, grid::kBilinear);
  expectMarginAround(*shift, sainteAnne->lowerCorner.latitude, sainteAnne->upperCorner.latitude,
                     sainteAnne->lowerCorner.longitude, sainteAnne->upperCorner.longitude);
  int points = 0;
  for (std::istringstream& row : referenceRows("shift_reference.txt")) {
    std::string label;
    double longitude = 0.0, latitude = 0.0, d[3] = {};
    ASSERT_TRUE(row >> label >> longitude >> latitude >> d[0] >> d[1] >> d[2]);
    SCOPED_TRACE(testing::Message() << label << " " << longitude << " " << latitude);
    int code = -1;
    const std::vector<double> values = valuesAt(*shift, longitude, latitude, &code);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(values[k], d[k], kMillimetre) << k;
    EXPECT_EQ(code, precisionClass);
    ++points;
  }
  EXPECT_GT(points, 300);
}

// The three-parameter line that places points in the shift grid is the
// similarity's displacement at the centre of Guadeloupe.
TEST(ShippedShiftGrid, PlacementLineIsTheSimilarityAtTheCentre) {
  const Catalog catalog = shippedCatalog();
  const CTsg* placement = nullptr;
  for (const CTsg& t : catalog.transformations) {
    if (t.kind == TransformationKind::kThreeParameters && t.fromCode == 425 && t.toCode == 915) {
      placement = &t;
    }
  }
  ASSERT_NE(placement, nullptr);
  std::vector<std::istringstream> rows = referenceRows("shift_reference.txt");
  ASSERT_FALSE(rows.empty());
  std::string label;
  double longitude = 0.0, latitude = 0.0, d[3] = {};
  ASSERT_TRUE(rows[0] >> label >> longitude >> latitude >> d[0] >> d[1] >> d[2]);
  ASSERT_EQ(label, "centre");
  EXPECT_NEAR(placement->tx, d[0], kMillimetre);
  EXPECT_NEAR(placement->ty, d[1], kMillimetre);
  EXPECT_NEAR(placement->tz, d[2], kMillimetre);
}

// Every grid that the data file lists ships with its XML header, and no
// binary cache ships: the program makes them.
TEST(ShippedGridFiles, EveryListedGridShipsWithItsHeaderAndNoCache) {
  const Catalog catalog = shippedCatalog();
  std::set<fs::path> listed;
  for (const GeoidGridEntry& entry : catalog.geoidGridEntries) listed.insert(entry.fileName);
  for (const ShiftGridEntry& entry : catalog.shiftGridEntries) listed.insert(entry.fileName);
  std::set<fs::path> expected;
  for (const fs::path& grid : listed) {
    expected.insert(grid);
    expected.insert(fs::path(grid).replace_extension(".xml"));
  }
  const fs::path source = fs::path(LORVI_SOURCE_DIR) / "data";
  std::set<fs::path> shipped;
  for (const auto& entry : fs::directory_iterator(source / "grilles")) {
    shipped.insert(fs::relative(entry.path(), source));
  }
  EXPECT_EQ(shipped, expected);
}

// A first run in a fresh program directory converts each text grid into its
// binary cache, geoid grids first, in the order of the data file; a second
// run finds the caches and prints none of this.
TEST(ShippedGridFiles, FirstRunMakesEachCacheOnce) {
  test::ProgramDir program(test::ProgramDir::Caches::kCold);
  const std::vector<std::string> request = {
      "-init", "LorviANT.ini", "-mode", "0", "-type", "1", "-sys1", "643", "-sys2", "643",
      "-typcoor1", "2", "2", "1", "-typcoor2", "3", "920", "-lon", "-61.18920447", "-lat",
      "16.24962344", "-he", "-27.310", "-alt", "1", "6"};
  // Standard error is no terminal here: the creation lines come without the
  // progress bars of the two large grids.
  const std::string creation =
      "Creation du fichier binaire  grilles/geoide_demo_grande_terre_basse_terre.bin ...\n\n"
      "Creation du fichier binaire  grilles/geoide_demo_marie_galante.bin ...\n\n"
      "Creation du fichier binaire  grilles/geoide_demo_la_desirade.bin ...\n\n"
      "Creation du fichier binaire  grilles/geoide_demo_les_saintes.bin ...\n\n"
      "Creation du fichier binaire  grilles/geoide_demo_saint_barthelemy.bin ...\n\n"
      "Creation du fichier binaire  grilles/geoide_demo_saint_martin.bin ...\n\n"
      "Creation du fichier binaire  grilles/geoide_demo_martinique.bin ...\n\n"
      "Creation du fichier binaire  grilles/geoide_demo_guyane.bin ...\n\n"
      "Creation du fichier binaire  grilles/sainte_anne_rgaf09_demo.bin ...\n\n";

  const test::RunResult first = program.run(request);
  EXPECT_EQ(first.status, 0);
  // Standard error carries the creation, standard output the result alone.
  EXPECT_EQ(first.err, creation);
  EXPECT_EQ(first.out, "693524.850 1797403.586 -27.310 15.250\n");
  for (const char* cache : {"geoide_demo_grande_terre_basse_terre", "geoide_demo_marie_galante",
                            "geoide_demo_la_desirade", "geoide_demo_les_saintes",
                            "geoide_demo_saint_barthelemy", "geoide_demo_saint_martin",
                            "geoide_demo_martinique", "geoide_demo_guyane",
                            "sainte_anne_rgaf09_demo"}) {
    EXPECT_TRUE(program.program().exists("grilles/" + std::string(cache) + ".bin")) << cache;
  }

  const test::RunResult second = program.run(request);
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.err, "");
  EXPECT_EQ(second.out, first.out);
}

}  // namespace
}  // namespace lorvi
