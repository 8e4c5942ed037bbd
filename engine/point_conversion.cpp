#include "engine/point_conversion.h"

#include <array>
#include <optional>
#include <vector>

#include "engine/file_layouts.h"
#include "engine/geographic_shift.h"
#include "geodesy/angle_units.h"
#include "geodesy/helmert.h"

namespace lorvi {

namespace {

// Values of a grid at one point, with their precision class. Not `known`
// when the grid gives no values there: the point lies beyond the reach of
// its interpolation, or a node it needs holds the unknown-value marker.
struct GridValues {
  static constexpr int kKept = 8;  // more than any grid kind carries
  std::array<double, kKept> values{};
  int precision = 0;
  bool known = false;
};

// Interpolates `grid` at the geographic position of `point`, whose angles
// are in the unit of the grid's extent (decimal degrees).
GridValues interpolateAt(CGrille& grid, const CCoor& point) {
  GridValues result;
  const double at[3] = {point.longitude, point.latitude, point.height};
  std::vector<double> more;
  double* values = result.values.data();
  if (grid.VALUES_NUMBER > GridValues::kKept) {
    more.resize(static_cast<size_t>(grid.VALUES_NUMBER));
    values = more.data();
  }
  result.known = grid.interpolateKnown(grid::kDegrees, at, values, result.precision);
  if (!more.empty()) std::copy_n(more.begin(), GridValues::kKept, result.values.begin());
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

// The precision that the point takes from `undulation`. Where the grid gives
// no undulation, the point is treated as one that no geoid grid covers: its
// height and altitude are not converted into one another, and its precision
// says that it lies outside the geoid grids (the run warns about it).
int geoidPrecisionOf(const GridValues& undulation) {
  return undulation.known ? undulation.precision : kOutsideGeoidGrids;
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
// to the cartesian `point`. False, the point untouched, where the grid gives
// no parameters.
bool moveBySimilarity(CCoor& point, CCoor& work, CGrille3D& shift, bool inverse) {
  work.setUnit(shift.zone.lowerCorner.unit);
  GridValues shifts = interpolateAt(shift, work);
  if (!shifts.known) return false;
  const std::array<double, GridValues::kKept>& v = shifts.values;
  HelmertParameters parameters =
      shift.VALUES_NUMBER == 7
          ? HelmertParameters::fromStored(v[0], v[1], v[2], v[6], v[3], v[4], v[5])
          : HelmertParameters::fromStored(v[0], v[1], v[2], 0, 0, 0, 0);
  applySimilarity(parameters, inverse, point);
  point.transfoPrecision = shifts.precision;
  return true;
}

// The cartesian `point` moved by the latitude and longitude shifts of the
// grid, its ellipsoidal height kept, into cartesian coordinates on the
// ellipsoid of the target system. False, the point untouched, where the grid
// gives no shifts.
bool moveByGeographicShifts(CCoor& point, const CSysCoor& target, CGrille3D& shift,
                            bool inverse) {
  CCoor work;
  work.assignPosition(point);
  work.toGeographic();
  work.setUnit(unit::kRadians);
  const ShiftedPosition moved = inverse ? shiftInverse(shift, work.longitude, work.latitude)
                                        : shiftForward(shift, work.longitude, work.latitude);
  if (!moved.known) return false;
  work.longitude = moved.lambda;
  work.latitude = moved.phi;
  work.sys.system = target.system;
  work.toCartesian();
  point.x = work.x;
  point.y = work.y;
  point.z = work.z;
  point.transfoPrecision = moved.precision;
  return true;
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
    if (undulation.known) {
      N = undulation.values[0];
      if (verticalType == CCoor::kEllipsoidalHeight) work.altitude = work.height - N;
    }
    work.geoidPrecision = geoidPrecisionOf(undulation);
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
    if (undulation.known) {
      N = undulation.values[0];
      if (verticalType == CCoor::kEllipsoidalHeight) work.altitude = work.height - N;
      if (verticalType == CCoor::kAltitude) work.height = work.altitude + N;
    }
    work.geoidPrecision = geoidPrecisionOf(undulation);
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
      if (projectedFrom != nullptr) projectedFrom->assignPosition(work);
      work.withScale = result.withScale;
      // The method is set up once for a run's points, not at every point.
      keepFirstFailure(status, work.toProjected(result.sys.projection,
                                                choices.projectionOn(result.sys.projection,
                                                                     ellipsoidOf(work.sys))));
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
  if (point.type != CCoor::kCartesian) choices.toCartesian(point);
  // The grid leads to the system of its corners; the other way is inverse.
  const CReg* leadsTo = shift.zone.upperCorner.sys.system;
  const bool inverse =
      leadsTo == nullptr || target.system == nullptr || target.system->code != leadsTo->code;
  if (holdsGeographicShifts(shift)) {
    if (!moveByGeographicShifts(point, target, shift, inverse)) return kNoShiftValues;
  } else {
    // Grids of the program's own formats are entered at a position already
    // moved towards the target system by the three-parameter transformation.
    const bool ownFormat =
        shift.GRID_TYPE == grid::kTvdText || shift.GRID_TYPE == grid::kTvdBinary;
    CCoor work;
    if (ownFormat) {
      const CCoor* entry = choices.placedTowards(point, target.system, CTsg::kThreeParameters);
      if (entry == nullptr) return kNoTransformation;
      work.assignPosition(*entry);
    } else {
      work.assignPosition(point);
      work.toGeographic();
    }
    if (!moveBySimilarity(point, work, shift, inverse)) return kNoShiftValues;
  }
  relabel(point, target);
  return 0;
}

}  // namespace lorvi
