// Properties of each projection method that hold whatever the reference.
#include <gtest/gtest.h>

#include <cmath>

#include "geodesy/angle_units.h"
#include "geodesy/ellipsoid.h"
#include "geodesy/gauss_laborde.h"
#include "geodesy/lambert_azimuthal_equal_area.h"
#include "geodesy/lambert_conformal_conic.h"
#include "geodesy/map_projection.h"
#include "geodesy/transverse_mercator.h"
#include "geodesy_fixtures.h"

namespace lorvi {
namespace {

using test::kDegree;
using test::projectGeographic;
using test::projectToPlane;
using test::unprojectPlane;
using test::ProjectionRecordValues;

const CElg kGrs80 = test::grs80();
const CElg kInternational = test::international1924();
const CLgo kProjectionGreenwich = test::meridian(1, 0.0, unit::kDegrees);

const ProjectionRecordValues kUtm20{2, 0, unit::kDegrees, 0, 0, 0.9996, 0, -63, 500000, 0};
const ProjectionRecordValues kLambert93{1, 3, unit::kDegrees, 49, 44, 0, 46.5, 3, 700000, 6600000};
const ProjectionRecordValues kLambertTangent{1,          1,    unit::kDegrees, 0,      0,
                                     0.99987742, 46.8, 2.33722917,     600000, 2200000};
const ProjectionRecordValues kGaussLaborde{
    5, 0, unit::kDegrees, 0, 0, 1, -21.1166666667, 55.5333333333, 160000, 50000};
const ProjectionRecordValues kLaeaOblique{6, 0, unit::kDegrees, 0, 0, 0, 52, 10, 4321000, 3210000};
const ProjectionRecordValues kLaeaNorth{6, 0, unit::kDegrees, 0, 0, 0, 90, -40, 1000000, 2000000};
const ProjectionRecordValues kLaeaSouth{6, 0, unit::kDegrees, 0, 0, 0, -90, 30, 0, 0};

CPrc record(const ProjectionRecordValues& parameters, const CElg& ellipsoid = kGrs80) {
  return test::projectionRecord(parameters, &ellipsoid, &kProjectionGreenwich);
}

PlanePoint forward(const CPrc& p, double lonDegrees, double latDegrees, const CElg& e = kGrs80) {
  const auto projected = projectGeographic(p, e, {lonDegrees * kDegree, latDegrees * kDegree});
  EXPECT_TRUE(projected.has_value());
  return projected ? projected->plane : PlanePoint{};
}

struct RoundTripCase {
  const char* name;
  ProjectionRecordValues parameters;
  double reachDegrees;  // how far from the origin the points go
};

// Direct then inverse gives back the point within 1e-10 rad, for points
// within 10 degrees of the origin (3 for Gauss-Laborde).
TEST(Projection, InverseOfDirectReturnsThePoint) {
  const RoundTripCase cases[] = {
      {"transverse Mercator", kUtm20, 10},        {"Lambert secant", kLambert93, 10},
      {"Lambert tangent", kLambertTangent, 10},   {"Gauss-Laborde", kGaussLaborde, 3},
      {"equal-area oblique", kLaeaOblique, 10},   {"equal-area north polar", kLaeaNorth, 10},
      {"equal-area south polar", kLaeaSouth, 10},
  };
  for (const auto& c : cases) {
    const CPrc p = record(c.parameters);
    const double lon0 = c.parameters.lambda0, lat0 = c.parameters.phi0;
    for (double dLon = -c.reachDegrees; dLon <= c.reachDegrees; dLon += c.reachDegrees / 4) {
      for (double dLat = -c.reachDegrees; dLat <= c.reachDegrees; dLat += c.reachDegrees / 4) {
        const double lat = lat0 + dLat;
        if (std::fabs(lat) >= 90.0) continue;
        const GeographicPoint g{(lon0 + dLon) * kDegree, lat * kDegree};
        const auto plane = projectGeographic(p, kGrs80, g);
        ASSERT_TRUE(plane.has_value());
        const auto back = unprojectPlane(p, kGrs80, plane->plane);
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(std::remainder(back->lambda - g.lambda, 2 * kPi), 0.0, 1e-10)
            << c.name << " " << lon0 + dLon << " " << lat;
        EXPECT_NEAR(back->phi, g.phi, 1e-10) << c.name << " " << lon0 + dLon << " " << lat;
      }
    }
  }
}

// projectGeographic gives, to the last bit, the plane of the method's
// forward and the scale and convergence of its scaleAt.
template <class Method>
void expectForwardAndScaleOf(const Method& method, const CPrc& p, const char* name) {
  for (double dLon : {-3.0, 0.0, 2.5}) {
    for (double dLat : {-2.0, 0.0, 1.5}) {
      SCOPED_TRACE(testing::Message() << name << " " << dLon << " " << dLat);
      const GeographicPoint g{(p.lambda0 + dLon) * kDegree, (p.phi0 + dLat) * kDegree};
      const auto projected = projectGeographic(p, kGrs80, g);
      ASSERT_TRUE(projected.has_value());
      ASSERT_TRUE(projected->scale.has_value());
      const PlanePoint plane = method.forward(g);
      const PointScale scale = method.scaleAt(g);
      EXPECT_EQ(projected->plane.easting, plane.easting);
      EXPECT_EQ(projected->plane.northing, plane.northing);
      EXPECT_EQ(projected->scale->k, scale.k);
      EXPECT_EQ(projected->scale->gamma, scale.gamma);
    }
  }
}

TEST(Projection, PlaneAndScaleAreThoseOfTheMethod) {
  const CPrc utm = record(kUtm20);
  const CPrc secant = record(kLambert93);
  const CPrc tangent = record(kLambertTangent);
  const CPrc gaussLaborde = record(kGaussLaborde);
  expectForwardAndScaleOf(*test::built<TransverseMercator>(utm, kGrs80), utm, "transverse Mercator");
  expectForwardAndScaleOf(*test::built<LambertConformalConic>(secant, kGrs80), secant,
                          "Lambert secant");
  expectForwardAndScaleOf(*test::built<LambertConformalConic>(tangent, kGrs80), tangent,
                          "Lambert tangent");
  expectForwardAndScaleOf(*test::built<GaussLaborde>(gaussLaborde, kGrs80), gaussLaborde, "Gauss-Laborde");
}

TEST(TransverseMercator, CentralMeridianIsTheScaledMeridianArc) {
  const TransverseMercator tm = *test::built<TransverseMercator>(record(kUtm20), kGrs80);
  for (double lat : {-40.0, 0.0, 16.25, 60.0}) {
    const GeographicPoint g{-63 * kDegree, lat * kDegree};
    const PlanePoint p = tm.forward(g);
    EXPECT_NEAR(p.easting, 500000.0, 1e-3) << lat;
    EXPECT_NEAR(p.northing, kGrs80.a * 0.9996 * meridianArc(g.phi, kGrs80.e2), 1e-3) << lat;
    const PointScale s = tm.scaleAt(g);
    EXPECT_NEAR(s.k, 0.9996, 1e-12);
    EXPECT_NEAR(s.gamma, 0.0, 1e-15);
  }
  // East of the central meridian in the north the meridians lean west of grid north.
  const GeographicPoint east{-61 * kDegree, 16 * kDegree};
  const PointScale s = tm.scaleAt(east);
  EXPECT_LT(s.gamma, 0.0);
  EXPECT_GT(s.k, 0.9996);
}

TEST(TransverseMercator, SinesGivenWithThePointChangeNothingButLastBits) {
  // A point that comes with the sines and cosines of its angles projects as
  // the same point without them: the plane to 1e-8 m, scale and convergence
  // to a few units in the last place. Points on both sides of the central
  // meridian and of the equator, up to 30 degrees off and 85 degrees of latitude.
  const TransverseMercator tm = *test::built<TransverseMercator>(record(kUtm20), kGrs80);
  for (double lon : {-93.0, -70.5, -63.0, -61.2, -55.0, -33.0}) {
    for (double lat : {-85.0, -40.0, -5.5, 0.0, 16.25, 48.0, 85.0}) {
      const GeographicPoint bare{lon * kDegree, lat * kDegree};
      GeographicPoint given = bare;
      given.sines = AngleSines{std::sin(bare.phi), std::cos(bare.phi), std::sin(bare.lambda),
                               std::cos(bare.lambda)};
      const ProjectedPoint expected = tm.project(bare);
      const ProjectedPoint actual = tm.project(given);
      ASSERT_TRUE(expected.scale && actual.scale) << lon << " " << lat;
      EXPECT_NEAR(actual.plane.easting, expected.plane.easting, 1e-8) << lon << " " << lat;
      EXPECT_NEAR(actual.plane.northing, expected.plane.northing, 1e-8) << lon << " " << lat;
      EXPECT_NEAR(actual.scale->k, expected.scale->k, 1e-14) << lon << " " << lat;
      EXPECT_NEAR(actual.scale->gamma, expected.scale->gamma, 1e-14) << lon << " " << lat;
      const PlanePoint plane = tm.forward(given);
      EXPECT_EQ(plane.easting, actual.plane.easting);
      EXPECT_EQ(plane.northing, actual.plane.northing);
    }
  }
  // At a pole, where cos phi is exactly 0, the point still projects onto the
  // central meridian at the quarter meridian.
  GeographicPoint pole{-61.0 * kDegree, kHalfPi};
  pole.sines = AngleSines{1.0, 0.0, std::sin(pole.lambda), std::cos(pole.lambda)};
  const PlanePoint p = tm.forward(pole);
  EXPECT_NEAR(p.easting, 500000.0, 1e-6);
  EXPECT_NEAR(p.northing, kGrs80.a * 0.9996 * meridianArc(kHalfPi, kGrs80.e2), 1e-6);
}

TEST(TransverseMercator, LatitudeOfOriginMovesTheFalseNorthing) {
  ProjectionRecordValues parameters = kUtm20;
  parameters.phi0 = 10;
  const TransverseMercator tm = *test::built<TransverseMercator>(record(parameters), kGrs80);
  const PlanePoint origin = tm.forward({-63 * kDegree, 10 * kDegree});
  EXPECT_NEAR(origin.easting, 500000.0, 1e-6);
  EXPECT_NEAR(origin.northing, 0.0, 1e-6);
}

TEST(LambertConformalConic, ConvergenceAndScaleOnTheCone) {
  const CPrc p = record(kLambert93);
  const auto cone = test::built<LambertConformalConic>(p, kGrs80);
  ASSERT_TRUE(cone.has_value());
  // The cone constant of Lambert-93 as its national mapping agency publishes
  // it; PROJ agrees (convergence 2.90243106 degrees at 4 degrees east of the
  // central meridian, with the opposite sign convention).
  const double n = 0.7256077650532670;
  // Convergence n (lambda0 - lambda): 0 on the central meridian, negative east of it.
  const GeographicPoint central{3 * kDegree, 47 * kDegree};
  EXPECT_NEAR(cone->scaleAt(central).gamma, 0.0, 1e-16);
  const GeographicPoint east{7 * kDegree, 47 * kDegree};
  EXPECT_NEAR(cone->scaleAt(east).gamma, n * (-4 * kDegree), 1e-15);
  // The secant cone keeps the scale on its two standard parallels.
  for (double lat : {44.0, 49.0}) {
    const GeographicPoint g{1 * kDegree, lat * kDegree};
    EXPECT_NEAR(cone->scaleAt(g).k, 1.0, 1e-12) << lat;
  }
  // The origin is at the false easting and northing.
  const PlanePoint origin = cone->forward({3 * kDegree, 46.5 * kDegree});
  EXPECT_NEAR(origin.easting, 700000.0, 1e-6);
  EXPECT_NEAR(origin.northing, 6600000.0, 1e-6);
}

TEST(LambertConformalConic, TangentConeHasScaleK0OnItsParallel) {
  const auto cone = test::built<LambertConformalConic>(record(kLambertTangent), kGrs80);
  ASSERT_TRUE(cone.has_value());
  const GeographicPoint g{5 * kDegree, 46.8 * kDegree};
  EXPECT_NEAR(cone->scaleAt(g).k, 0.99987742, 1e-12);
  const PlanePoint origin = cone->forward({2.33722917 * kDegree, 46.8 * kDegree});
  EXPECT_NEAR(origin.easting, 600000.0, 1e-6);
  EXPECT_NEAR(origin.northing, 2200000.0, 1e-6);
}

TEST(LambertConformalConic, VariantsOtherThanTangentOrSecantAreRefused) {
  for (int variant : {0, 4, -1}) {
    ProjectionRecordValues parameters = kLambert93;
    parameters.variant = variant;
    const CPrc p = record(parameters);
    EXPECT_FALSE(test::built<LambertConformalConic>(p, kGrs80).has_value()) << variant;
    EXPECT_FALSE(projectGeographic(p, kGrs80, {0.1, 0.8}).has_value()) << variant;
    EXPECT_FALSE(unprojectPlane(p, kGrs80, {700000, 6600000}).has_value()) << variant;
  }
  // Without its own ellipsoid the cone has no constants.
  CPrc orphan = record(kLambert93);
  orphan.ellipsoid = nullptr;
  EXPECT_FALSE(projectGeographic(orphan, kGrs80, {0.1, 0.8}).has_value());
}

TEST(LambertConformalConic, AnglesInPackedDmsOrHoursAreReadAsProjectionAngles) {
  // 44°, 49°, 46°30', 3° in packed DMS; the same numbers in hours are degrees.
  ProjectionRecordValues packed = kLambert93;
  packed.unit = unit::kPackedDms;
  packed.phi0 = 46.30;
  ProjectionRecordValues hours = kLambert93;
  hours.unit = unit::kHours;
  const PlanePoint reference = forward(record(kLambert93), 5.5, 48.2);
  for (const ProjectionRecordValues& parameters : {packed, hours}) {
    const PlanePoint p = forward(record(parameters), 5.5, 48.2);
    EXPECT_NEAR(p.easting, reference.easting, 1e-6) << numberOf(parameters.unit);
    EXPECT_NEAR(p.northing, reference.northing, 1e-6) << numberOf(parameters.unit);
  }
}

TEST(LambertConformalConic, ConstantsComeFromTheProjectionEllipsoid) {
  // Hayford constants, GRS80 point formulas: differs from all-GRS80 and all-Hayford.
  const CPrc mixed = record(kLambert93, kInternational);
  const PlanePoint onGrs80 = forward(record(kLambert93), 5.5, 48.2);
  const PlanePoint onBoth = forward(record(kLambert93, kInternational), 5.5, 48.2, kInternational);
  const PlanePoint p = forward(mixed, 5.5, 48.2, kGrs80);
  EXPECT_GT(std::fabs(p.northing - onGrs80.northing), 1.0);
  EXPECT_GT(std::fabs(p.northing - onBoth.northing), 1.0);
}

TEST(GaussLaborde, OriginProjectsToTheFalseOrigin) {
  const GaussLaborde gl = *test::built<GaussLaborde>(record(kGaussLaborde, kInternational), kInternational);
  const GeographicPoint origin{55.5333333333 * kDegree, -21.1166666667 * kDegree};
  const PlanePoint p = gl.forward(origin);
  EXPECT_NEAR(p.easting, 160000.0, 1e-3);
  EXPECT_NEAR(p.northing, 50000.0, 1e-3);
  const PointScale s = gl.scaleAt(origin);
  EXPECT_NEAR(s.k, 1.0, 1e-12);
  EXPECT_NEAR(s.gamma, 0.0, 1e-15);
}

TEST(GaussLaborde, LongitudeOfOriginIgnoresTheRecordMeridian) {
  const CLgo shifted = test::meridian(7, 2.0, unit::kDegrees);
  const CPrc withMeridian = test::projectionRecord(kGaussLaborde, &kInternational, &shifted);
  const PlanePoint a = forward(withMeridian, 55.6, -21.2, kInternational);
  const PlanePoint b = forward(record(kGaussLaborde, kInternational), 55.6, -21.2, kInternational);
  EXPECT_EQ(a.easting, b.easting);
  EXPECT_EQ(a.northing, b.northing);
}

TEST(LambertAzimuthalEqualArea, OriginAndPoles) {
  const LambertAzimuthalEqualArea oblique = *test::built<LambertAzimuthalEqualArea>(record(kLaeaOblique), kGrs80);
  const PlanePoint origin = oblique.forward({10 * kDegree, 52 * kDegree});
  EXPECT_NEAR(origin.easting, 4321000.0, 1e-6);
  EXPECT_NEAR(origin.northing, 3210000.0, 1e-6);
  const GeographicPoint back = oblique.inverse({4321000.0, 3210000.0});
  EXPECT_EQ(back.lambda, 10 * kDegree);
  EXPECT_EQ(back.phi, 52 * kDegree);
  // The north pole, seen from the oblique origin, comes back as the pole.
  const PlanePoint pole = oblique.forward({10 * kDegree, kHalfPi});
  const GeographicPoint poleBack = oblique.inverse(pole);
  EXPECT_NEAR(poleBack.phi, kHalfPi, 1e-9);
  EXPECT_TRUE(std::isfinite(poleBack.lambda));

  const LambertAzimuthalEqualArea north = *test::built<LambertAzimuthalEqualArea>(record(kLaeaNorth), kGrs80);
  const PlanePoint northPole = north.forward({0.3, kHalfPi});
  EXPECT_NEAR(northPole.easting, 1000000.0, 1e-6);
  EXPECT_NEAR(northPole.northing, 2000000.0, 1e-6);
  EXPECT_EQ(north.inverse({1000000.0, 2000000.0}).phi, kHalfPi);
  const LambertAzimuthalEqualArea south = *test::built<LambertAzimuthalEqualArea>(record(kLaeaSouth), kGrs80);
  EXPECT_EQ(south.inverse({0.0, 0.0}).phi, -kHalfPi);
}

// The equal-area method carries its scale along the meridian and its
// convergence: at its origin both are those of the tangent plane (1 and 0),
// and at the pole of a polar aspect, where every meridian meets, neither has
// a value while the point itself is projected.
TEST(LambertAzimuthalEqualArea, CarriesItsMeridianScaleAndConvergence) {
  const auto origin = projectGeographic(record(kLaeaOblique), kGrs80, {10 * kDegree, 52 * kDegree});
  ASSERT_TRUE(origin.has_value());
  ASSERT_TRUE(origin->scale.has_value());
  EXPECT_NEAR(origin->scale->k, 1.0, 1e-10);
  EXPECT_NEAR(origin->scale->gamma, 0.0, 1e-10);
  const auto pole = projectGeographic(record(kLaeaNorth), kGrs80, {0.3, kHalfPi});
  ASSERT_TRUE(pole.has_value());
  EXPECT_NEAR(pole->plane.easting, 1000000.0, 1e-6);
  EXPECT_FALSE(pole->scale.has_value());
}

TEST(Projection, UnknownMethodsAreRefused) {
  for (int method : {0, 4, 7, 100}) {
    ProjectionRecordValues parameters = kUtm20;
    parameters.method = method;
    EXPECT_FALSE(projectGeographic(record(parameters), kGrs80, {0.1, 0.2}).has_value()) << method;
    EXPECT_FALSE(unprojectPlane(record(parameters), kGrs80, {500000, 0}).has_value()) << method;
  }
}

TEST(Projection, OriginLongitudeAddsANonReferenceMeridian) {
  const CLgo paris = test::meridian(3, 2.5969212963, unit::kGrads);
  // A reference meridian is never added, whatever its longitude says.
  const CLgo oddReference = test::meridian(1, 5.0, unit::kDegrees);
  ProjectionRecordValues parameters = kLambertTangent;
  parameters.unit = unit::kGrads;
  parameters.lambda0 = 1.0;
  const CPrc onParis = test::projectionRecord(parameters, &kGrs80, &paris);
  const CPrc onReference = test::projectionRecord(parameters, &kGrs80, &oddReference);
  EXPECT_DOUBLE_EQ(originLongitude(onParis), (2.5969212963 + 1.0) * 0.9 * kDegree);
  EXPECT_DOUBLE_EQ(originLongitude(onReference), 0.9 * kDegree);
}

}  // namespace
}  // namespace lorvi
