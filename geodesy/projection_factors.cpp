#include "geodesy/projection_factors.h"

#include <cmath>

#include "geodesy/angle_units.h"
#include "geodesy/ellipsoid.h"

namespace lorvi {

namespace {

// The step of the differences (radians, about 64 m on the ground): their
// truncation error (step^2 / 6) and the rounding of plane coordinates of
// some 1e7 m (1e-9 m / step) both stay near 1e-11 of the derivative.
constexpr double kStep = 1e-5;

PlanePoint difference(const PlanePoint& p, const PlanePoint& q, double scale) {
  return {(p.easting - q.easting) * scale, (p.northing - q.northing) * scale};
}

// f'(x) = (f(x + s) - f(x - s)) / 2s.
PlanePoint centralDifference(const ForwardProjection& forward, GeographicPoint before,
                             GeographicPoint after) {
  return difference(forward(after), forward(before), 1.0 / (2.0 * kStep));
}

// f'(x) = (-3 f(x) + 4 f(x + s) - f(x + 2s)) / 2s, s of either sign: second
// order as the central difference, without a step beyond x.
PlanePoint oneSidedDifference(const ForwardProjection& forward, const GeographicPoint& point,
                              double step) {
  const PlanePoint f0 = forward(point);
  const PlanePoint f1 = forward({point.lambda, point.phi + step});
  const PlanePoint f2 = forward({point.lambda, point.phi + 2.0 * step});
  const double scale = 1.0 / (2.0 * step);
  return {(-3.0 * f0.easting + 4.0 * f1.easting - f2.easting) * scale,
          (-3.0 * f0.northing + 4.0 * f1.northing - f2.northing) * scale};
}

}  // namespace

// h = |(dE/dphi, dN/dphi)| / M; k = |(dE/dlambda, dN/dlambda)| / (N cos phi);
// gamma = atan2(dE/dphi, dN/dphi), the bearing of the meridian on the plane.
ProjectionFactors factorsFromDerivatives(const PlaneDerivatives& d, const GeographicPoint& point,
                                         double a, double e2) {
  ProjectionFactors factors;
  factors.meridianScale =
      std::hypot(d.eastingByPhi, d.northingByPhi) / radiusMeridian(a, e2, point.phi);
  factors.parallelScale = std::hypot(d.eastingByLambda, d.northingByLambda) /
                          (radiusPrimeVertical(point.phi, a, e2) * std::cos(point.phi));
  factors.convergence = std::atan2(d.eastingByPhi, d.northingByPhi);
  return factors;
}

PlaneDerivatives differentiate(const ForwardProjection& forward, const GeographicPoint& point) {
  const PlanePoint byLambda = centralDifference(forward, {point.lambda - kStep, point.phi},
                                                {point.lambda + kStep, point.phi});
  const bool nearPole = kHalfPi - std::fabs(point.phi) < 2.0 * kStep;
  const PlanePoint byPhi =
      nearPole ? oneSidedDifference(forward, point, point.phi > 0.0 ? -kStep : kStep)
               : centralDifference(forward, {point.lambda, point.phi - kStep},
                                   {point.lambda, point.phi + kStep});
  return {byLambda.easting, byPhi.easting, byLambda.northing, byPhi.northing};
}

std::optional<ProjectionFactors> factorsOf(const ForwardProjection& forward,
                                           const GeographicPoint& point, double a, double e2) {
  if (kHalfPi - std::fabs(point.phi) < kSingularTolerance) return std::nullopt;
  const ProjectionFactors factors =
      factorsFromDerivatives(differentiate(forward, point), point, a, e2);
  if (!std::isfinite(factors.meridianScale) || !std::isfinite(factors.parallelScale) ||
      !std::isfinite(factors.convergence)) {
    return std::nullopt;
  }
  return factors;
}

PointScale alongTheMeridian(const ProjectionFactors& factors) {
  return {factors.meridianScale, factors.convergence};
}

}  // namespace lorvi
