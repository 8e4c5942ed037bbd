#include "geodesy/transverse_mercator.h"

#include <cmath>
#include <complex>

#include "geodesy/angle_units.h"
#include "geodesy/ellipsoid.h"

namespace lorvi {

namespace {

using Complex = std::complex<double>;

// Direct series: Z = n (C0 z + sum C_k sin(2k z)), z = psi + i Q.
constexpr E2Series kDirectSeries = {{
    {1.0, -1.0 / 4, -3.0 / 64, -5.0 / 256, -175.0 / 16384},
    {0.0, 1.0 / 8, -1.0 / 96, -9.0 / 1024, -901.0 / 184320},
    {0.0, 0.0, 13.0 / 768, 17.0 / 5120, -311.0 / 737280},
    {0.0, 0.0, 0.0, 61.0 / 15360, 899.0 / 430080},
    {0.0, 0.0, 0.0, 0.0, 49561.0 / 41287680},
}};

// Inverse series: zeta = z' - sum C'_k sin(2k z'), z' = (N - Ys + i (E - Xs)) / (n C'0).
constexpr E2Series kInverseSeries = {{
    {1.0, -1.0 / 4, -3.0 / 64, -5.0 / 256, -175.0 / 16384},
    {0.0, 1.0 / 8, 1.0 / 48, 7.0 / 2048, 1.0 / 61440},
    {0.0, 0.0, 1.0 / 768, 3.0 / 1280, 559.0 / 368640},
    {0.0, 0.0, 0.0, 17.0 / 30720, 283.0 / 430080},
    {0.0, 0.0, 0.0, 0.0, 4397.0 / 41287680},
}};

// Bound of the transverse isometric coordinate Q = L0(P) past which the
// projection runs off to infinity: the point is more than about 82 degrees
// of the sphere from the central meridian (the limit PROJ's tmerc keeps).
constexpr double kMaxTransverseIsometric = 2.623395162778;

// What a projection computes from its ellipsoid and origin latitude alone:
// the two series and the meridian arc M(phi0).
struct OriginTerms {
  double e2 = std::nan("");
  double phi0 = std::nan("");
  std::array<double, 5> direct{};
  std::array<double, 5> inverse{};
  double arc = 0.0;
};

// A file is converted with one or two projections, each set up again for
// every point: each thread keeps the terms of the last two it computed
// (the same inputs give the same terms, bit for bit).
const OriginTerms& originTerms(double e2, double phi0) {
  thread_local std::array<OriginTerms, 2> kept;
  thread_local size_t next = 0;
  for (const OriginTerms& terms : kept) {
    if (terms.e2 == e2 && terms.phi0 == phi0) return terms;
  }
  OriginTerms& terms = kept[next];
  next = (next + 1) % kept.size();
  terms = {e2, phi0, evaluateE2Series(kDirectSeries, e2), evaluateE2Series(kInverseSeries, e2),
           meridianArc(phi0, e2)};
  return terms;
}

}  // namespace

TransverseMercator::TransverseMercator(const CPrc& projection, const CElg& system)
    : a_(system.a),
      e2_(system.e2),
      lambdaC_(originLongitude(projection)),
      n_(system.a * projection.k0),
      xs_(projection.x0) {
  const double phi0 = convertProjectionAngle(projection.phi0, projection.unit, unit::kRadians);
  const OriginTerms& terms = originTerms(e2_, phi0);
  direct_ = terms.direct;
  inverse_ = terms.inverse;
  ys_ = projection.y0 - n_ * terms.arc;
}

// The point goes to the sphere by its isometric latitude L and to the
// transverse aspect there: P = asin(sin dlambda / cosh L), Q = L0(P),
// psi = atan(sinh L / cos dlambda).
TransverseMercator::SpherePoint TransverseMercator::onSphere(const GeographicPoint& point) const {
  const double l = isometricLatitude(point.phi, e2_);
  const double dLambda = point.lambda - lambdaC_;
  const double p = std::asin(std::sin(dLambda) / std::cosh(l));
  return {Complex(l, dLambda),
          Complex(std::atan2(std::sinh(l), std::cos(dLambda)), sphericalIsometricLatitude(p))};
}

// The series hold on the half of the ellipsoid around the central meridian
// only: a point more than 90 degrees from it would fold back into that half.
bool TransverseMercator::represents(const SpherePoint& s) {
  return std::cos(s.w.imag()) >= 0.0 && std::fabs(s.z.imag()) <= kMaxTransverseIsometric;
}

PlanePoint TransverseMercator::forward(const GeographicPoint& point) const {
  const SpherePoint s = onSphere(point);
  return represents(s) ? planeOf(s) : notRepresentable();
}

PointScale TransverseMercator::scaleAt(const GeographicPoint& point) const {
  return scaleOf(point, onSphere(point));
}

ProjectedPoint TransverseMercator::project(const GeographicPoint& point) const {
  const SpherePoint s = onSphere(point);
  if (!represents(s)) return {notRepresentable(), std::nullopt};
  return {planeOf(s), scaleOf(point, s)};
}

// Z = n (C0 z + sum C_k sin(2k z)); E = Im Z + Xs, N = Re Z + Ys.
PlanePoint TransverseMercator::planeOf(const SpherePoint& s) const {
  const Complex& z = s.z;
  Complex sum = n_ * direct_[0] * z;
  for (int k = 1; k <= 4; ++k) sum += n_ * direct_[k] * std::sin(2.0 * k * z);
  return {sum.imag() + xs_, sum.real() + ys_};
}

GeographicPoint TransverseMercator::inverse(const PlanePoint& point) const {
  const Complex z = Complex(point.northing - ys_, point.easting - xs_) / (n_ * inverse_[0]);
  Complex zeta = z;
  for (int k = 1; k <= 4; ++k) zeta -= inverse_[k] * std::sin(2.0 * k * z);
  // Plane points beyond the images of the represented half have no inverse.
  if (std::cos(zeta.real()) < 0.0 || std::fabs(zeta.imag()) > kMaxTransverseIsometric) {
    return notRepresentableGeographic();
  }
  GeographicPoint g;
  g.lambda = lambdaC_ + std::atan2(std::sinh(zeta.imag()), std::cos(zeta.real()));
  const double p = std::asin(std::sin(zeta.real()) / std::cosh(zeta.imag()));
  g.phi = latitudeFromIsometric(sphericalIsometricLatitude(p), e2_);
  return g;
}

// The derivative of the series along the isometric coordinates:
// dZ/dw = n (C0 + sum 2k C_k cos(2k z)) / cosh w, as dz/dw = 1 / cosh w on the
// sphere. k = |dZ/dw| / (N(phi) cos phi); gamma = arg(dZ/dw), the direction
// of the meridian counted from grid north towards the east.
PointScale TransverseMercator::scaleOf(const GeographicPoint& point,
                                       const SpherePoint& s) const {
  // cos(2k z) by the recurrence cos((k+1)t) = 2 cos t cos kt - cos((k-1)t), t = 2z.
  const Complex cosT = std::cos(2.0 * s.z);
  Complex previous = 1.0;
  Complex current = cosT;
  Complex slope = direct_[0];
  for (int k = 1; k <= 4; ++k) {
    slope += 2.0 * k * direct_[k] * current;
    const Complex next = 2.0 * cosT * current - previous;
    previous = current;
    current = next;
  }
  const Complex dZdw = n_ * slope / std::cosh(s.w);
  PointScale scale;
  scale.k = std::abs(dZdw) / (radiusPrimeVertical(point.phi, a_, e2_) * std::cos(point.phi));
  scale.gamma = std::arg(dZdw);
  return scale;
}

}  // namespace lorvi
