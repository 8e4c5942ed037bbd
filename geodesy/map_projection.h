// What the map projection methods share: the positions they turn into one
// another, the point scale factor and meridian convergence some of them give,
// and the projection of one point by a projection record (the dispatch of a
// record to its method is PreparedProjection's).
#pragma once

#include <optional>

#include "records/records.h"
#include "geodesy/ellipsoid.h"

namespace lorvi {

// Projection method codes (`CPrc::method`).
namespace method {
constexpr int kLambertConformalConic = 1;
constexpr int kTransverseMercator = 2;
constexpr int kTransverseMercatorToo = 3;  // same computations as 2
constexpr int kGaussLaborde = 5;
constexpr int kLambertAzimuthalEqualArea = 6;
}  // namespace method

// Angular distance under which a point counts as the singular point of a
// method (a pole, an antipode), where the formulas lose their meaning.
constexpr double kSingularTolerance = 1e-10;

// Longitude and latitude in radians; the longitude east of the reference
// meridian. The sines and cosines of both, when the computation that gave
// the point found them, spare a method computing them again.
struct GeographicPoint {
  GeographicPoint() = default;
  GeographicPoint(double lambda, double phi) : lambda(lambda), phi(phi) {}

  double lambda = 0.0;
  double phi = 0.0;
  std::optional<AngleSines> sines;
};

// Easting and northing in metres.
struct PlanePoint {
  double easting = 0.0;
  double northing = 0.0;
};

// The plane position of a point that a method cannot represent, and the
// geographic position of a plane point that is the image of none: not a
// number, which the dispatch below turns into a refusal.
PlanePoint notRepresentable();
GeographicPoint notRepresentableGeographic();

// The scale factor k that the linear alteration gives, and the meridian
// convergence gamma (radians), at a point. A conformal method has one scale
// in every direction; any other gives its scale along the meridian, whose
// direction gamma is.
struct PointScale {
  double k = 1.0;
  double gamma = 0.0;
};

// A projected point, with its scale and convergence where they have a
// finite value (not at a cone's apex, nor at the pole of an azimuthal
// projection).
struct ProjectedPoint {
  PlanePoint plane;
  std::optional<PointScale> scale;
};

// The longitude of origin of `projection` in radians, east of the reference
// meridian: its `lambda0` plus the longitude of its own meridian.
double originLongitude(const CPrc& projection);

// Projects `point` with `projection`; `system` is the ellipsoid of the point's
// geodetic system. Nothing when the method (or the Lambert variant) is not
// supported, the projection has no ellipsoid where its method needs one, or
// the point lies outside the method's domain (no finite result).
std::optional<ProjectedPoint> projectGeographic(const CPrc& projection, const CElg& system,
                                                const GeographicPoint& point);
// The plane coordinates alone, without scale nor convergence.
std::optional<PlanePoint> projectToPlane(const CPrc& projection, const CElg& system,
                                         const GeographicPoint& point);
// The inverse of projectGeographic; nothing as well for a plane point that
// no geographic point projects to.
std::optional<GeographicPoint> unprojectPlane(const CPrc& projection, const CElg& system,
                                              const PlanePoint& point);

}  // namespace lorvi
