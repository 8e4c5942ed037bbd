/*
 * Checks how a point changes between geographic, cartesian and projected form, together with its
 * angle unit and meridian. A fixture builds a small catalog whose records refer to one another by
 * address, and its helpers make points that refer to those records and to the catalog's table of
 * projection methods. A test converts a point in place, then reads its coordinates, form, unit,
 * meridian and returned status. Expected values are PROJ figures, hand-worked numbers, or results
 * of the lower-level functions or of a second point. The table must be built after the projections
 * and systems it covers.
 */
#include "catalog/coordinate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "catalog/catalog.h"
#include "geodesy/angle_units.h"
#include "geodesy/ellipsoid.h"
#include "geodesy/helmert.h"
#include "geodesy/prepared_projection.h"
#include "../geodesy/geodesy_fixtures.h"

namespace lorvi {
namespace {

using test::kDegree;

// Compares numbers as they would be printed: with "%.3f" a difference too small to change the
// third decimal goes unseen. Longer text is cut at 127 characters.
std::string formatted(const char* format, double a, double b) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// A small catalog: Greenwich, a Paris meridian in
// grads, and a second record of code 1 (the last one is the reference the
// chain falls back to); GRS80 systems of the Antilles and a Clarke 1880
// system on the Paris meridian with its Lambert tangent cone.
class PointConversion : public ::testing::Test {
 protected:
  // The order matters: ellipsoids and meridians come first because systems and projections store
  // their addresses, and the table of methods comes last.
  void SetUp() override {
    Catalog& c = catalog_;
    // The address of the element just added is kept, here and in the records built from it, so
    // elements must stay in place while others are added.
    grs80_ = &c.ellipsoids.emplace_back(test::grs80());
    clarke_ = &c.ellipsoids.emplace_back(test::clarke1880());
    greenwich_ = &c.meridians.emplace_back(test::meridian(1, 0.0, unit::kDegrees));
    // 2.5969212963 grads times 0.9 is 2.33722917 degrees, or 2°20'14.025", the figure that the
    // tests of packed angles use.
    paris_ = &c.meridians.emplace_back(test::meridian(3, 2.5969212963, unit::kGrads));
    // Has the same code and longitude as greenwich_ but another address, so a test can tell by
    // pointer which of the two a point names.
    reference_ = &c.meridians.emplace_back(test::meridian(1, 0.0, unit::kDegrees));
    guadeloupe_ = &c.geodeticSystems.emplace_back(system(643, grs80_, greenwich_));
    rgaf09_ = &c.geodeticSystems.emplace_back(system(915, grs80_, greenwich_));
    ntf_ = &c.geodeticSystems.emplace_back(system(30, clarke_, paris_));
    c.projections.push_back(test::projectionRecord(
        {2, 0, unit::kDegrees, 0, 0, 0.9996, 0, -63, 500000, 0}, grs80_, greenwich_));
    // This record's angles are in grads and its longitude counts from Paris: the parallel of
    // origin is 52 grads, or 46.8 degrees, and longitude 0 is Paris itself.
    c.projections.push_back(test::projectionRecord(
        {1, 2, unit::kGrads, 0, 0, 0.99987742, 52, 0, 600000, 2200000}, clarke_, paris_));
    // Taken after both records are added, so that no later push_back can move what the pointers
    // refer to.
    utm20_ = &c.projections[0];
    lambert2_ = &c.projections[1];
    // As the data file's reader does once every line is read.
    c.projectionMethods = ProjectionMethods(c.projections, c.geodeticSystems);
  }
  // The ellipsoid may be null, which the test of a system without ellipsoid uses.
  static CReg system(int code, const CElg* ellipsoid, const CLgo* meridian) {
    CReg r;
    r.code = code;
    r.name = "S" + std::to_string(code);
    r.dimension = 3;
    r.ellipsoid = ellipsoid;
    r.meridian = meridian;
    return r;
  }

  // `meridian` is the one the longitude is counted from and need not be the system's own: some
  // tests give a point of the Paris system on Greenwich.
  CCoor geographic(const CReg* system, const CLgo* meridian, AngleUnit unit, double longitude,
                   double latitude, double height = 0.0) const {
    CSysCoor sys;
    sys.system = system;
    sys.meridian = meridian;
    sys.referenceMeridian = reference_;
    // Points into the fixture's catalog. Without this table a projection is refused, as a later
    // test checks.
    sys.methods = &catalog_.projectionMethods;
    CCoor point = CCoor::in(sys, CCoor::kGeographic, unit);
    point.longitude = longitude;
    point.latitude = latitude;
    point.height = height;
    point.verticalType = VerticalType::kEllipsoidalHeight;
    point.pointName = "P1";
    return point;
  }

  // The meridian is the system's own here. No height is given, so a test that goes on to cartesian
  // form sets one itself if it matters.
  CCoor projected(const CReg* system, const CPrc* projection, double easting,
                  double northing) const {
    CSysCoor sys;
    sys.system = system;
    sys.meridian = system->meridian;
    sys.projection = projection;
    sys.referenceMeridian = reference_;
    sys.methods = &catalog_.projectionMethods;
    // The unit concerns the angles; easting and northing do not depend on it.
    CCoor point = CCoor::in(sys, CCoor::kProjected, unit::kDegrees);
    point.easting = easting;
    point.northing = northing;
    point.pointName = "P2";
    return point;
  }

  Catalog catalog_;
  const CElg* grs80_ = nullptr;
  const CElg* clarke_ = nullptr;
  const CLgo* greenwich_ = nullptr;
  const CLgo* paris_ = nullptr;
  const CLgo* reference_ = nullptr;
  const CReg* guadeloupe_ = nullptr;
  const CReg* rgaf09_ = nullptr;
  const CReg* ntf_ = nullptr;
  const CPrc* utm20_ = nullptr;
  const CPrc* lambert2_ = nullptr;
};

TEST_F(PointConversion, UsageCheckFigureInUtm20) {
  // The point lies 1.81 degrees east of the central meridian, -63, hence an easting about 193.5 km
  // beyond the false easting of 500000.
  CCoor point = geographic(guadeloupe_, greenwich_, unit::kDegrees, -61.18920447, 16.24962344);
  EXPECT_EQ(point.toProjected(utm20_), CCoor::kOk);
  EXPECT_EQ(point.type, CCoor::kProjected);
  EXPECT_EQ(point.sys.projection, utm20_);
  EXPECT_FALSE(point.projectionError);
  EXPECT_EQ(formatted("%.3f %.3f", point.easting, point.northing), "693524.850 1797403.586");
  // Convergence in the projection's unit (degrees), negative east of the
  // central meridian, and scale (k - 1) in ppm: PROJ gives 0°30'24.697"
  // (0.50686016) and 1.00006315 there.
  EXPECT_EQ(point.convergenceUnit, unit::kDegrees);
  EXPECT_NEAR(point.convergence, -0.50686016, 2e-8);
  // A scale of 1.00006315 exceeds 1 by 63.15 parts per million.
  EXPECT_NEAR(point.linearAlteration, 63.15, 0.02);
}

TEST_F(PointConversion, UsageExampleFromUtm20ToRgaf09) {
  // E 657349.300 N 1798516.672 in UTM 20 on the Guadeloupe system becomes
  // longitude -61.52753671, latitude 16.26230511 in RGAF09 (EPSG 5495).
  CCoor point = projected(guadeloupe_, utm20_, 657349.300, 1798516.672);
  // The height moves the cartesian point along the normal of the ellipsoid, so it has to be set
  // before toCartesian.
  point.height = -24.0;
  ASSERT_EQ(point.toCartesian(), CCoor::kOk);
  const HelmertParameters p =
      HelmertParameters::fromStored(1.2239, 2.4156, -1.7598, 0.2387, 0.038, -0.16101, -0.04925);
  // The shift works on cartesian coordinates alone, which is why the point is taken to that form
  // first and its three values are copied back by hand.
  const Cartesian moved = helmertForward(p, {point.x, point.y, point.z});
  point.x = moved.x;
  point.y = moved.y;
  point.z = moved.z;
  // The shifted coordinates belong to the new system. It is named before toGeographic, which takes
  // the ellipsoid from the point's system.
  point.sys.system = rgaf09_;
  ASSERT_EQ(point.toGeographic(), CCoor::kOk);
  // toGeographic leaves radians, so the unit is changed before the angles are printed.
  point.setUnit(unit::kDegrees);
  point.changeMeridian(greenwich_);
  EXPECT_EQ(formatted("%.8f %.8f", point.longitude, point.latitude), "-61.52753671 16.26230511");
}

TEST_F(PointConversion, SetUnitConvertsBothAnglesOnce) {
  // Packed angles hold degrees before the point, then two digits of minutes and the seconds:
  // 2.33722917 degrees is 2°20'14.025", written 2.2014025, and 48.8 degrees is 48°48', written
  // 48.48.
  CCoor point = geographic(ntf_, greenwich_, unit::kDegrees, 2.33722916666667, 48.8);
  point.setUnit(unit::kPackedDms);
  EXPECT_EQ(point.unit, unit::kPackedDms);
  EXPECT_NEAR(point.longitude, 2.2014025, 1e-12);
  EXPECT_NEAR(point.latitude, 48.48, 1e-12);
  // Already packed: nothing is normalised.
  CCoor odd = geographic(ntf_, greenwich_, unit::kPackedDms, 10.9500, 10.5960);
  // 95 minutes and 60 seconds are out of range on purpose: a passage through degrees would turn
  // 10.95 into 11.35 and 10.5960 into 11.00, so unchanged values show that no conversion took
  // place.
  odd.setUnit(unit::kPackedDms);
  EXPECT_EQ(odd.longitude, 10.9500);
  EXPECT_EQ(odd.latitude, 10.5960);
}

TEST_F(PointConversion, ReferenceMeridianAddsTheSystemMeridianInThePointUnit) {
  CCoor grads = geographic(ntf_, paris_, unit::kGrads, 1.0, 50.0);
  grads.toReferenceMeridian();
  // 1 grad east of Paris plus the 2.5969212963 grads of Paris itself.
  EXPECT_NEAR(grads.longitude, 3.5969212963, 1e-12);
  EXPECT_EQ(grads.unit, unit::kGrads);
  EXPECT_EQ(grads.latitude, 50.0);
  // The longitude has moved but the point still names Paris; changeMeridian, in the next test,
  // also changes the name.
  EXPECT_EQ(grads.sys.meridian, paris_);
  // Packed: 1°30' + 2°20'14.025" = 3°50'14.025", added in degrees and packed
  // again (the meridian's 10 decimals of a grad hold 1e-8").
  CCoor packed = geographic(ntf_, paris_, unit::kPackedDms, 1.30, 48.3);
  packed.toReferenceMeridian();
  EXPECT_NEAR(packed.longitude, 3.5014025, 2e-12);
  EXPECT_EQ(packed.unit, unit::kPackedDms);
  // Already on the reference meridian: nothing moves.
  CCoor onGreenwich = geographic(ntf_, greenwich_, unit::kGrads, 1.0, 50.0);
  // The system's own meridian is Paris, yet nothing is added: what counts is the meridian the
  // point names.
  onGreenwich.toReferenceMeridian();
  EXPECT_EQ(onGreenwich.longitude, 1.0);
}

TEST_F(PointConversion, ChangeMeridianShiftsOnce) {
  // To the meridian the point already names: nothing, referred or not.
  CCoor same = geographic(ntf_, paris_, unit::kGrads, 1.0, 50.0);
  same.changeMeridian(paris_);
  EXPECT_EQ(same.longitude, 1.0);
  // To the reference, then again to the reference: one shift only.
  CCoor point = geographic(ntf_, paris_, unit::kGrads, 1.0, 50.0);
  point.changeMeridian(greenwich_);
  // The point now names Greenwich, whose longitude is 0, so this call cannot add Paris a second
  // time.
  point.toReferenceMeridian();
  EXPECT_NEAR(point.longitude, 3.5969212963, 1e-12);
  EXPECT_EQ(point.sys.meridian, greenwich_);
  // And back to Paris in degrees.
  point.setUnit(unit::kDegrees);
  // 3.5969212963 grads is 3.23722917 degrees; less the 2.33722917 of Paris, 0.9 degree is left,
  // which is the 1 grad of the start.
  point.changeMeridian(paris_);
  EXPECT_NEAR(point.longitude, 0.9, 1e-12);
  EXPECT_EQ(point.sys.meridian, paris_);
}

TEST_F(PointConversion, CartesianAndBackMatchTheEllipsoidFunctions) {
  CCoor point = geographic(guadeloupe_, greenwich_, unit::kDegrees, -61.5, 16.2, 35.0);
  ASSERT_EQ(point.toCartesian(), CCoor::kOk);
  EXPECT_EQ(point.type, CCoor::kCartesian);
  // The angles are turned into radians here so that the results can be compared exactly, not
  // within a tolerance.
  const Cartesian c =
      geographicToCartesianXyz(grs80_->a, grs80_->e2, -61.5 * kPi / 180, 16.2 * kPi / 180, 35.0);
  EXPECT_EQ(point.x, c.x);
  EXPECT_EQ(point.y, c.y);
  EXPECT_EQ(point.z, c.z);
  ASSERT_EQ(point.toGeographic(), CCoor::kOk);
  // Starts from `c`, which the checks above have shown to equal the point's own coordinates.
  const Geographic g = cartesianToGeographicXyz(c.x, c.y, c.z, grs80_->a, grs80_->e2);
  EXPECT_EQ(point.type, CCoor::kGeographic);
  EXPECT_EQ(point.unit, unit::kRadians);
  EXPECT_EQ(point.longitude, g.lambda);
  EXPECT_EQ(point.latitude, g.phi);
  EXPECT_EQ(point.height, g.h);
}

TEST_F(PointConversion, PointFromParisMeridianComesBackToItThroughCartesian) {
  CCoor point = geographic(ntf_, paris_, unit::kGrads, 1.0, 50.0, 100.0);
  ASSERT_EQ(point.toCartesian(), CCoor::kOk);
  ASSERT_EQ(point.toGeographic(), CCoor::kOk);
  // The longitude is now east of Greenwich, and the point says so.
  EXPECT_EQ(point.sys.meridian, reference_);
  // The expected angle is 1 grad plus the longitude of Paris, times 0.9 for degrees, then in
  // radians.
  EXPECT_NEAR(point.longitude, 3.5969212963 * 0.9 * kDegree, 1e-12);
  point.setUnit(unit::kGrads);
  // The trip through cartesian form loses the original meridian and unit; both have to be asked
  // for again.
  point.changeMeridian(paris_);
  EXPECT_NEAR(point.longitude, 1.0, 1e-10);
  EXPECT_NEAR(point.latitude, 50.0, 1e-10);
  EXPECT_NEAR(point.height, 100.0, 1e-6);
}

TEST_F(PointConversion, UnprojectRefersTheLongitudeToTheReferenceMeridian) {
  // Lambert zone II on the Paris meridian, against PROJ (longitudes east of Greenwich).
  for (const auto& row : test::readTable("lcc_tangent_clarke_paris.txt")) {
    // Columns 2 and 3 of the table are easting and northing; 0 and 1 are the expected longitude
    // and latitude in degrees.
    CCoor point = projected(ntf_, lambert2_, row.number(2), row.number(3));
    ASSERT_EQ(point.unproject(), CCoor::kOk);
    EXPECT_EQ(point.type, CCoor::kGeographic);
    EXPECT_EQ(point.unit, unit::kRadians);
    EXPECT_EQ(point.sys.meridian, reference_);  // the last record of code 1
    point.setUnit(unit::kGrads);
    point.changeMeridian(paris_);
    // Dividing degrees by 0.9 gives grads, and taking away the longitude of Paris counts them from
    // Paris, as the point now does.
    EXPECT_NEAR(point.longitude, row.number(0) / 0.9 - 2.5969212963, 1e-9) << row.fields[0];
    EXPECT_NEAR(point.latitude, row.number(1) / 0.9, 1e-9) << row.fields[1];
  }
}

TEST_F(PointConversion, LambertConvergenceInTheProjectionUnit) {
  // On the central meridian (Paris) the convergence is 0; east of it negative.
  CCoor central = geographic(ntf_, paris_, unit::kGrads, 0.0, 51.0);
  ASSERT_EQ(central.toProjected(lambert2_), CCoor::kOk);
  EXPECT_EQ(central.convergenceUnit, unit::kGrads);
  EXPECT_NEAR(central.convergence, 0.0, 1e-14);
  EXPECT_NEAR(central.easting, 600000.0, 1e-6);
  CCoor east = geographic(ntf_, paris_, unit::kGrads, 2.0, 51.0);
  ASSERT_EQ(east.toProjected(lambert2_), CCoor::kOk);
  // On this cone the convergence is the longitude difference times the sine of the parallel of
  // origin: 2 grads times sin(46.8°), about 1.458 grads, negative to the east.
  EXPECT_NEAR(east.convergence, -2.0 * std::sin(52 * 0.9 * kDegree), 1e-12);
  // Scale k0 on the parallel of origin.
  CCoor onParallel = geographic(ntf_, paris_, unit::kGrads, 2.0, 52.0);
  ASSERT_EQ(onParallel.toProjected(lambert2_), CCoor::kOk);
  // The scale 0.99987742 is 122.58 parts per million below 1, so the alteration is negative.
  EXPECT_NEAR(onParallel.linearAlteration, (0.99987742 - 1) * 1e6, 1e-6);
}

TEST_F(PointConversion, PlaneAloneIsThePlaneOfTheFullProjection) {
  // Without the scale, the plane is the same to the bit on both methods, and
  // the convergence and alteration stay 0; a point beyond the domain is
  // refused all the same.
  const struct {
    // One case for each of the catalog's two projection methods.
    CCoor point;
    const CPrc* projection;
  } cases[] = {
      {geographic(guadeloupe_, greenwich_, unit::kDegrees, -61.18920447, 16.24962344), utm20_},
      {geographic(ntf_, paris_, unit::kGrads, 2.0, 51.0), lambert2_},
  };
  for (const auto& c : cases) {
    CCoor full = c.point;
    CCoor plane = c.point;
    // Set on a copy, so both points start from the same angles and differ in this flag alone.
    plane.withScale = false;
    ASSERT_EQ(full.toProjected(c.projection), CCoor::kOk);
    ASSERT_EQ(plane.toProjected(c.projection), CCoor::kOk);
    EXPECT_EQ(plane.easting, full.easting);
    EXPECT_EQ(plane.northing, full.northing);
    // Shows that the convergence is not 0 at this point, without which the zero expected next
    // would prove nothing.
    EXPECT_NE(full.convergence, 0.0);
    EXPECT_EQ(plane.convergence, 0.0);
    EXPECT_EQ(plane.linearAlteration, 0.0);
  }
  // 120 degrees east is 183 degrees from the central meridian at -63, on the far side of the
  // globe.
  CCoor beyond = geographic(guadeloupe_, greenwich_, unit::kDegrees, 120.0, 10.0);
  beyond.withScale = false;
  EXPECT_NE(beyond.toProjected(utm20_), CCoor::kOk);
  EXPECT_TRUE(beyond.projectionError);
}

TEST_F(PointConversion, SinesFromTheCartesianFormServeOnlyTheAnglesTheyWereFoundFor) {
  // A point made geographic from cartesian keeps the sines of its angles for
  // its projection; once its angles change they no longer serve. Each
  // projection must match that of the same angles given afresh.
  const CCoor start = geographic(guadeloupe_, greenwich_, unit::kDegrees, -61.5, 16.2, 35.0);
  // Gives the same angles in the same unit to a point that was never cartesian and so holds no
  // kept sines. The height is left out, as the plane does not depend on it.
  auto projectedAfresh = [&](const CCoor& point) {
    CCoor fresh = geographic(guadeloupe_, greenwich_, point.unit, point.longitude, point.latitude);
    EXPECT_EQ(fresh.toProjected(utm20_), CCoor::kOk);
    return fresh;
  };
  const struct {
    const char* change;
    // A plain function pointer is enough because the lambdas capture nothing. The longitude and
    // latitude cases write the fields directly, in radians, with no method call that could drop
    // the kept sines.
    void (*apply)(CCoor&);
  } cases[] = {
      {"none", [](CCoor&) {}},
      {"longitude", [](CCoor& p) { p.longitude += 0.01; }},
      {"latitude", [](CCoor& p) { p.latitude -= 0.02; }},
      {"unit", [](CCoor& p) { p.setUnit(unit::kGrads); }},
  };
  for (const auto& c : cases) {
    CCoor point = start;
    ASSERT_EQ(point.toCartesian(), CCoor::kOk);
    ASSERT_EQ(point.toGeographic(), CCoor::kOk);
    EXPECT_TRUE(point.knownSines.valid);
    c.apply(point);
    const CCoor expected = projectedAfresh(point);
    ASSERT_EQ(point.toProjected(utm20_), CCoor::kOk) << c.change;
    // A tolerance is needed, as sines found from cartesian coordinates may differ in the last
    // digits from those computed from the angles.
    EXPECT_NEAR(point.easting, expected.easting, 1e-9) << c.change;
    EXPECT_NEAR(point.northing, expected.northing, 1e-9) << c.change;
    EXPECT_NEAR(point.convergence, expected.convergence, 1e-12) << c.change;
  }
}

// Exact equality is expected because both sides use the same projection record and ellipsoid, one
// through the catalog's table and one set up here.
TEST_F(PointConversion, ProjectedWithTheCatalogsMethodOfItsOwnRecords) {
  // The catalog's method of the point's projection on the point's ellipsoid
  // gives the values of that method set up from the records themselves, both
  // ways; a point whose system holds no catalog methods is refused, never
  // projected with a method of other records.
  const CCoor point = geographic(guadeloupe_, greenwich_, unit::kDegrees, -61.189, 16.2496);
  const std::optional<PreparedProjection> own = prepareProjection(*utm20_, *grs80_);
  ASSERT_TRUE(own.has_value());
  const std::optional<ProjectedPoint> expected = own->project({-61.189 * kDegree, 16.2496 * kDegree});
  ASSERT_TRUE(expected.has_value());
  CCoor projected = point;
  ASSERT_EQ(projected.toProjected(utm20_), CCoor::kOk);
  EXPECT_EQ(projected.easting, expected->plane.easting);
  EXPECT_EQ(projected.northing, expected->plane.northing);
  const std::optional<GeographicPoint> back = own->inverse(expected->plane);
  ASSERT_TRUE(back.has_value());
  CCoor geographicAgain = projected;
  ASSERT_EQ(geographicAgain.toGeographic(), CCoor::kOk);
  EXPECT_EQ(geographicAgain.longitude, back->lambda);
  EXPECT_EQ(geographicAgain.latitude, back->phi);

  const ProjectionMethods& methods = catalog_.projectionMethods;
  // The table holds a method for each ellipsoid of the systems: a projection can be found on
  // Clarke 1880 too, and the two methods are distinct objects.
  EXPECT_NE(methods.find(utm20_, clarke_), nullptr);
  EXPECT_NE(methods.find(utm20_, grs80_), methods.find(utm20_, clarke_));
  EXPECT_EQ(methods.find(nullptr, grs80_), nullptr);
  EXPECT_EQ(methods.find(utm20_, nullptr), nullptr);

  CCoor bare = point;
  bare.sys.methods = nullptr;
  EXPECT_EQ(bare.toProjected(utm20_), CCoor::kUnsupportedProjection);
  EXPECT_TRUE(bare.projectionError);
  CCoor bareProjected = projected;
  bareProjected.sys.methods = nullptr;
  EXPECT_EQ(bareProjected.toGeographic(), CCoor::kUnsupportedProjection);
  // After a refusal the point keeps its projected form, so its coordinates still mean what its
  // type says.
  EXPECT_EQ(bareProjected.type, CCoor::kProjected);
}

TEST_F(PointConversion, UnsupportedProjectionsAreReportedAndRecorded) {
  CPrc method4 = *utm20_;
  // A changed copy of the UTM record, which is not in the catalog, so the catalog's own projection
  // stays as it was.
  method4.method = 4;
  CCoor point = geographic(guadeloupe_, greenwich_, unit::kDegrees, -61.5, 16.2);
  point.easting = 123.0;
  point.northing = 456.0;
  EXPECT_EQ(point.project(&method4), CCoor::kUnsupportedProjection);
  EXPECT_TRUE(point.projectionError);
  // A refused projection still turns the point into projected form, with the easting and northing
  // it had before. Callers must look at the status or projectionError, not at the type.
  EXPECT_EQ(point.type, CCoor::kProjected);
  EXPECT_EQ(point.easting, 123.0);
  EXPECT_EQ(point.northing, 456.0);

  CPrc badVariant = *lambert2_;
  badVariant.variant = 5;
  CCoor other = geographic(ntf_, paris_, unit::kGrads, 1.0, 50.0);
  EXPECT_EQ(other.toProjected(&badVariant), CCoor::kUnsupportedProjection);
  EXPECT_TRUE(other.projectionError);
  // The projection asked for is recorded even though it could not be applied.
  EXPECT_EQ(other.sys.projection, &badVariant);
  // Unprojecting with it leaves the point as it was.
  const double easting = other.easting;
  EXPECT_EQ(other.toGeographic(), CCoor::kUnsupportedProjection);
  EXPECT_EQ(other.type, CCoor::kProjected);
  EXPECT_EQ(other.easting, easting);
  // The meridian stays Paris because the longitude was not computed again; a successful call would
  // have named the reference meridian.
  EXPECT_EQ(other.sys.meridian, paris_);

  CCoor none = geographic(guadeloupe_, greenwich_, unit::kDegrees, -61.5, 16.2);
  EXPECT_EQ(none.project(nullptr), CCoor::kUnsupportedProjection);
  EXPECT_TRUE(none.projectionError);
}

// PROJ (proj -V +proj=laea +lat_0=16 +lon_0=-61 +ellps=GRS80) at 61.5 W
// 16.2 N: meridian scale 1.00000524, convergence -0.13878942 degrees
// (counted the other way here).
TEST_F(PointConversion, EqualAreaCarriesItsMeridianScaleAndConvergence) {
  const std::vector<CPrc> projections = {
      test::projectionRecord({6, 0, unit::kDegrees, 0, 0, 0, 16, -61, 0, 0}, grs80_, greenwich_)};
  const CPrc& laea = projections[0];
  // The fixture's table has no record of this method, so the test builds its own. The vector of
  // records stays alive beside it, and the point is projected with the address of the element
  // inside it.
  const ProjectionMethods methods(projections, catalog_.geodeticSystems);
  CCoor point = geographic(guadeloupe_, greenwich_, unit::kDegrees, -61.5, 16.2);
  point.sys.methods = &methods;
  // Arbitrary values set beforehand, so that a projection that left the fields alone would be
  // noticed.
  point.linearAlteration = 77.0;
  point.convergence = 0.3;
  ASSERT_EQ(point.toProjected(&laea), CCoor::kOk);
  EXPECT_TRUE(point.scaleComputed);
  EXPECT_NEAR(point.linearAlteration, 5.24, 0.006);
  EXPECT_EQ(point.convergenceUnit, unit::kDegrees);
  // PROJ gives the opposite sign. Here the convergence is positive west of the central meridian,
  // as this point is, in keeping with the negative values found to the east in the other tests.
  EXPECT_NEAR(point.convergence, 0.13878942, 1e-8);
  ASSERT_EQ(point.toGeographic(), CCoor::kOk);
  point.setUnit(unit::kDegrees);
  EXPECT_NEAR(point.longitude, -61.5, 1e-10);
  EXPECT_NEAR(point.latitude, 16.2, 1e-10);
}

TEST_F(PointConversion, SystemWithoutEllipsoidLeavesThePointAlone) {
  const CReg bare = system(99, nullptr, greenwich_);
  CCoor point = geographic(&bare, greenwich_, unit::kDegrees, -61.5, 16.2);
  EXPECT_EQ(point.geographicToCartesian(), CCoor::kNoEllipsoid);
  EXPECT_EQ(point.type, CCoor::kGeographic);
  EXPECT_EQ(point.longitude, -61.5);
  EXPECT_EQ(point.project(utm20_), CCoor::kUnsupportedProjection);
  CCoor cartesian = point;
  // Set by hand, since without an ellipsoid the point cannot reach cartesian form by conversion.
  cartesian.type = CCoor::kCartesian;
  EXPECT_EQ(cartesian.cartesianToGeographic(), CCoor::kNoEllipsoid);
  EXPECT_EQ(cartesian.type, CCoor::kCartesian);
}

// Every member that `in` does not name keeps its default, whatever point
// the variable held before: nothing of an earlier point is carried over.
TEST_F(PointConversion, PointInASystemStartsFromTheDefaults) {
  CSysCoor sys;
  sys.system = ntf_;
  sys.meridian = paris_;
  sys.projection = lambert2_;
  // Fills the variable with another point and odd values first, so that a field left over after
  // the assignment would show.
  CCoor p = geographic(guadeloupe_, greenwich_, unit::kDegrees, -61.5, 16.25, 40.0);
  p.x = 1;
  p.altitude = 9;
  p.convergence = 10;
  p.linearAlteration = 11;
  p.projectionError = true;
  p.transfoPrecision = 5;
  p = CCoor::in(sys, CCoor::kProjected, unit::kGrads);
  EXPECT_EQ(p.sys.system, ntf_);
  EXPECT_EQ(p.sys.meridian, paris_);
  EXPECT_EQ(p.sys.projection, lambert2_);
  EXPECT_EQ(p.type, CCoor::kProjected);
  EXPECT_EQ(p.unit, unit::kGrads);
  // The convergence takes the unit passed for the angles.
  EXPECT_EQ(p.convergenceUnit, unit::kGrads);
  // A fresh point serves as the measure for the coordinates, so the comparison holds whatever
  // their defaults are.
  const CCoor defaults;
  const double mine[] = {p.x,        p.y,        p.z,       p.longitude,   p.latitude,
                         p.height,   p.easting,  p.northing, p.altitude,   p.convergence,
                         p.linearAlteration};
  const double theirs[] = {defaults.x,        defaults.y,         defaults.z,
                           defaults.longitude, defaults.latitude,  defaults.height,
                           defaults.easting,   defaults.northing,  defaults.altitude,
                           defaults.convergence, defaults.linearAlteration};
  EXPECT_TRUE(sameBits(mine, theirs));
  EXPECT_EQ(p.verticalType, defaults.verticalType);
  EXPECT_FALSE(p.projectionError);
  EXPECT_TRUE(p.withScale);
  EXPECT_FALSE(p.knownSines.valid);
  EXPECT_EQ(p.pointName, "");
  EXPECT_EQ(p.geoidPrecision, 0);
  EXPECT_EQ(p.transfoPrecision, 0);
}

TEST_F(PointConversion, AssignPositionTakesWhatPlacesThePointAndNothingElse) {
  CSysCoor sys;
  sys.system = ntf_;
  sys.meridian = paris_;
  sys.projection = lambert2_;
  sys.referenceMeridian = reference_;
  CCoor p = CCoor::in(sys, CCoor::kGeographic, unit::kGrads);
  // The numbers differ from one field to the next, so a value copied into the wrong field would be
  // seen. The geographic form gives the position; the other coordinates are there to be carried
  // along.
  p.x = 1;
  p.y = 2;
  p.z = 3;
  p.longitude = 2.0;
  p.latitude = 51.0;
  p.height = 6;
  p.easting = 7;
  p.northing = 8;
  p.altitude = 9;
  p.verticalType = VerticalType::kAltitude;
  p.convergence = 10;
  p.convergenceUnit = AngleUnit::kGrads;
  p.linearAlteration = 11;
  p.projectionError = true;
  p.pointName = "B12";
  p.geoidPrecision = 4;
  p.transfoPrecision = 5;
  CCoor q = geographic(guadeloupe_, greenwich_, unit::kDegrees, -61.5, 16.25, 40.0);
  // Differs from both the default and the value in p, so the check below proves that q keeps its
  // own setting.
  q.withScale = false;
  q.assignPosition(p);
  // The position, as p gives it.
  EXPECT_EQ(q.type, p.type);
  EXPECT_EQ(q.unit, p.unit);
  EXPECT_EQ(q.x, 1);
  EXPECT_EQ(q.y, 2);
  EXPECT_EQ(q.z, 3);
  EXPECT_EQ(q.longitude, 2.0);
  EXPECT_EQ(q.latitude, 51.0);
  EXPECT_EQ(q.height, 6);
  EXPECT_EQ(q.easting, 7);
  EXPECT_EQ(q.northing, 8);
  EXPECT_EQ(q.sys.system, ntf_);
  EXPECT_EQ(q.sys.meridian, paris_);
  EXPECT_EQ(q.sys.projection, lambert2_);
  EXPECT_EQ(q.sys.referenceMeridian, reference_);
  // Everything else, as q had it.
  EXPECT_EQ(q.pointName, "P1");
  // The altitude stays at 0 although p holds 9, and the vertical type stays the one the helper
  // set: neither is part of the position.
  EXPECT_EQ(q.altitude, 0);
  EXPECT_EQ(q.verticalType, VerticalType::kEllipsoidalHeight);
  EXPECT_EQ(q.convergence, 0);
  EXPECT_EQ(q.linearAlteration, 0);
  EXPECT_FALSE(q.projectionError);
  EXPECT_FALSE(q.withScale);
  EXPECT_EQ(q.geoidPrecision, 0);
  EXPECT_EQ(q.transfoPrecision, 0);
  // A change of form reads nothing that was not taken.
  CCoor whole = p;
  // A full copy of p is the measure: if assignPosition had missed something the conversion needs,
  // such as the height or the system, the cartesian coordinates would differ.
  ASSERT_EQ(whole.toCartesian(), CCoor::kOk);
  ASSERT_EQ(q.toCartesian(), CCoor::kOk);
  EXPECT_EQ(q.x, whole.x);
  EXPECT_EQ(q.y, whole.y);
  EXPECT_EQ(q.z, whole.z);
}

}  // namespace
}  // namespace lorvi
