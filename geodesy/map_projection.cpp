#include "geodesy/map_projection.h"

#include <cmath>
#include <limits>

#include "geodesy/angle_units.h"
#include "geodesy/prepared_projection.h"

namespace lorvi {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

PlanePoint notRepresentable() { return {kNotANumber, kNotANumber}; }

GeographicPoint notRepresentableGeographic() { return {kNotANumber, kNotANumber}; }

double originLongitude(const CPrc& projection) {
  const double lambda0 =
      convertProjectionAngle(projection.lambda0, projection.unit, unit::kRadians);
  if (projection.meridian == nullptr || projection.meridian->isReference()) return lambda0;
  return convertProjectionAngle(projection.meridian->longitude, projection.meridian->unit,
                                unit::kRadians) +
         lambda0;
}

std::optional<ProjectedPoint> projectGeographic(const CPrc& projection, const CElg& system,
                                                const GeographicPoint& point) {
  const auto method = PreparedProjection::of(projection, system);
  return method ? method->project(point) : std::nullopt;
}

std::optional<PlanePoint> projectToPlane(const CPrc& projection, const CElg& system,
                                         const GeographicPoint& point) {
  const auto method = PreparedProjection::of(projection, system);
  return method ? method->forward(point) : std::nullopt;
}

std::optional<GeographicPoint> unprojectPlane(const CPrc& projection, const CElg& system,
                                              const PlanePoint& point) {
  const auto method = PreparedProjection::of(projection, system);
  return method ? method->inverse(point) : std::nullopt;
}

}  // namespace lorvi
