#include "geodesy/map_projection.h"

#include "geodesy/angle_units.h"
#include "geodesy/gauss_laborde.h"
#include "geodesy/lambert_azimuthal_equal_area.h"
#include "geodesy/lambert_conformal_conic.h"
#include "geodesy/transverse_mercator.h"

namespace lorvi {

namespace {

// Plane coordinates with the scale and convergence of a conformal method.
template <class Method>
ProjectedPoint projectConformal(const Method& projection, const GeographicPoint& point) {
  ProjectedPoint result;
  result.plane = projection.forward(point);
  result.scale = projection.scaleAt(point, result.plane);
  return result;
}

}  // namespace

double originLongitude(const CPrc& projection) {
  const double lambda0 = convertProjectionAngle(projection.lambda0, projection.unit, unit::kRadians);
  if (projection.meridian == nullptr || projection.meridian->isReference()) return lambda0;
  return convertProjectionAngle(projection.meridian->longitude, projection.meridian->unit,
                                unit::kRadians) +
         lambda0;
}

std::optional<ProjectedPoint> projectGeographic(const CPrc& projection, const CElg& system,
                                                const GeographicPoint& point) {
  switch (projection.method) {
    case method::kLambertConformalConic: {
      const auto cone = LambertConformalConic::fromRecord(projection, system);
      if (!cone) return std::nullopt;
      return projectConformal(*cone, point);
    }
    case method::kTransverseMercator:
    case method::kTransverseMercatorToo:
      return projectConformal(TransverseMercator(projection, system), point);
    case method::kGaussLaborde:
      return projectConformal(GaussLaborde(projection, system), point);
    case method::kLambertAzimuthalEqualArea:
      return ProjectedPoint{LambertAzimuthalEqualArea(projection, system).forward(point), {}};
    default:
      return std::nullopt;
  }
}

std::optional<GeographicPoint> unprojectPlane(const CPrc& projection, const CElg& system,
                                              const PlanePoint& point) {
  switch (projection.method) {
    case method::kLambertConformalConic: {
      const auto cone = LambertConformalConic::fromRecord(projection, system);
      if (!cone) return std::nullopt;
      return cone->inverse(point);
    }
    case method::kTransverseMercator:
    case method::kTransverseMercatorToo:
      return TransverseMercator(projection, system).inverse(point);
    case method::kGaussLaborde:
      return GaussLaborde(projection, system).inverse(point);
    case method::kLambertAzimuthalEqualArea:
      return LambertAzimuthalEqualArea(projection, system).inverse(point);
    default:
      return std::nullopt;
  }
}

}  // namespace lorvi
