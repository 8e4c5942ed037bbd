#include "geodesy/ellipsoid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "geodesy/angle_units.h"
#include "geodesy_fixtures.h"

namespace lorvi {
namespace {

using test::kDegree;

struct CartesianCase {
  const char* fixture;
  CElg ellipsoid;
};

// A case is told by its reference table in test listings and failures.
void PrintTo(const CartesianCase& c, std::ostream* out) { *out << c.fixture; }

// The sines and cosines that come with a position are those of its angles,
// to a few units in the last place.
void expectSinesOfTheAngles(const Geographic& g, const std::string& where) {
  constexpr double kSineTolerance = 1e-15;
  EXPECT_NEAR(g.sines.sinPhi, std::sin(g.phi), kSineTolerance) << where;
  EXPECT_NEAR(g.sines.cosPhi, std::cos(g.phi), kSineTolerance) << where;
  EXPECT_NEAR(g.sines.sinLambda, std::sin(g.lambda), kSineTolerance) << where;
  EXPECT_NEAR(g.sines.cosLambda, std::cos(g.lambda), kSineTolerance) << where;
}

class CartesianAccuracy : public ::testing::TestWithParam<CartesianCase> {};

// Geographic to cartesian and back against PROJ's cart, over the whole globe
// from -89.9 to 89.9 degrees of latitude and from -1000 to 10000 m of height.
TEST_P(CartesianAccuracy, AgreesWithProjAndRoundTrips) {
  const CElg& e = GetParam().ellipsoid;
  const auto rows = test::readTable(GetParam().fixture);
  ASSERT_FALSE(rows.empty());
  double worstXyz = 0.0, worstAngle = 0.0, worstHeight = 0.0;
  for (const auto& row : rows) {
    const double lambda = row.number(0) * kDegree, phi = row.number(1) * kDegree;
    const double h = row.number(2);
    const Cartesian c = geographicToCartesianXyz(e.a, e.e2, lambda, phi, h);
    const double xyz =
        std::hypot(std::hypot(c.x - row.number(3), c.y - row.number(4)), c.z - row.number(5));
    EXPECT_LE(xyz, 1e-7) << row.fields[0] << " " << row.fields[1] << " " << row.fields[2];

    const Geographic g =
        cartesianToGeographicXyz(row.number(3), row.number(4), row.number(5), e.a, e.e2);
    const double angle =
        std::max(std::fabs(std::remainder(g.lambda - lambda, 2 * kPi)), std::fabs(g.phi - phi));
    EXPECT_LE(angle, 1e-12) << row.fields[0] << " " << row.fields[1] << " " << row.fields[2];
    EXPECT_NEAR(g.h, h, 1e-6);

    expectSinesOfTheAngles(g, row.fields[0] + " " + row.fields[1]);

    // Our own inverse of our own forward.
    const Geographic back = cartesianToGeographicXyz(c.x, c.y, c.z, e.a, e.e2);
    EXPECT_NEAR(std::remainder(back.lambda - lambda, 2 * kPi), 0.0, 1e-12);
    EXPECT_NEAR(back.phi, phi, 1e-12);
    EXPECT_NEAR(back.h, h, 1e-6);

    worstXyz = std::max(worstXyz, xyz);
    worstAngle = std::max(worstAngle, angle);
    worstHeight = std::max(worstHeight, std::fabs(g.h - h));
  }
  std::printf("%s: max deviation from PROJ %.3g m (X Y Z), %.3g rad, %.3g m (h)\n",
              GetParam().fixture, worstXyz, worstAngle, worstHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Ellipsoids, CartesianAccuracy,
    ::testing::Values(CartesianCase{"cartesian_grs80.txt", test::grs80()},
                      CartesianCase{"cartesian_international.txt", test::international1924()}),
    [](const auto& info) { return info.index == 0 ? "Grs80" : "International1924"; });

TEST(CartesianToGeographic, FiniteOnThePolarAxisAndTheNegativeXHalfAxis) {
  const CElg e = test::grs80();
  const double b = e.a * std::sqrt(1.0 - e.e2);
  struct Case {
    double x, y, z, lambda, phi, h;
  } cases[] = {
      {0, 0, b + 100, 0, kHalfPi, 100},      // north pole
      {0, 0, -(b + 100), 0, -kHalfPi, 100},  // south pole
      {0, 0, 0, 0, kHalfPi, -b},             // the centre, taken as under the north pole
      {-(e.a + 50), 0, 0, kPi, 0, 50},       // negative X half-axis
      {-(e.a + 50), -0.0, 0, kPi, 0, 50},
      {e.a, 0, 0, 0, 0, 0},
      {0, e.a, 0, kHalfPi, 0, 0},
      {0, -e.a, 0, -kHalfPi, 0, 0},
  };
  for (const auto& c : cases) {
    const Geographic g = cartesianToGeographicXyz(c.x, c.y, c.z, e.a, e.e2);
    EXPECT_DOUBLE_EQ(g.lambda, c.lambda) << c.x << " " << c.y << " " << c.z;
    EXPECT_DOUBLE_EQ(g.phi, c.phi) << c.x << " " << c.y << " " << c.z;
    EXPECT_NEAR(g.h, c.h, 1e-6) << c.x << " " << c.y << " " << c.z;
    expectSinesOfTheAngles(g, std::to_string(c.x) + " " + std::to_string(c.y));
  }
}

TEST(CartesianToGeographic, LongitudeStaysExactNextToTheAntimeridian) {
  const CElg e = test::grs80();
  for (double lambda : {kPi - 1e-10, -kPi + 1e-10, kPi - 1e-13}) {
    const Cartesian c = geographicToCartesianXyz(e.a, e.e2, lambda, 0.3, 10.0);
    EXPECT_NEAR(cartesianToGeographicXyz(c.x, c.y, c.z, e.a, e.e2).lambda, lambda, 1e-15);
  }
}

TEST(IsometricLatitude, InverseReturnsTheLatitude) {
  const CElg e = test::grs80();
  for (double degrees = -88.9; degrees < 89.0; degrees += 0.7) {
    const double phi = degrees * kDegree;
    EXPECT_NEAR(latitudeFromIsometric(isometricLatitude(phi, e.e2), e.e2), phi, 1e-12) << degrees;
  }
}

TEST(IsometricLatitude, OnASphereIsTheMercatorOrdinate) {
  for (double phi : {-1.2, -0.3, 0.0, 0.5, 1.4}) {
    const double l = std::log(std::tan(kQuarterPi + phi * 0.5));
    EXPECT_EQ(isometricLatitude(phi, 0.0), l);
    EXPECT_EQ(sphericalIsometricLatitude(phi), l);
    // One correction step, which changes nothing.
    EXPECT_EQ(latitudeFromIsometric(l, 0.0), 2.0 * std::atan(std::exp(l)) - kHalfPi);
  }
}

TEST(AuthalicLatitude, InverseReturnsTheLatitude) {
  const CElg e = test::grs80();
  for (double degrees = -89.5; degrees < 90.0; degrees += 0.5) {
    const double phi = degrees * kDegree;
    EXPECT_NEAR(latitudeFromAuthalic(authalicQ(e.e2, phi), e.e2), phi, 1e-11) << degrees;
  }
  // On a sphere q is 2 sin(phi), not the undefined 0/0 of the ellipsoid formula.
  EXPECT_DOUBLE_EQ(authalicQ(0.0, 0.7), 2.0 * std::sin(0.7));
  EXPECT_DOUBLE_EQ(latitudeFromAuthalic(2.0 * std::sin(0.7), 0.0), 0.7);
}

TEST(MeridianArc, SeriesCoefficientsAndSymmetry) {
  const auto sphere = meridianArcCoefficients(0.0);
  EXPECT_EQ(sphere[0], 1.0);
  for (size_t k = 1; k < sphere.size(); ++k) EXPECT_EQ(sphere[k], 0.0);
  const CElg e = test::grs80();
  EXPECT_EQ(meridianArc(0.0, e.e2), 0.0);
  for (double phi : {0.1, 0.7, 1.5}) EXPECT_EQ(meridianArc(-phi, e.e2), -meridianArc(phi, e.e2));
}

TEST(MeridianArc, MatchesTheCentralMeridianOfProjTransverseMercator) {
  // On the central meridian of a transverse Mercator with false northing 0,
  // the northing is k0 a beta(phi).
  const CElg e = test::grs80();
  for (const auto& row : test::readTable("tm_utm20_grs80.txt")) {
    if (row.number(0) != -63.0) continue;
    EXPECT_NEAR(0.9996 * e.a * meridianArc(row.number(1) * kDegree, e.e2), row.number(3), 1e-5)
        << row.fields[1];
  }
}

TEST(Radii, PrimeVerticalAgreesWithProjCartesianAndMeridianWithTheArc) {
  const CElg e = test::grs80();
  // At height 0 and longitude 0, X = N cos(phi).
  for (const auto& row : test::readTable("cartesian_grs80.txt")) {
    if (row.number(0) != 0.0 || row.number(2) != 0.0) continue;
    const double phi = row.number(1) * kDegree;
    EXPECT_NEAR(radiusPrimeVertical(phi, e.a, e.e2) * std::cos(phi), row.number(3), 1e-7);
  }
  // M is the derivative of the arc length a beta(phi).
  for (double phi : {-1.0, 0.0, 0.28, 0.8, 1.3}) {
    const double step = 1e-5;
    const double derivative =
        e.a * (meridianArc(phi + step, e.e2) - meridianArc(phi - step, e.e2)) / (2 * step);
    EXPECT_NEAR(radiusMeridian(e.a, e.e2, phi), derivative, 1e-3) << phi;
  }
  EXPECT_DOUBLE_EQ(parallelFactor(e.e2, 0.8) * e.a,
                   radiusPrimeVertical(0.8, e.a, e.e2) * std::cos(0.8));
}

}  // namespace
}  // namespace lorvi
