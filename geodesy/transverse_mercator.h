// Transverse Mercator projection (methods 2 and 3), written with complex
// series in the squared eccentricity.
#pragma once

#include <array>
#include <complex>

#include "catalog/records.h"
#include "geodesy/map_projection.h"

namespace lorvi {

class TransverseMercator {
 public:
  // The projection of `projection` on `system`, the point's ellipsoid.
  TransverseMercator(const CPrc& projection, const CElg& system);

  PlanePoint forward(const GeographicPoint& point) const;
  GeographicPoint inverse(const PlanePoint& point) const;
  PointScale scaleAt(const GeographicPoint& point) const;
  // forward and scaleAt together: the point goes to the sphere once.
  ProjectedPoint project(const GeographicPoint& point) const;

 private:
  // A point on the sphere of its isometric latitude: w = L + i dlambda, and
  // z = psi + i Q, its coordinates in the sphere's transverse aspect.
  struct SpherePoint {
    std::complex<double> w;
    std::complex<double> z;
  };
  SpherePoint onSphere(const GeographicPoint& point) const;
  // False for a point too far from the central meridian to be projected.
  static bool represents(const SpherePoint& s);
  PlanePoint planeOf(const SpherePoint& s) const;
  PointScale scaleOf(const GeographicPoint& point, const SpherePoint& s) const;

  double a_ = 0.0;
  double e2_ = 0.0;
  double lambdaC_ = 0.0;  // central meridian
  double n_ = 0.0;        // a k0
  double xs_ = 0.0;       // plane coordinates of the equator on the central meridian
  double ys_ = 0.0;
  std::array<double, 5> direct_{};   // C0..C4
  std::array<double, 5> inverse_{};  // C'0..C'4
};

}  // namespace lorvi
