/*
 * Checks how codes are resolved against a catalog: which transformation joins two systems and in
 * which direction, how a coordinate system is filled from four codes, and whether a code list
 * holds a value. The tests parse a small catalog from text with the data file's own reader. Many
 * results are pointers that are compared with the addresses of the catalog's elements, so the
 * catalog must stay alive and its lists unchanged while they are in use. Failed lookups matter as
 * much as successful ones, since they may leave earlier values in place.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "catalog/data_file.h"

namespace lorvi {
namespace {

// Systems 1 to 4, a meridian of code 1 and one of code 3 that system 4
// refers to, vertical systems 6 and 7, projection 920.
Catalog lookupCatalog() {
  // The order of the lines fixes the positions the tests use: geodeticSystems[3] is code 4,
  // meridians[1] is code 3 and verticalSystems[1] is code 7. A line inserted in the middle shifts
  // them.
  std::istringstream text(
      "ELG 7019 6378137 0 0 0.0066943800229007869 GRS80\n"
      "LGO 1 2 0 Greenwich\n"
      "LGO 3 3 2.5969212963 Paris\n"
      "REG 1 7019 1 3D Un\n"
      "REG 2 7019 1 3D Deux\n"
      "REG 3 7019 1 3D Trois\n"
      "REG 4 7019 3 2D Quatre\n"
      "REA 6 Six\n"
      "REA 7 Sept\n"
      "PRC 920 0 7019 500000 0 1 2 -63 0 0.9996 0 0 0 2 UTM 20\n");
  Catalog catalog;
  EXPECT_FALSE(readGeodeticData(text, catalog).has_value());
  return catalog;
}

constexpr TransformationKind k7 = TransformationKind::kSevenParameters;
constexpr TransformationKind k3 = TransformationKind::kThreeParameters;

// The record points into the lists of `c`, which must outlive it. The codes are stored beside the
// pointers, so a record can also name a system the catalog lacks, as 4 to 9 does.
CTsg transformation(const Catalog& c, int from, int to, TransformationKind kind, int code) {
  CTsg t;
  t.code = code;
  t.fromCode = from;
  t.toCode = to;
  t.from = findByCode(c.geodeticSystems, from);
  t.to = findByCode(c.geodeticSystems, to);
  t.kind = kind;
  return t;
}

TEST(FindBetween, DirectionAndKind) {
  Catalog c = lookupCatalog();
  // 2->1 comes before 1->2; 1->3 exists only as three parameters; 3->3 joins
  // a system to itself; 9 is no system.
  std::vector<CTsg> list = {
      transformation(c, 2, 1, k7, 21), transformation(c, 1, 2, k7, 12),
      transformation(c, 1, 3, k3, 13), transformation(c, 3, 3, k7, 33),
      transformation(c, 4, 9, k7, 49),
  };
  struct Case {
    int source, target;
    TransformationKind kind;
    // When this is false, the code and direction below are placeholders and are not compared.
    bool found;
    int code;
    bool inverse;
  };
  const Case cases[] = {
      {1, 2, k7, true, 12, false},  // a direct one wins even when a reverse one comes first
      {2, 1, k7, true, 21, false},
      {1, 3, k7, false, 0, false},  // only a three-parameter record joins them
      {1, 3, k3, true, 13, false},
      {3, 1, k3, true, 13, true},
      {3, 3, k7, false, 0, false},  // same source and target
      {4, 9, k7, false, 0, false},  // 9 is not a system of the catalog
      {2, 4, k7, false, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message()
                 << k.source << "->" << k.target << " kind " << static_cast<int>(k.kind));
    CTsg found;
    // Starts as the opposite of the expected direction, so the check passes only if findBetween
    // writes the flag itself.
    bool inverse = !k.inverse;
    ASSERT_EQ(found.findBetween(k.source, k.target, list, c.geodeticSystems, inverse, k.kind),
              k.found);
    if (!k.found) continue;
    EXPECT_EQ(found.code, k.code);
    EXPECT_EQ(inverse, k.inverse);
  }
  CTsg none;
  bool inverse = false;
  EXPECT_FALSE(none.findBetween(1, 2, {}, c.geodeticSystems, inverse, k7));
}

TEST(TransfoSelect, FillsRecordAndDirection) {
  Catalog c = lookupCatalog();
  // Only 2 to 1 is listed, so asking for 1 to 2 must take that record in reverse. The record comes
  // out as stored, with tx still -100 and not negated: the direction is carried by `inverse`
  // alone.
  std::vector<CTsg> list = {transformation(c, 2, 1, k7, 21)};
  list[0].tx = -100.0;
  CTransfo chosen;
  ASSERT_TRUE(chosen.select(list, &c.geodeticSystems[0], &c.geodeticSystems[1],
                            c.geodeticSystems, k7));
  EXPECT_TRUE(chosen.inverse);
  EXPECT_EQ(chosen.tsg.code, 21);
  EXPECT_EQ(chosen.tsg.tx, -100.0);
  EXPECT_FALSE(chosen.select(list, &c.geodeticSystems[0], &c.geodeticSystems[1],
                             c.geodeticSystems, k3));
  // A null source system gives false, even though the list holds a record of the right kind.
  EXPECT_FALSE(chosen.select(list, nullptr, &c.geodeticSystems[1], c.geodeticSystems, k7));
}

TEST(SysCoorSetUp, Cases) {
  Catalog c = lookupCatalog();
  const CLgo* greenwich = &c.meridians[0];
  const CLgo* paris = &c.meridians[1];
  const CPrc* utm = &c.projections[0];
  struct Case {
    const char* what;
    int system, vertical, projection, meridian;
    // False as soon as the system, the vertical system or the projection is not found. An unknown
    // meridian alone does not count, because the system's own takes its place: system 4 with
    // meridian 8 ends up on Paris.
    bool complete;
    const CReg* expectSystem;
    const CLgo* expectMeridian;
    const CPrc* expectProjection;
    // Compared by code and not by address, because code 0 yields a record outside the catalog.
    int expectVerticalCode;
  };
  const Case cases[] = {
      {"everything found", 1, 6, 920, 1, true, &c.geodeticSystems[0], greenwich, utm, 6},
      {"not projected", 1, 6, 0, 1, false, &c.geodeticSystems[0], greenwich, nullptr, 6},
      {"unknown meridian: the system's own", 4, 7, 920, 8, true, &c.geodeticSystems[3], paris,
       utm, 7},
      {"unknown system: meridian kept unset", 9, 6, 920, 8, false, nullptr, nullptr, utm, 6},
      {"unknown system, meridian found", 9, 6, 920, 3, false, nullptr, paris, utm, 6},
      {"no vertical system", 2, 0, 920, 1, false, &c.geodeticSystems[1], greenwich, utm, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new object for each case, since a failed lookup keeps the pointer from an earlier setUp
    // and would hide a null result.
    CSysCoor sys;
    EXPECT_EQ(sys.setUp(k.system, c.geodeticSystems, k.vertical, c.verticalSystems, k.projection,
                        c.projections, k.meridian, c.meridians),
              k.complete);
    EXPECT_EQ(sys.system, k.expectSystem);
    EXPECT_EQ(sys.meridian, k.expectMeridian);
    EXPECT_EQ(sys.projection, k.expectProjection);
    ASSERT_NE(sys.vertical, nullptr);
    EXPECT_EQ(sys.vertical->code, k.expectVerticalCode);
  }
}

// Even without a vertical system, setUp leaves a pointer that can be followed, to a record with
// code 0 and an empty name. The loop compares addresses to show that this record is none of the
// catalog's.
TEST(SysCoorSetUp, NoVerticalSystemIsARecordOfItsOwn) {
  Catalog c = lookupCatalog();
  CSysCoor sys;
  EXPECT_FALSE(sys.setUp(1, c.geodeticSystems, 0, c.verticalSystems, 920, c.projections, 1,
                         c.meridians));
  ASSERT_NE(sys.vertical, nullptr);
  EXPECT_EQ(sys.vertical->code, 0);
  EXPECT_TRUE(sys.vertical->name.empty());
  for (const CRea& v : c.verticalSystems) EXPECT_NE(sys.vertical, &v);
}

// Longitudes computed from cartesian or projected coordinates count from the
// last meridian of code 1 that the catalog lists; none when it lists none.
TEST(SysCoorSetUp, TakesTheLastReferenceMeridianOfTheCatalog) {
  std::deque<CLgo> meridians(4);
  meridians[0].code = 1;
  meridians[1].code = 3;
  meridians[2].code = 1;
  meridians[3].code = 5;
  Catalog c = lookupCatalog();
  CSysCoor sys;
  sys.setUp(1, c.geodeticSystems, 6, c.verticalSystems, 920, c.projections, 1, meridians);
  EXPECT_EQ(sys.referenceMeridian, &meridians[2]);
  // Only the meridian of code 5 is left, so the reference from the call before must be reset to
  // null, unlike the system, meridian and projection, which keep their values when not found. The
  // list is a temporary that ends with this statement, so no pointer into it may be followed
  // afterwards.
  sys.setUp(1, c.geodeticSystems, 6, c.verticalSystems, 920, c.projections, 1,
            std::deque<CLgo>(meridians.begin() + 3, meridians.end()));
  EXPECT_EQ(sys.referenceMeridian, nullptr);
}

TEST(SysCoorSetUp, ValuesNotFoundKeepWhatWasThere) {
  Catalog c = lookupCatalog();
  CSysCoor sys;
  ASSERT_TRUE(sys.setUp(1, c.geodeticSystems, 6, c.verticalSystems, 920, c.projections, 1,
                        c.meridians));
  // System 9, projection 0 and meridian 8 are all unknown, so the three pointers from the first
  // call must survive although the result is false.
  EXPECT_FALSE(sys.setUp(9, c.geodeticSystems, 6, c.verticalSystems, 0, c.projections, 8,
                         c.meridians));
  EXPECT_EQ(sys.system, &c.geodeticSystems[0]);
  EXPECT_EQ(sys.meridian, &c.meridians[0]);
  EXPECT_EQ(sys.projection, &c.projections[0]);

  // A data file without projections still sets up the system, its meridian
  // and its vertical system: only the projection is not found.
  std::vector<CPrc> noProjection;
  EXPECT_FALSE(sys.setUp(2, c.geodeticSystems, 7, c.verticalSystems, 920, noProjection, 3,
                         c.meridians));
  EXPECT_EQ(sys.system, &c.geodeticSystems[1]);
  EXPECT_EQ(sys.meridian, &c.meridians[1]);
  EXPECT_EQ(sys.projection, &c.projections[0]);
  EXPECT_EQ(sys.vertical, &c.verticalSystems[1]);

  // Without geodetic systems only the vertical system is looked up.
  EXPECT_FALSE(sys.setUp(4, {}, 6, c.verticalSystems, 0, c.projections, 1, c.meridians));
  EXPECT_EQ(sys.system, &c.geodeticSystems[1]);
  EXPECT_EQ(sys.vertical, &c.verticalSystems[0]);

  // As setUp keeps what it cannot replace, clear() is the way to drop old values. It also nulls
  // the vertical system, which setUp with code 0 does not.
  sys.clear();
  EXPECT_EQ(sys.system, nullptr);
  EXPECT_EQ(sys.meridian, nullptr);
  EXPECT_EQ(sys.projection, nullptr);
  EXPECT_EQ(sys.vertical, nullptr);
}

TEST(CodeList, Contains) {
  CodeList list;
  list.code = 643;
  // The values are unsorted, so a search that relies on order would fail. The list's own code,
  // 643, is not one of its values, and an empty list does not hold even 0.
  list.values = {3, 1, 2};
  EXPECT_TRUE(list.contains(1));
  EXPECT_TRUE(list.contains(3));
  EXPECT_FALSE(list.contains(643));
  EXPECT_FALSE(CodeList().contains(0));
}

}  // namespace
}  // namespace lorvi
