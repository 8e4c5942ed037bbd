#include "catalog/zone.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/lorvi_app.h"
#include "catalog/data_file.h"
#include "geodesy/angle_units.h"

namespace lorvi {
namespace {

// Systems 3 and 4 and projection 7, to which points refer.
struct Systems {
  std::deque<CLgo> meridians{1};
  std::deque<CReg> systems{2};
  std::vector<CPrc> projections{1};
  Systems() {
    meridians[0].code = 1;
    systems[0].code = 3;
    systems[1].code = 4;
    for (CReg& s : systems) s.meridian = &meridians[0];
    projections[0].code = 7;
  }
};

CCoor geographic(double longitude, double latitude, AngleUnit angleUnit = unit::kDegrees) {
  CCoor p;
  p.type = CCoor::kGeographic;
  p.unit = angleUnit;
  p.longitude = longitude;
  p.latitude = latitude;
  return p;
}

CCoor inSystem(CCoor p, const CReg* system, const CPrc* projection, const CLgo* meridian) {
  p.sys.system = system;
  p.sys.projection = projection;
  p.sys.meridian = meridian;
  return p;
}

TEST(Zone, DefaultAndDataFileZones) {
  CZone none;
  EXPECT_EQ(none.code, 0);
  EXPECT_EQ(none.projectionCode, 0);
  EXPECT_EQ(none.unit(), unit::kDegrees);
  EXPECT_EQ(none.lowerCorner.type, CCoor::kGeographic);
  EXPECT_EQ(none.upperCorner.longitude, 0.0);

  CZone zone(643, 920, unit::kGrads, -68.7, 17.5, -67.7, 18.4);
  EXPECT_EQ(zone.code, 643);
  EXPECT_EQ(zone.projectionCode, 920);
  EXPECT_EQ(zone.unit(), unit::kGrads);
  EXPECT_EQ(zone.upperCorner.unit, unit::kGrads);
  EXPECT_EQ(zone.lowerCorner.longitude, -68.7);
  EXPECT_EQ(zone.lowerCorner.latitude, 17.5);
  EXPECT_EQ(zone.upperCorner.longitude, -67.7);
  EXPECT_EQ(zone.upperCorner.latitude, 18.4);
  EXPECT_TRUE(zone == CZone(643, 0, unit::kDegrees, 0, 0, 1, 1));  // same system
  EXPECT_FALSE(zone == CZone(644, 920, unit::kGrads, -68.7, 17.5, -67.7, 18.4));
}

// Borders belong to the zone, and so does anything up to 1e-10 outside them.
TEST(Zone, ContainsBordersWithinTolerance) {
  const CZone zone(425, 0, unit::kDegrees, -61.85, 15.80, -60.97, 16.55);
  struct Case {
    double longitude, latitude;
    bool inside;
  };
  const Case cases[] = {
      {-61.4, 16.2, true},
      {-61.85, 15.80, true},                // south-west corner
      {-60.97, 16.55, true},                // north-east corner
      {-61.85 - 0.5e-10, 16.0, true},       // just west, within tolerance
      {-61.4, 16.55 + 0.5e-10, true},       // just north
      {-60.97 + 0.5e-10, 16.0, true},       // just east
      {-61.4, 15.80 - 0.5e-10, true},       // just south
      {-61.85 - 1e-9, 16.0, false},
      {-60.97 + 1e-9, 16.0, false},
      {-61.4, 15.80 - 1e-9, false},
      {-61.4, 16.55 + 1e-9, false},
      {-62.5, 17.0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zone.contains(geographic(c.longitude, c.latitude)), c.inside)
        << c.longitude << " " << c.latitude;
  }
}

TEST(Zone, LocateAmongZones) {
  Systems s;
  const CReg* system3 = &s.systems[0];
  const CPrc* projection7 = &s.projections[0];
  const CLgo* greenwich = &s.meridians[0];
  const CZone systemZone(3, 0, unit::kDegrees, 0, 40, 10, 50);
  const CZone projectionZone(3, 7, unit::kDegrees, 2, 42, 8, 48);
  const CZone otherProjection(3, 8, unit::kDegrees, 0, 40, 10, 50);
  const CZone otherSystem(4, 0, unit::kDegrees, 0, 40, 10, 50);
  const CCoor projected = inSystem(geographic(5, 45), system3, projection7, greenwich);
  const CCoor plain = inSystem(geographic(5, 45), system3, nullptr, greenwich);
  const CCoor outsideProjection = inSystem(geographic(1, 41), system3, projection7, greenwich);
  struct Case {
    const char* what;
    CCoor point;
    std::vector<CZone> zones;
    ZoneLocation expected;
  };
  const Case cases[] = {
      {"no zone at all", projected, {}, ZoneLocation::kInSystemZone},
      {"zones of other systems only", projected, {otherSystem}, ZoneLocation::kOutside},
      {"system zone and projection zone", projected, {systemZone, projectionZone},
       ZoneLocation::kInProjectionZone},
      {"projection zone first", projected, {projectionZone, systemZone},
       ZoneLocation::kInProjectionZone},
      {"system zone only", projected, {systemZone}, ZoneLocation::kInSystemZone},
      {"zone of another projection", projected, {otherProjection}, ZoneLocation::kOutside},
      {"outside the projection zone", outsideProjection, {projectionZone, systemZone},
       ZoneLocation::kInSystemZone},
      {"point without projection", plain, {projectionZone}, ZoneLocation::kInSystemZone},
      {"point outside", inSystem(geographic(20, 45), system3, nullptr, greenwich),
       {systemZone}, ZoneLocation::kOutside},
      {"among other systems' zones", projected, {otherSystem, projectionZone, otherSystem},
       ZoneLocation::kInProjectionZone},
      {"point without system", inSystem(geographic(5, 45), nullptr, nullptr, greenwich),
       {systemZone}, ZoneLocation::kOutside},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CZone().locate(c.point, c.zones), c.expected) << c.what;
    // The zones of the point's system, taken from the same list, answer alike.
    EXPECT_EQ(SystemZones(c.zones, c.point.sys.system).locate(c.point), c.expected) << c.what;
  }
}

// Points in another angle unit are brought to the zone's before the test.
TEST(Zone, ComparesInTheZoneUnit) {
  const CZone zone(425, 0, unit::kDegrees, -61.85, 15.80, -60.97, 16.55);
  struct Case {
    const char* what;
    CCoor point;
    bool inside;
  };
  const Case cases[] = {
      {"grads", geographic(-61.4 / 0.9, 16.2 / 0.9, unit::kGrads), true},
      {"grads, west of the zone", geographic(-61.9 / 0.9, 16.2 / 0.9, unit::kGrads), false},
      {"packed DMS 15 50'", geographic(-61.2, 15.50, unit::kPackedDms), true},  // 15.8333 deg
      {"packed DMS 15 47'", geographic(-61.2, 15.47, unit::kPackedDms), false},  // 15.7833 deg
      {"radians", geographic(-61.4 * kPi / 180, 16.2 * kPi / 180, unit::kRadians), true},
  };
  for (const Case& c : cases) EXPECT_EQ(zone.contains(c.point), c.inside) << c.what;
  // A zone in grads tests a point in degrees in grads.
  const CZone gradsZone(425, 0, unit::kGrads, -61.85 / 0.9, 15.80 / 0.9, -60.97 / 0.9,
                        16.55 / 0.9);
  EXPECT_TRUE(gradsZone.contains(geographic(-61.4, 16.2)));
  EXPECT_FALSE(gradsZone.contains(geographic(-61.9, 16.2)));
}

// A longitude east of a meridian other than Greenwich: `contains` takes it as
// it stands, `locate` refers it to Greenwich first.
TEST(Zone, MeridianOfThePoint) {
  std::deque<CLgo> meridians(2);
  meridians[0].code = 1;
  meridians[1].code = 3;
  meridians[1].unit = unit::kGrads;
  meridians[1].longitude = 2.5969212963;  // 2.33722917 degrees east of Greenwich
  std::deque<CReg> systems(1);
  systems[0].code = 4;
  systems[0].meridian = &meridians[1];
  const CZone zone(4, 0, unit::kDegrees, 2.0, 48.0, 3.0, 49.0);
  // 0.2 grads east of the meridian: 2.51722917 degrees east of Greenwich.
  CCoor point = inSystem(geographic(0.2, 54.2733, unit::kGrads), &systems[0], nullptr,
                         &meridians[1]);
  EXPECT_FALSE(zone.contains(point));
  EXPECT_EQ(zone.locate(point, {zone}), ZoneLocation::kInSystemZone);
  point.sys.meridian = &meridians[0];  // the same numbers east of Greenwich
  EXPECT_EQ(zone.locate(point, {zone}), ZoneLocation::kOutside);
}

// Projected and cartesian points of the shipped catalog, placed in its zones.
class ShippedZones : public testing::Test {
 protected:
  void SetUp() override {
    // Unprojected points are referred to the catalog's Greenwich meridian.
    theApp().catalog = Catalog();
    std::ifstream file(std::string(LORVI_SOURCE_DIR) + "/data/DataANT.txt", std::ios::binary);
    ASSERT_FALSE(readGeodeticData(file, theApp().catalog).has_value());
  }
  void TearDown() override { theApp().catalog = Catalog(); }

  static const Catalog& catalog() { return theApp().catalog; }

  // A point of `system` given in `projection` (easting, northing), or
  // geographic in degrees when `projection` is 0.
  static CCoor point(int system, int projection, double first, double second) {
    CCoor p;
    p.sys.setUp(catalog(), system, 0, projection, CLgo::kReferenceCode);
    if (projection == 0) {
      CCoor g = inSystem(geographic(first, second), p.sys.system, nullptr, p.sys.meridian);
      g.sys.methods = p.sys.methods;  // the catalog's, to be projected with
      return g;
    }
    p.type = CCoor::kProjected;
    p.unit = unit::kDegrees;
    p.easting = first;
    p.northing = second;
    return p;
  }

  static ZoneLocation inProjectionZones(const CCoor& p) {
    return CZone().locate(p, catalog().projectionZones);
  }
  static ZoneLocation inSystemZones(const CCoor& p) {
    return CZone().locate(p, catalog().systemZones);
  }
};

TEST_F(ShippedZones, ProjectedPoints) {
  struct Case {
    const char* what;
    CCoor point;
    ZoneLocation projectionZones, systemZones;
  };
  // The usage text's first example (Guadeloupe, UTM 20 on GRS80).
  const CCoor example = point(643, 920, 657349.300, 1798516.672);
  // Guyane west of 54 degrees W, where EPSG puts UTM 21 rather than 22.
  CCoor west22 = point(486, 0, -54.3, 5.0);
  west22.toProjected(findByCode(catalog().projections, 922));
  CCoor west21 = point(486, 0, -54.3, 5.0);
  west21.toProjected(findByCode(catalog().projections, 921));
  const Case cases[] = {
      {"usage example", example, ZoneLocation::kInProjectionZone, ZoneLocation::kInSystemZone},
      {"usage example in RGAF09", point(915, 920, 657349.300, 1798516.672),
       ZoneLocation::kInProjectionZone, ZoneLocation::kInSystemZone},
      {"at sea west of Guadeloupe", point(643, 920, 500000.0, 1798516.672),
       ZoneLocation::kOutside, ZoneLocation::kOutside},
      {"western Guyane in UTM 22", west22, ZoneLocation::kOutside, ZoneLocation::kInSystemZone},
      {"western Guyane in UTM 21", west21, ZoneLocation::kInProjectionZone,
       ZoneLocation::kInSystemZone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(inProjectionZones(c.point), c.projectionZones);
    EXPECT_EQ(inSystemZones(c.point), c.systemZones);
    EXPECT_EQ(c.point.type, CCoor::kProjected);  // the caller's point is not changed
  }
  const CZone& guadeloupe = *std::find(catalog().systemZones.begin(),
                                       catalog().systemZones.end(), CZone(643, 0, unit::kDegrees, 0, 0, 0, 0));
  EXPECT_TRUE(guadeloupe.contains(example));
}

TEST_F(ShippedZones, CartesianPoint) {
  CCoor p = point(915, 0, -61.52753671, 16.26230511);
  p.toCartesian();
  ASSERT_EQ(p.type, CCoor::kCartesian);
  EXPECT_EQ(inSystemZones(p), ZoneLocation::kInSystemZone);
  EXPECT_EQ(inProjectionZones(p), ZoneLocation::kInSystemZone);  // not projected: any zone of 915
}

// A point that cannot be made geographic lies in no zone.
TEST_F(ShippedZones, UnsupportedProjectionMethod) {
  CPrc unsupported = catalog().projections[3];
  unsupported.method = 4;
  CCoor p = point(643, 920, 657349.300, 1798516.672);
  p.sys.projection = &unsupported;
  EXPECT_FALSE(catalog().systemZones[5].contains(p));
  EXPECT_EQ(inSystemZones(p), ZoneLocation::kOutside);
  EXPECT_EQ(CZone().locate(p, {}), ZoneLocation::kInSystemZone);
}

}  // namespace
}  // namespace lorvi
