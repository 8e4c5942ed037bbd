#include "geodesy/map_projection.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "geodesy/angle_units.h"
#include "geodesy/gauss_laborde.h"
#include "geodesy/lambert_azimuthal_equal_area.h"
#include "geodesy/lambert_conformal_conic.h"
#include "geodesy/transverse_mercator.h"

namespace lorvi {

namespace {

// Calls `use` with the method of `projection` set up on `system`; nothing
// when the record names no supported method.
template <class Use>
auto withMethod(const CPrc& projection, const CElg& system, Use use)
    -> std::optional<std::invoke_result_t<Use, const TransverseMercator&>> {
  switch (projection.method) {
    case method::kLambertConformalConic: {
      const auto cone = LambertConformalConic::fromRecord(projection, system);
      if (!cone) return std::nullopt;
      return use(*cone);
    }
    case method::kTransverseMercator:
    case method::kTransverseMercatorToo:
      return use(TransverseMercator(projection, system));
    case method::kGaussLaborde:
      return use(GaussLaborde(projection, system));
    case method::kLambertAzimuthalEqualArea:
      return use(LambertAzimuthalEqualArea(projection, system));
    default:
      return std::nullopt;
  }
}

bool isFinite(const PlanePoint& p) { return std::isfinite(p.easting) && std::isfinite(p.northing); }
bool isFinite(const GeographicPoint& p) { return std::isfinite(p.lambda) && std::isfinite(p.phi); }
bool isFinite(const ProjectedPoint& p) {
  return isFinite(p.plane) &&
         (!p.scale || (std::isfinite(p.scale->k) && std::isfinite(p.scale->gamma)));
}

// A result that is not finite is a point outside the method's domain.
template <class Result>
std::optional<Result> finiteOnly(std::optional<Result> result) {
  if (result && !isFinite(*result)) return std::nullopt;
  return result;
}

}  // namespace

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
  return finiteOnly(
      withMethod(projection, system, [&](const auto& method) { return method.project(point); }));
}

std::optional<PlanePoint> projectToPlane(const CPrc& projection, const CElg& system,
                                         const GeographicPoint& point) {
  return finiteOnly(
      withMethod(projection, system, [&](const auto& method) { return method.forward(point); }));
}

std::optional<GeographicPoint> unprojectPlane(const CPrc& projection, const CElg& system,
                                              const PlanePoint& point) {
  return finiteOnly(
      withMethod(projection, system, [&](const auto& method) { return method.inverse(point); }));
}

}  // namespace lorvi
