#include "catalog/zone.h"

#include <gtest/gtest.h>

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

CCoor geographic(double longitude, double latitude, int angleUnit = unit::kDegrees) {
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
    int expected;
  };
  const Case cases[] = {
      {"no zone at all", projected, {}, CZone::kInSystemZone},
      {"zones of other systems only", projected, {otherSystem}, CZone::kOutside},
      {"system zone and projection zone", projected, {systemZone, projectionZone},
       CZone::kInProjectionZone},
      {"projection zone first", projected, {projectionZone, systemZone},
       CZone::kInProjectionZone},
      {"system zone only", projected, {systemZone}, CZone::kInSystemZone},
      {"zone of another projection", projected, {otherProjection}, CZone::kOutside},
      {"outside the projection zone", outsideProjection, {projectionZone, systemZone},
       CZone::kInSystemZone},
      {"point without projection", plain, {projectionZone}, CZone::kInSystemZone},
      {"point outside", inSystem(geographic(20, 45), system3, nullptr, greenwich),
       {systemZone}, CZone::kOutside},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CZone().locate(c.point, c.zones), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace lorvi
