// The shipped Antilles-Guyane data file against the published figures it
// was composed from (EPSG Geodetic Parameter Dataset; codes in the file's
// comments), and against the code lists of the usage text.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <utility>

#include "catalog/data_file.h"
#include "catalog/record_parameters.h"
#include "geodesy/angle_units.h"
#include "catalog/coordinate.h"
#include "geodesy/helmert.h"
#include "tests/support/program_dir.h"

namespace lorvi {
namespace {

// The copy in the program directory, not the one in the source tree; the last test checks that
// both hold the same bytes.
const std::string kDataFile = std::string(LORVI_PROGRAM_DIR) + "/DataANT.txt";

// Reads the data file once for the whole suite. The tests see the catalog only through a const
// reference, so one test cannot change what the next one finds. c() may be called only between the
// suite's set-up and tear-down, while the catalog exists.
class ShippedData : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    catalog_ = new Catalog;
    std::ifstream file(kDataFile, std::ios::binary);
    // Checked before the reader gets the stream, so that a file that does not open is reported
    // with its path and not as a fault in its contents.
    ASSERT_TRUE(file.is_open()) << kDataFile;
    std::optional<DataFileError> error = readGeodeticData(file, *catalog_);
    ASSERT_FALSE(error.has_value()) << error->lineNumber << ": " << error->line;
  }
  static void TearDownTestSuite() { delete catalog_; }
  static const Catalog& c() { return *catalog_; }

 private:
  static Catalog* catalog_;
};

Catalog* ShippedData::catalog_ = nullptr;

// Semi-major axes in metres and squared eccentricities. With Hayford's flattening f = 1/297, e2 =
// 2f - f * f = 0.0067340067 - 0.0000113367 = 0.0067226700. The tests compare these values for
// exact equality, so shortening the digits here or in the data file makes them fail.
constexpr double kHayfordA = 6378388.0;
constexpr double kHayfordE2 = 0.0067226700223333219;
constexpr double kGrs80A = 6378137.0;
constexpr double kGrs80E2 = 0.0066943800229007869;

TEST_F(ShippedData, Ellipsoids) {
  struct Row {
    double a, e2;
  };
  // In file order. The last two ellipsoids share the same axis and differ only from the eleventh
  // decimal of e2, so a comparison with a loose tolerance could not tell them apart.
  const Row rows[] = {{kHayfordA, kHayfordE2}, {kGrs80A, kGrs80E2},
                      {6378137.0, 0.0066943799901413165}};
  ASSERT_EQ(c().ellipsoids.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(c().ellipsoids[k].a, rows[k].a) << k;
    EXPECT_EQ(c().ellipsoids[k].e2, rows[k].e2) << k;
  }
}

TEST_F(ShippedData, GreenwichIsTheOnlyMeridian) {
  ASSERT_EQ(c().meridians.size(), 1u);
  EXPECT_EQ(c().meridians[0].code, CLgo::kReferenceCode);
  EXPECT_EQ(c().meridians[0].longitude, 0.0);
  EXPECT_EQ(c().meridians[0].name, "Greenwich");
}

// One row serves two tests. The test of systems and zones relies on the order of the rows, while
// the one of coordinate types and units uses only the code and the dimension.
struct SystemRow {
  int code;
  const char* name;  // as the usage text lists it
  bool hayford;      // otherwise GRS80
  int dimension;
  double south, north, west, east;  // area of use, degrees
};

const SystemRow kSystems[] = {
    {407, "Guyane : CSG1967 (KRL 1995)", true, 2, 3.43, 5.81, -54.45, -51.61},
    {424, "Martinique : Fort Desaix", true, 2, 14.35, 14.93, -61.29, -60.76},
    {425, "Guadeloupe : Sainte-Anne", true, 2, 15.80, 16.55, -61.85, -60.97},
    {426, "St-Martin St-Barth : Fort Marigot", true, 2, 17.82, 18.17, -63.21, -62.73},
    {486, "Guyane : RGFG95", false, 3, 2.11, 8.88, -54.61, -49.45},
    {643, "Guadeloupe : WGS84", false, 3, 15.80, 16.55, -61.85, -60.97},
    {644, "Martinique : WGS84", false, 3, 14.35, 14.93, -61.29, -60.76},
    {645, "St-Martin St-Barth : WGS84", false, 3, 17.82, 18.17, -63.21, -62.73},
    {915, "Antilles : RGAF09", false, 3, 14.08, 18.53, -63.66, -57.52},
};

TEST_F(ShippedData, GeodeticSystemsAndTheirZones) {
  ASSERT_EQ(c().geodeticSystems.size(), std::size(kSystems));
  // One zone for each system, in the same order, which lets a single index serve both lists below.
  // The sizes are asserted first because the loop indexes without further checks.
  ASSERT_EQ(c().systemZones.size(), std::size(kSystems));
  for (size_t k = 0; k < std::size(kSystems); ++k) {
    const SystemRow& row = kSystems[k];
    SCOPED_TRACE(row.code);
    const CReg& system = c().geodeticSystems[k];  // in the order of the usage text
    EXPECT_EQ(system.code, row.code);
    EXPECT_EQ(system.name, row.name);
    EXPECT_EQ(system.dimension, row.dimension);
    ASSERT_NE(system.ellipsoid, nullptr);
    EXPECT_EQ(system.ellipsoid->a, row.hayford ? kHayfordA : kGrs80A);
    // The systems named WGS84 are also expected on the GRS80 ellipsoid, not on the third one of
    // the file.
    EXPECT_EQ(system.ellipsoid->e2, row.hayford ? kHayfordE2 : kGrs80E2);
    ASSERT_NE(system.meridian, nullptr);
    EXPECT_TRUE(system.meridian->isReference());

    const CZone& zone = c().systemZones[k];
    EXPECT_EQ(zone.code, row.code);
    // Projection code 0 marks the zone of the system itself; the zones of its projections are in a
    // separate list.
    EXPECT_EQ(zone.projectionCode, 0);
    EXPECT_EQ(zone.unit(), unit::kDegrees);
    // The lower corner holds south and west, the upper one north and east. Western longitudes are
    // negative, so west is the smaller number: -54.45 against -51.61 for system 407.
    EXPECT_EQ(zone.lowerCorner.latitude, row.south);
    EXPECT_EQ(zone.upperCorner.latitude, row.north);
    EXPECT_EQ(zone.lowerCorner.longitude, row.west);
    EXPECT_EQ(zone.upperCorner.longitude, row.east);
  }
}

TEST_F(ShippedData, VerticalSystems) {
  // In file order, which is not the order of the codes: 53 stands between 7 and 8. The names are
  // in Windows-1252, where E9 is an accented e. The letter after each escape, s or l, is no
  // hexadecimal digit, so the escape ends where it should.
  const std::pair<int, const char*> rows[] = {
      {6, "KRL 1988 Grande-Terre Basse-Terre"}, {7, "KRL 1988 Marie-Galante"},
      {53, "KRL 2008 La D\xE9sirade"},          {8, "KRL 1988 Les Saintes"},
      {12, "KRL 1988 Saint-Barth\xE9lemy"},     {9, "KRL 1988 Saint-Martin"},
      {14, "KRL 1987 Martinique"},              {16, "NGG 1977 Guyane"},
  };
  ASSERT_EQ(c().verticalSystems.size(), std::size(rows));
  for (size_t k = 0; k < std::size(rows); ++k) {
    EXPECT_EQ(c().verticalSystems[k].code, rows[k].first);
    EXPECT_EQ(c().verticalSystems[k].name, rows[k].second);
  }
}

TEST_F(ShippedData, UtmProjections) {
  struct Row {
    int code;
    const char* name;
    double centralMeridian;
    bool hayford;
  };
  // The central meridian of UTM zone n is 6n - 183 degrees: -63 for zone 20, -57 for 21 and -51
  // for 22. Each zone comes twice, with a code from 220 on Hayford's ellipsoid and one from 920 on
  // GRS80, so a projection must be paired with a system on the same ellipsoid.
  const Row rows[] = {
      {220, "UTM Nord fuseau 20", -63, true},          {221, "UTM Nord fuseau 21", -57, true},
      {222, "UTM Nord fuseau 22", -51, true},          {920, "UTM Nord fuseau 20 (GRS80)", -63, false},
      {921, "UTM Nord fuseau 21 (GRS80)", -57, false}, {922, "UTM Nord fuseau 22 (GRS80)", -51, false},
  };
  ASSERT_EQ(c().projections.size(), std::size(rows));
  for (size_t k = 0; k < std::size(rows); ++k) {
    const CPrc& p = c().projections[k];
    SCOPED_TRACE(rows[k].code);
    EXPECT_EQ(p.code, rows[k].code);
    EXPECT_EQ(p.name, rows[k].name);
    EXPECT_TRUE(p.method == 2 || p.method == 3);  // transverse Mercator
    EXPECT_EQ(p.unit, unit::kDegrees);
    EXPECT_EQ(p.lambda0, rows[k].centralMeridian);
    EXPECT_EQ(p.phi0, 0.0);
    EXPECT_EQ(p.k0, 0.9996);
    EXPECT_EQ(p.x0, 500000.0);
    EXPECT_EQ(p.y0, 0.0);
    ASSERT_NE(p.ellipsoid, nullptr);
    EXPECT_EQ(p.ellipsoid->a, rows[k].hayford ? kHayfordA : kGrs80A);
    ASSERT_NE(p.meridian, nullptr);
    EXPECT_TRUE(p.meridian->isReference());
  }
}

TEST_F(ShippedData, SevenParameterTransformations) {
  struct Row {
    int from, to;
    double tx, ty, tz, rx, ry, rz, ds;
    int precisionClass;  // the output class whose range holds EPSG's accuracy
  };
  // These are class codes, not lengths: the usage example below expects class 2 for 643 to 915,
  // which has k10cm here.
  constexpr int k10cm = 2, k1m = 10, k10m = 99;
  // From 426 to 645 the rotations and scale are zero, and the same translation is listed again
  // among the three-parameter records. Both are needed because a search for one kind does not
  // return a record of the other.
  const Row rows[] = {
      {425, 643, -472.29, -5.63, -304.12, 0.4362, -0.8374, 0.2563, 1.8984, k10cm},
      {424, 644, 126.93, 547.94, 130.41, -2.7867, 5.1612, -0.8584, 13.8227, k10cm},
      {426, 645, 137, 248, -430, 0, 0, 0, 0, k10m},
      {407, 486, -193.066, 236.993, 105.447, 0.4814, -0.8074, 0.1276, 1.5649, k1m},
      {424, 915, 127.744, 547.069, 118.359, -3.1116, 4.9509, -0.8837, 14.1012, k10cm},
      {425, 915, -471.06, -3.212, -305.843, 0.4752, -0.9978, 0.2068, 2.1353, k10m},
      {426, 915, 151.613, 253.832, -429.084, -0.0506, 0.0958, -0.5974, -0.3971, k10m},
      {644, 915, 0.7696, -0.8692, -12.0631, -0.32511, -0.21041, -0.0239, 0.2829, k10cm},
      {643, 915, 1.2239, 2.4156, -1.7598, 0.038, -0.16101, -0.04925, 0.2387, k10cm},
      {645, 915, 14.6642, 5.2493, 0.1981, -0.06838, 0.09141, -0.58131, -0.4067, k10cm},
  };
  std::vector<const CTsg*> seven;
  for (const CTsg& t : c().transformations) {
    if (t.kind == TransformationKind::kSevenParameters) seven.push_back(&t);
  }
  // Rows are looked up by their pair of systems, so their order is free. As the pairs are all
  // different, equal counts and a match for each row leave no room for an extra record.
  ASSERT_EQ(seven.size(), std::size(rows));
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.from << " -> " << row.to);
    auto found = std::find_if(seven.begin(), seven.end(), [&](const CTsg* t) {
      return t->fromCode == row.from && t->toCode == row.to;
    });
    ASSERT_NE(found, seven.end());
    const CTsg& t = **found;
    // fromCode and toCode are the numbers in the record, from and to the systems they were
    // resolved to. Checking both shows that the pointers lead to the right systems.
    EXPECT_EQ(t.from->code, row.from);
    EXPECT_EQ(t.to->code, row.to);
    EXPECT_EQ(t.tx, row.tx);
    EXPECT_EQ(t.ty, row.ty);
    EXPECT_EQ(t.tz, row.tz);
    EXPECT_EQ(t.rx, row.rx);
    EXPECT_EQ(t.ry, row.ry);
    EXPECT_EQ(t.rz, row.rz);
    EXPECT_EQ(t.scale, row.ds);
    EXPECT_EQ(t.precisionCode, row.precisionClass);
  }
}

TEST_F(ShippedData, ThreeParameterTransformations) {
  struct Row {
    int from, to;
    double tx, ty, tz;
  };
  // The last one places points in the demonstration shift grid (its
  // agreement with the similarity is a test of the shipped grids).
  const Row rows[] = {{425, 643, -467, -16, -300},
                      {424, 644, 186, 482, 151},
                      {407, 486, -186, 230, 110},
                      {426, 645, 137, 248, -430},
                      {425, 915, -467.944, -15.828, -300.284}};
  std::vector<const CTsg*> three;
  for (const CTsg& t : c().transformations) {
    if (t.kind == TransformationKind::kThreeParameters) three.push_back(&t);
  }
  ASSERT_EQ(three.size(), std::size(rows));
  // Unlike the seven-parameter records, these are compared by position, so reordering them in the
  // data file fails the test.
  for (size_t k = 0; k < std::size(rows); ++k) {
    const CTsg& t = *three[k];
    EXPECT_EQ(t.fromCode, rows[k].from);
    EXPECT_EQ(t.toCode, rows[k].to);
    EXPECT_EQ(t.tx, rows[k].tx);
    EXPECT_EQ(t.ty, rows[k].ty);
    EXPECT_EQ(t.tz, rows[k].tz);
  }
}

// Every system-projection pair of the usage text, and UTM 21 in Guyane; each
// projection zone lies in its system's zone and in its 6-degree UTM strip.
TEST_F(ShippedData, ProjectionZones) {
  const std::set<std::pair<int, int>> expected = {
      {407, 222}, {486, 922}, {424, 220}, {644, 920}, {425, 220}, {643, 920},
      {426, 220}, {645, 920}, {915, 920}, {407, 221}, {486, 921}};
  std::set<std::pair<int, int>> pairs;
  // The set drops order and repeats, so a pair listed twice would not show here.
  for (const ProjectionPair& p : c().projectionPairs) pairs.insert({p.systemCode, p.projectionCode});
  EXPECT_EQ(pairs, expected);
  ASSERT_EQ(c().projectionZones.size(), expected.size());

  for (const CZone& zone : c().projectionZones) {
    SCOPED_TRACE(testing::Message() << zone.code << " " << zone.projectionCode);
    const CZone* systemZone = nullptr;
    for (const CZone& z : c().systemZones) {
      // This equality has to disregard the projection code and the corners: a system's zone has
      // projection code 0 and usually a larger area, yet must match the zones of its projections.
      if (z == zone) systemZone = &z;
    }
    ASSERT_NE(systemZone, nullptr);
    const CPrc* projection = findByCode(c().projections, zone.projectionCode);
    ASSERT_NE(projection, nullptr);
    EXPECT_EQ(zone.unit(), unit::kDegrees);
    EXPECT_GE(zone.lowerCorner.longitude, systemZone->lowerCorner.longitude);
    EXPECT_LE(zone.upperCorner.longitude, systemZone->upperCorner.longitude);
    EXPECT_GE(zone.lowerCorner.latitude, systemZone->lowerCorner.latitude);
    EXPECT_LE(zone.upperCorner.latitude, systemZone->upperCorner.latitude);
    // A strip reaches 3 degrees to each side of the central meridian. For system 915 in UTM 20
    // that is -66 to -60, while the system extends east to -57.52, so its projection zone has to
    // stop at -60 or before.
    EXPECT_GE(zone.lowerCorner.longitude, projection->lambda0 - 3.0);
    EXPECT_LE(zone.upperCorner.longitude, projection->lambda0 + 3.0);
    // Strict comparisons also refuse a zone without width or height, which the bounds above would
    // let through.
    EXPECT_LT(zone.lowerCorner.longitude, zone.upperCorner.longitude);
    EXPECT_LT(zone.lowerCorner.latitude, zone.upperCorner.latitude);
  }
}

TEST_F(ShippedData, CoordinateTypesAndUnits) {
  for (const SystemRow& row : kSystems) {
    SCOPED_TRACE(row.code);
    // Coordinate types and units are kept in lists whose code is that of the system, so each
    // system needs one of both kinds.
    auto types = std::find_if(c().coordinateTypeLists.begin(), c().coordinateTypeLists.end(),
                              [&](const CodeList& l) { return l.code == row.code; });
    ASSERT_NE(types, c().coordinateTypeLists.end());
    // 2D systems carry no ellipsoidal height, hence no cartesian coordinates.
    EXPECT_EQ(types->contains(1), row.dimension == 3);
    EXPECT_TRUE(types->contains(2));
    EXPECT_TRUE(types->contains(3));

    auto units = std::find_if(c().unitLists.begin(), c().unitLists.end(),
                              [&](const CodeList& l) { return l.code == row.code; });
    ASSERT_NE(units, c().unitLists.end());
    // Checks only that these units are present; a further unit in the list does not fail the test.
    for (int u : {1, 2, 3, 4, 5, 6, 10, 11, 12}) EXPECT_TRUE(units->contains(u)) << u;
  }
}

// The usage text's first example, from UTM 20 in system 643 to geographic in
// RGAF09 (915), through the catalog's records: longitude -61.52753671 and
// latitude 16.26230511 are the published figures (8 decimals).
TEST_F(ShippedData, UsageExampleThroughTheCatalog) {
  CCoor source;
  // Vertical code 0 asks for no vertical system, which does not prevent the conversion to
  // cartesian coordinates below.
  source.sys.setUp(c(), 643, 0, 920, 1);
  source.type = CCoor::kProjected;
  source.unit = unit::kDegrees;
  source.easting = 657349.300;
  source.northing = 1798516.672;
  source.height = -25.558;
  ASSERT_EQ(source.toCartesian(), CCoor::kOk);

  CTransfo transfo;
  CCoor target;
  target.sys.setUp(c(), 915, 0, 920, 1);
  ASSERT_TRUE(transfo.select(c().transformations, source.sys.system, target.sys.system,
                             c().geodeticSystems, TransformationKind::kSevenParameters));
  // The catalog lists 643 to 915 in this direction, so helmertForward applies as it is. Were the
  // flag true, the record would describe the opposite shift and the forward formula would give a
  // wrong position.
  EXPECT_FALSE(transfo.inverse);
  EXPECT_EQ(transfo.tsg.precisionCode, 2);
  const Cartesian moved =
      helmertForward(similarityOf(transfo.tsg), {source.x, source.y, source.z});
  target.type = CCoor::kCartesian;
  target.x = moved.x;
  target.y = moved.y;
  target.z = moved.z;
  ASSERT_EQ(target.toGeographic(), CCoor::kOk);
  // The expected figures are in degrees, so the unit is set before comparing. The tolerance is
  // half a unit of their eighth decimal, about 0.6 mm along a meridian.
  target.setUnit(unit::kDegrees);
  EXPECT_NEAR(target.longitude, -61.52753671, 0.5e-8);
  EXPECT_NEAR(target.latitude, 16.26230511, 0.5e-8);
}

// One demonstration geoid grid per vertical system, listed for each system
// paired with that vertical system in the usage text, and nothing else.
TEST_F(ShippedData, GeoidGridsServeEverySystemVerticalPairOfTheUsageText) {
  const std::map<int, std::string> gridOfVertical = {
      {6, "grilles/geoide_demo_grande_terre_basse_terre.mnt"},
      {7, "grilles/geoide_demo_marie_galante.mnt"},
      {53, "grilles/geoide_demo_la_desirade.mnt"},
      {8, "grilles/geoide_demo_les_saintes.mnt"},
      {12, "grilles/geoide_demo_saint_barthelemy.asc"},
      {9, "grilles/geoide_demo_saint_martin.asc"},
      {14, "grilles/geoide_demo_martinique.gra"},
      {16, "grilles/geoide_demo_guyane.egm"}};
  // Fifteen pairs share eight grids, since a grid is listed again for each system that uses it:
  // the one of vertical system 6 serves both 643 and 915.
  const std::set<std::pair<int, int>> usagePairs = {
      {643, 6}, {643, 7}, {643, 8},  {643, 53}, {645, 9},  {645, 12}, {644, 14}, {915, 6},
      {915, 7}, {915, 8}, {915, 53}, {915, 9},  {915, 12}, {915, 14}, {486, 16}};

  std::set<std::pair<int, int>> served;
  for (const GeoidGridEntry& entry : c().geoidGridEntries) {
    SCOPED_TRACE(entry.fileName);
    EXPECT_NE(findByCode(c().geodeticSystems, entry.systemCode), nullptr);
    ASSERT_EQ(entry.verticalCodes.size(), 1u);
    const int vertical = entry.verticalCodes[0];
    EXPECT_NE(findByCode(c().verticalSystems, vertical), nullptr);
    // Asserted first because at() throws on a missing key.
    ASSERT_EQ(gridOfVertical.count(vertical), 1u);
    EXPECT_EQ(entry.fileName, gridOfVertical.at(vertical));
    // insert() reports false for a pair already present. Without this check a repeated entry would
    // go unnoticed, as the final comparison of sets ignores repeats.
    EXPECT_TRUE(served.insert({entry.systemCode, vertical}).second) << "listed twice";
  }
  EXPECT_EQ(served, usagePairs);
}

TEST_F(ShippedData, ShiftGridJoinsSainteAnneToRgaf09) {
  ASSERT_EQ(c().shiftGridEntries.size(), 1u);
  const ShiftGridEntry& entry = c().shiftGridEntries[0];
  EXPECT_EQ(entry.fileName, "grilles/sainte_anne_rgaf09_demo.mnt");
  EXPECT_EQ(entry.systemCodeA, 425);
  EXPECT_EQ(entry.systemCodeB, 915);
}

// Works on the raw text, as comments do not reach the catalog, and so needs no fixture.
TEST(ShippedDataFile, IsTheSourceFileWithCommentsNamingEpsgCodes) {
  const std::string shipped = test::readFile(kDataFile);
  EXPECT_EQ(shipped, test::readFile(std::string(LORVI_SOURCE_DIR) + "/data/DataANT.txt"));
  for (const char* code : {"EPSG 7022", "EPSG 4623", "EPSG 1905", "EPSG 5496", "EPSG 1906",
                           "EPSG 2972", "EPSG 3312"}) {
    // The leading newline ties the match to the start of a line, so a code mentioned further along
    // a line does not count.
    EXPECT_NE(shipped.find("\n* " + std::string(code)), std::string::npos) << code;
  }
}

}  // namespace
}  // namespace lorvi
