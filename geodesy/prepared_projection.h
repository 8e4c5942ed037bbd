// A projection record's method set up on one ellipsoid. Setting a method up
// (series coefficients, cone constants) costs more than projecting a point
// with it, so a run prepares it once for all its points.
#pragma once

#include <optional>
#include <variant>

#include "records/records.h"
#include "geodesy/gauss_laborde.h"
#include "geodesy/lambert_azimuthal_equal_area.h"
#include "geodesy/lambert_conformal_conic.h"
#include "geodesy/map_projection.h"
#include "geodesy/transverse_mercator.h"

namespace lorvi {

class PreparedProjection {
 public:
  // The method of `projection` on `system`, the ellipsoid of the points it
  // will take; nothing when the record names no supported method (or
  // Lambert variant). Both records must outlive the answer's use with isFor.
  static std::optional<PreparedProjection> of(const CPrc& projection, const CElg& system);

  // True when this is the method of `projection` on `system`: the very records
  // it was prepared from.
  bool isFor(const CPrc& projection, const CElg& system) const {
    return &projection == projection_ && &system == system_;
  }

  // As projectGeographic, projectToPlane and unprojectPlane: nothing for a
  // point outside the method's domain (no finite result).
  std::optional<ProjectedPoint> project(const GeographicPoint& point) const;
  std::optional<PlanePoint> forward(const GeographicPoint& point) const;
  std::optional<GeographicPoint> inverse(const PlanePoint& point) const;

 private:
  using Method = std::variant<LambertConformalConic, TransverseMercator, GaussLaborde,
                              LambertAzimuthalEqualArea>;
  PreparedProjection(Method method, const CPrc& projection, const CElg& system)
      : method_(std::move(method)), projection_(&projection), system_(&system) {}

  Method method_;
  const CPrc* projection_;
  const CElg* system_;
};

}  // namespace lorvi
