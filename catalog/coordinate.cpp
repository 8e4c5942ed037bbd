/*
 * Moves a point between cartesian, geographic and projected form, and shifts its longitude between
 * prime meridians. Geographic form is the hub: the way from cartesian to projected, or back,
 * passes through it, in radians and counted from the reference meridian. Each step reads the
 * ellipsoid, meridian and projection from `sys` and rewrites `type` and `unit`, which later steps
 * branch on, so the fields must agree with the numbers they describe. Projections come from the
 * methods the catalog prepared, so `sys.methods` must be set before projecting or unprojecting.
 * Failures come back as a status.
 */
#include "catalog/coordinate.h"

#include <cmath>

#include "geodesy/angle_units.h"
#include "geodesy/ellipsoid.h"
#include "geodesy/map_projection.h"
#include "catalog/projection_methods.h"

namespace lorvi {

namespace {

constexpr double kPpmPerUnit = 1000000.0;

// The unit in which longitudes are added: packed units by their decimal form.
AngleUnit workingUnit(AngleUnit unit) {
  // Packed digits carry at 60, so they can't simply be added: 1°45' plus 0°30' is 2°15', while
  // adding the digits would give 75 minutes.
  switch (unit) {
    case unit::kPackedDms:
    case unit::kPackedDm:
      return unit::kDegrees;
    case unit::kPackedHms:
      return unit::kHours;
    default:
      return unit;
  }
}

// `longitude`, in `unit`, moved east (direction 1) or west (direction -1)
// by the longitude of `meridian`; the two are added in the working unit.
double shiftedLongitude(double longitude, AngleUnit unit, const CLgo& meridian, double direction) {
  // In degrees, longitude 10 from a meridian at 2.5 becomes 12.5 with direction 1, and direction
  // -1 takes it back to 10.
  const AngleUnit w = workingUnit(unit);
  const double offset = convertAngle(meridian.longitude, meridian.unit, w);
  return convertAngle(convertAngle(longitude, unit, w) + direction * offset, w, unit);
}

// `point` projected by `method`, with its scale and convergence when `withScale`.
std::optional<ProjectedPoint> projectedBy(const PreparedProjection& method,
                                          const GeographicPoint& point, bool withScale) {
  if (withScale) return method.project(point);
  // Without the scale the result holds an empty `scale`, which `project` reads as no alteration
  // and no convergence.
  const std::optional<PlanePoint> plane = method.forward(point);
  if (!plane) return std::nullopt;
  return ProjectedPoint{*plane, std::nullopt};
}

// True when `known` belongs to these very angles (the sine of -0 is -0).
bool sinesHold(const CCoor::KnownSines& known, double longitude, double latitude) {
  // The comparison is by bits, so an angle that has been shifted or altered since the sines were
  // stored no longer matches and they are left unused.
  const double mine[2] = {longitude, latitude};
  const double theirs[2] = {known.longitude, known.latitude};
  return known.valid && sameBits(mine, theirs);
}

// The method of `projection` on the ellipsoid of `sys`, as the catalog set
// it up; nullptr when there is none.
const PreparedProjection* methodFor(const CPrc* projection, const CSysCoor& sys) {
  // The lookup takes both projection and ellipsoid, as one projection on two ellipsoids needs two
  // sets of constants.
  return sys.methods == nullptr ? nullptr : sys.methods->find(projection, ellipsoidOf(sys));
}

}  // namespace

const CElg* ellipsoidOf(const CSysCoor& sys) {
  return sys.system == nullptr ? nullptr : sys.system->ellipsoid;
}

// A number that matches no type gives nullopt, so no invalid enum value can come out.
std::optional<CoordinateType> coordinateTypeNamed(int number) {
  for (CoordinateType type :
       {CoordinateType::kCartesian, CoordinateType::kGeographic, CoordinateType::kProjected}) {
    if (numberOf(type) == number) return type;
  }
  return std::nullopt;
}

std::optional<VerticalType> verticalTypeNamed(int number) {
  for (VerticalType type : {VerticalType::kEllipsoidalHeight, VerticalType::kAltitude}) {
    if (numberOf(type) == number) return type;
  }
  return std::nullopt;
}

CCoor CCoor::in(const CSysCoor& sys, CoordinateType type, AngleUnit unit) {
  CCoor point;
  point.sys = sys;
  point.type = type;
  point.unit = unit;
  point.convergenceUnit = unit;
  return point;
}

// Scale, convergence and known sines are not copied; sines already here are used by `project` only
// if their angles match the new ones.
void CCoor::assignPosition(const CCoor& other) {
  type = other.type;
  unit = other.unit;
  x = other.x;
  y = other.y;
  z = other.z;
  longitude = other.longitude;
  latitude = other.latitude;
  height = other.height;
  easting = other.easting;
  northing = other.northing;
  sys = other.sys;
}

ConversionStatus CCoor::setUnit(AngleUnit newUnit) {
  latitude = convertAngle(latitude, unit, newUnit);
  longitude = convertAngle(longitude, unit, newUnit);
  unit = newUnit;
  return kOk;
}

// `sys.meridian` is left unchanged, so a second call would add the offset again. Callers must at
// once change the meridian or leave geographic form.
ConversionStatus CCoor::toReferenceMeridian() {
  if (sys.meridian == nullptr || sys.meridian->isReference() || sys.system == nullptr) return kOk;
  // A longitude not referred to the reference meridian is referred to the
  // system's own prime meridian.
  const CLgo* own = sys.system->meridian;
  if (own == nullptr || own->isReference()) return kOk;
  longitude = shiftedLongitude(longitude, unit, *own, 1.0);
  return kOk;
}

ConversionStatus CCoor::changeMeridian(const CLgo* meridian) {
  if (sys.meridian == meridian || meridian == nullptr) return kOk;
  // Goes by way of the reference meridian: the old offset is added first, then the new one
  // subtracted.
  toReferenceMeridian();
  if (!meridian->isReference()) longitude = shiftedLongitude(longitude, unit, *meridian, -1.0);
  sys.meridian = meridian;
  return kOk;
}

ConversionStatus CCoor::geographicToCartesian() {
  const CElg* ellipsoid = ellipsoidOf(sys);
  if (ellipsoid == nullptr) return kNoEllipsoid;
  toReferenceMeridian();
  setUnit(unit::kRadians);
  const Cartesian c =
      geographicToCartesianXyz(ellipsoid->a, ellipsoid->e2, longitude, latitude, height);
  x = c.x;
  y = c.y;
  z = c.z;
  type = kCartesian;
  return kOk;
}

ConversionStatus CCoor::cartesianToGeographic() {
  const CElg* ellipsoid = ellipsoidOf(sys);
  if (ellipsoid == nullptr) return kNoEllipsoid;
  const Geographic g = cartesianToGeographicXyz(x, y, z, ellipsoid->a, ellipsoid->e2);
  takeGeographicAngles(g.lambda, g.phi);
  height = g.h;
  // Stored with the exact angles they belong to, so that a `project` straight afterwards can reuse
  // them.
  knownSines = {true, g.lambda, g.phi, g.sines};
  return kOk;
}

ConversionStatus CCoor::cartesianToGeographicAngles() {
  const CElg* ellipsoid = ellipsoidOf(sys);
  if (ellipsoid == nullptr) return kNoEllipsoid;
  // The qualifier is needed because the member of the same name hides the free function.
  const GeographicAngles g =
      lorvi::cartesianToGeographicAngles(x, y, z, ellipsoid->a, ellipsoid->e2);
  takeGeographicAngles(g.lambda, g.phi);
  // The height is not computed here; NaN keeps an old value from passing for a new one.
  height = std::nan("");
  knownSines.valid = false;
  return kOk;
}

void CCoor::takeGeographicAngles(double lambda, double phi) {
  longitude = lambda;
  latitude = phi;
  type = kGeographic;
  unit = unit::kRadians;
  // The longitude now starts from the reference meridian; say so, or a later
  // change of meridian would shift it wrongly.
  if (const CLgo* reference = sys.referenceMeridian) sys.meridian = reference;
}

ConversionStatus CCoor::project(const CPrc* projection) {
  toReferenceMeridian();
  setUnit(unit::kRadians);
  projectionError = false;
  std::optional<ProjectedPoint> projected;
  if (const PreparedProjection* method = methodFor(projection, sys)) {
    GeographicPoint point{longitude, latitude};
    if (sinesHold(knownSines, longitude, latitude)) point.sines = knownSines.sines;
    projected = projectedBy(*method, point, withScale);
  }
  type = kProjected;
  if (!projected) {
    projectionError = true;
    return kUnsupportedProjection;
  }
  easting = projected->plane.easting;
  northing = projected->plane.northing;
  // Methods without scale nor convergence leave both at 0.
  scaleComputed = projected->scale.has_value();
  const PointScale scale = projected->scale.value_or(PointScale{1.0, 0.0});
  // In parts per million: k = 0.9996 gives -400, and the default k = 1 gives 0.
  linearAlteration = (scale.k - 1.0) * kPpmPerUnit;
  convergenceUnit = projection->unit;
  convergence = convertAngle(scale.gamma, unit::kRadians, projection->unit);
  return kOk;
}

ConversionStatus CCoor::unproject() {
  const PreparedProjection* method = methodFor(sys.projection, sys);
  if (method == nullptr) return kUnsupportedProjection;
  const std::optional<GeographicPoint> g = method->inverse({easting, northing});
  if (!g) return kUnsupportedProjection;
  longitude = g->lambda;
  latitude = g->phi;
  unit = unit::kRadians;
  type = kGeographic;
  // The inverse counts longitude from the reference meridian, so `sys.meridian` must say so.
  if (const CLgo* reference = sys.referenceMeridian) sys.meridian = reference;
  return kOk;
}

ConversionStatus CCoor::toCartesian() {
  ConversionStatus status = kOk;
  if (type == kProjected) status = unproject();
  // Not an else: a successful `unproject` has just made the point geographic. If it failed, the
  // type is still projected, this step is skipped and the error status survives.
  if (type == kGeographic) status = geographicToCartesian();
  type = kCartesian;
  return status;
}

ConversionStatus CCoor::toGeographic() {
  switch (type) {
    case kCartesian:
      return cartesianToGeographic();
    case kProjected:
      return unproject();
    default:
      return kOk;
  }
}

ConversionStatus CCoor::toProjected(const CPrc* projection) {
  ConversionStatus status = kOk;
  if (type == kCartesian) status = cartesianToGeographic();
  if (type == kProjected) status = unproject();
  if (type == kGeographic) status = project(projection);
  // Set last, because `unproject` above still needs the old projection to read the old easting and
  // northing.
  sys.projection = projection;
  return status;
}

}  // namespace lorvi
