#include "engine/point_conversion.h"

#include <array>
#include <optional>
#include <vector>

#include "engine/geographic_shift.h"
#include "geodesy/angle_units.h"
#include "geodesy/helmert.h"

namespace lorvi {

namespace {

// Values of a grid at one point, with their precision class.
struct GridValues {
  static constexpr int kKept = 8;  // more than any grid kind carries
  std::array<double, kKept> values{};
  int precision = 0;
};

// Interpolates `grid` at the geographic position of `point`, whose angles
// are in the unit of the grid's extent (decimal degrees).
GridValues interpolateAt(CGrille& grid, const CCoor& point) {
  GridValues result;
  const double at[3] = {point.longitude, point.latitude, point.height};
  if (grid.VALUES_NUMBER <= GridValues::kKept) {
    grid.interpolate(grid::kDegrees, at, result.values.data(), result.precision);
  } else {
    std::vector<double> values(static_cast<size_t>(grid.VALUES_NUMBER));
    grid.interpolate(grid::kDegrees, at, values.data(), result.precision);
    std::copy_n(values.begin(), GridValues::kKept, result.values.begin());
  }
  return result;
}

void keepFirstFailure(int& status, int next) {
  if (status == 0) status = next;
}

bool geoidGivenIn(const CGrille1D& geoid, const CReg* system) {
  return geoid.dataReady && system != nullptr && geoid.zone.code == system->code;
}

// The geoid undulation N at the point, taken to decimal degrees.
GridValues undulationAt(CGrille1D& geoid, CCoor& work) {
  work.setUnit(unit::kDegrees);
  return interpolateAt(geoid, work);
}

void applySimilarity(const HelmertParameters& parameters, bool inverse, CCoor& point) {
  const Cartesian from{point.x, point.y, point.z};
  const Cartesian to =
      inverse ? helmertInverse(parameters, from) : helmertForward(parameters, from);
  point.x = to.x;
  point.y = to.y;
  point.z = to.z;
}

// The point takes the geodetic system, projection and vertical system of
// `target`; its meridian stays.
void relabel(CCoor& point, const CSysCoor& target) {
  point.sys.system = target.system;
  point.sys.projection = target.projection;
  point.sys.vertical = target.vertical;
}

// The similarity whose parameters the grid gives at the geographic position
// `work` (translations, and with seven values rotations and scale), applied
// to the cartesian `point`.
void moveBySimilarity(CCoor& point, CCoor& work, CGrille3D& shift, bool inverse) {
  work.setUnit(shift.zone.lowerCorner.unit);
  GridValues shifts = interpolateAt(shift, work);
  const std::array<double, GridValues::kKept>& v = shifts.values;
  HelmertParameters parameters =
      shift.VALUES_NUMBER == 7
          ? HelmertParameters::fromStored(v[0], v[1], v[2], v[6], v[3], v[4], v[5])
          : HelmertParameters::fromStored(v[0], v[1], v[2], 0, 0, 0, 0);
  applySimilarity(parameters, inverse, point);
  point.transfoPrecision = shifts.precision;
}

// The cartesian `point` moved by the latitude and longitude shifts of the
// grid, its ellipsoidal height kept, into cartesian coordinates on the
// ellipsoid of the target system.
void moveByGeographicShifts(CCoor& point, const CSysCoor& target, CGrille3D& shift,
                            bool inverse) {
  CCoor work = point;
  work.toGeographic();
  work.setUnit(unit::kRadians);
  const ShiftedPosition moved = inverse ? shiftInverse(shift, work.longitude, work.latitude)
                                        : shiftForward(shift, work.longitude, work.latitude);
  work.longitude = moved.lambda;
  work.latitude = moved.phi;
  work.sys.system = target.system;
  work.toCartesian();
  point.x = work.x;
  point.y = work.y;
  point.z = work.z;
  point.transfoPrecision = moved.precision;
}

// Height and altitude on both sides of the datum change, then the output form.
// `work` is the caller's copy of the source: it is converted in place and
// moved into `result`.
int convertPoint(TransformationChoices& choices, CCoor& work, CCoor& result, CGrille1D& geoid,
                 CGrille3D* shift, CCoor* projectedFrom) {
  int status = 0;
  double N = 0.0;
  const int verticalType = work.verticalType;
  // The undulation found at the source position, which also serves the
  // result when the point has not moved (no datum change).
  std::optional<GridValues> sourceUndulation;
  double sourceLongitude = 0.0;
  double sourceLatitude = 0.0;
  if (geoidGivenIn(geoid, work.sys.system)) {
    keepFirstFailure(status, work.toGeographic());
    GridValues undulation = undulationAt(geoid, work);
    sourceUndulation = undulation;
    sourceLongitude = work.longitude;
    sourceLatitude = work.latitude;
    N = undulation.values[0];
    if (verticalType == CCoor::kEllipsoidalHeight) work.altitude = work.height - N;
    work.geoidPrecision = undulation.precision;
  }
  // Without a geoid in the source system, an altitude stands for the height.
  if (verticalType == CCoor::kAltitude) {
    work.height = work.altitude + N;
  } else if (verticalType == CCoor::kNoVertical) {
    work.height = N;
  }
  if (work.sys.system != result.sys.system) {
    keepFirstFailure(status, shift != nullptr
                                 ? changeDatumWithGrid(choices, work, result.sys, *shift)
                                 : changeDatum(choices, work, result.sys));
  }
  keepFirstFailure(status, work.toGeographic());
  if (geoidGivenIn(geoid, result.sys.system)) {
    work.setUnit(unit::kDegrees);
    const bool samePosition = sourceUndulation && work.longitude == sourceLongitude &&
                              work.latitude == sourceLatitude;
    GridValues undulation = samePosition ? *sourceUndulation : undulationAt(geoid, work);
    N = undulation.values[0];
    if (verticalType == CCoor::kEllipsoidalHeight) work.altitude = work.height - N;
    if (verticalType == CCoor::kAltitude) work.height = work.altitude + N;
    work.geoidPrecision = undulation.precision;
  }
  switch (result.type) {
    case CCoor::kCartesian:
      keepFirstFailure(status, work.toCartesian());
      break;
    case CCoor::kGeographic:
      work.setUnit(result.unit);
      work.changeMeridian(result.sys.meridian);
      break;
    case CCoor::kProjected:
      if (projectedFrom != nullptr) *projectedFrom = work;
      work.withScale = result.withScale;
      keepFirstFailure(status, work.toProjected(result.sys.projection));
      work.setUnit(result.unit);
      if (projectedFrom != nullptr) projectedFrom->sys.projection = work.sys.projection;
      break;
    default:
      break;
  }
  result = std::move(work);
  return status;
}

}  // namespace

int convertStandard(TransformationChoices& choices, CCoor source, CCoor& result, CGrille1D& geoid,
                    CCoor* projectedFrom) {
  return convertPoint(choices, source, result, geoid, nullptr, projectedFrom);
}

int convertWithGrid(TransformationChoices& choices, CCoor source, CCoor& result, CGrille1D& geoid,
                    CGrille3D& shift, CCoor* projectedFrom) {
  return convertPoint(choices, source, result, geoid, &shift, projectedFrom);
}

int changeDatum(TransformationChoices& choices, CCoor& point, const CSysCoor& target) {
  const TransformationChoices::Choice& choice =
      choices.between(point.sys.system, target.system, CTsg::kSevenParameters);
  if (!choice.found) return kNoTransformation;
  const int status = point.type != CCoor::kCartesian ? point.toCartesian() : 0;
  applySimilarity(choice.similarity, choice.inverse, point);
  point.transfoPrecision = choice.precisionCode;
  relabel(point, target);
  return status;
}

int changeDatumWithGrid(TransformationChoices& choices, CCoor& point, const CSysCoor& target,
                        CGrille3D& shift) {
  if (point.type != CCoor::kCartesian) point.toCartesian();
  // The grid leads to the system of its corners; the other way is inverse.
  const CReg* leadsTo = shift.zone.upperCorner.sys.system;
  const bool inverse =
      leadsTo == nullptr || target.system == nullptr || target.system->code != leadsTo->code;
  if (holdsGeographicShifts(shift)) {
    moveByGeographicShifts(point, target, shift, inverse);
  } else {
    // Grids of the program's own formats are entered at a position already
    // moved towards the target system by the three-parameter transformation.
    const bool ownFormat =
        shift.GRID_TYPE == grid::kTvdText || shift.GRID_TYPE == grid::kTvdBinary;
    CCoor work;
    if (ownFormat) {
      const CCoor* entry = choices.placedTowards(point, target.system, CTsg::kThreeParameters);
      if (entry == nullptr) return kNoTransformation;
      work = *entry;
    } else {
      work = point;
      work.toGeographic();
    }
    moveBySimilarity(point, work, shift, inverse);
  }
  relabel(point, target);
  return 0;
}

}  // namespace lorvi
