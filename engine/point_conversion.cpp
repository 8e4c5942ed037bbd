#include "engine/point_conversion.h"

#include <array>
#include <optional>
#include <vector>

#include "engine/geographic_shift.h"
#include "geodesy/angle_units.h"
#include "geodesy/helmert.h"
#include "grid/precision_classes.h"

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
GridValues interpolateAt(const CGrille& grid, const CCoor& point) {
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

void keepFirstFailure(PointOutcome& outcome, PointOutcome next) {
  if (outcome == PointOutcome::kOk) outcome = next;
}

// A step of the coordinates themselves that failed (a projection or an
// ellipsoid the point cannot take) leaves it outside the projection's domain.
void keepFirstFailure(PointOutcome& outcome, ConversionStatus coordinateStatus) {
  if (coordinateStatus != CCoor::kOk) {
    keepFirstFailure(outcome, PointOutcome::kOutsideProjectionDomain);
  }
}

// The geoid undulation N at the point, taken to decimal degrees.
GridValues undulationAt(const CGrille& geoid, CCoor& work) {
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

// Height and altitude of the geographic `work` from the undulation that
// `geoid` gives there: the one of the vertical type given is kept, the other
// computed. N receives the undulation; the precision says what was found.
GridValues applyGeoid(const CGrille& geoid, CCoor& work, VerticalType verticalType, double& N) {
  GridValues undulation = undulationAt(geoid, work);
  if (undulation.known) {
    N = undulation.values[0];
    if (verticalType == VerticalType::kEllipsoidalHeight) work.altitude = work.height - N;
    if (verticalType == VerticalType::kAltitude) work.height = work.altitude + N;
  }
  work.geoidPrecision = geoidPrecisionOf(undulation);
  return undulation;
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
bool moveBySimilarity(CCoor& point, CCoor work, const CGrille& shift, bool inverse) {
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
// grid read at its geographic position `work`, its ellipsoidal height kept,
// into cartesian coordinates on the ellipsoid of the target system. False,
// the point untouched, where the grid gives no shifts.
bool moveByGeographicShifts(CCoor& point, CCoor work, const CSysCoor& target,
                            const CGrille& shift, bool inverse) {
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

// True when the extent of `grid` holds the geographic `point`.
bool coversPoint(const CGrille& grid, const CCoor& point) {
  return gridCovers(grid, point.longitude, point.latitude, point.unit);
}

// Height and altitude on both sides of the datum change, then the output form.
// `work` is the caller's copy of the source: it is converted in place and
// moved into `result`.
PointOutcome convertPoint(TransformationChoices& choices, CCoor& work, CCoor& result,
                          const RequestGrids& grids, bool shiftByGrid, GeoidUse& geoid,
                          CCoor* projectedFrom) {
  PointOutcome status = PointOutcome::kOk;
  double N = 0.0;
  const VerticalType verticalType = work.verticalType;
  const CReg* sourceSystem = work.sys.system;
  const bool geoidsListed = grids.geoidsListed();
  // The geoid grid given in the source system that covers the source position.
  const PreparedGrid* sourceGeoid = nullptr;
  bool undulationFound = false;
  if (geoidsListed) {
    keepFirstFailure(status, work.toGeographic());
    work.setUnit(unit::kDegrees);
    sourceGeoid = grids.geoidAt(sourceSystem, work.longitude, work.latitude);
    if (sourceGeoid != nullptr) {
      undulationFound = applyGeoid(*sourceGeoid->grid, work, verticalType, N).known;
    }
  }
  // Without a geoid in the source system, an altitude stands for the height.
  if (verticalType == VerticalType::kAltitude) {
    work.height = work.altitude + N;
  } else if (verticalType == VerticalType::kNone) {
    work.height = N;
  }
  if (work.sys.system != result.sys.system) {
    keepFirstFailure(status, shiftByGrid ? changeDatumWithGrid(choices, work, result.sys, grids)
                                         : changeDatum(choices, work, result.sys));
  }
  keepFirstFailure(status, work.toGeographic());
  // A grid given in the result system is read where the datum change took
  // the point, and serves when it is preferred to the source's grid.
  bool covered = sourceGeoid != nullptr;
  if (geoidsListed && result.sys.system != sourceSystem) {
    work.setUnit(unit::kDegrees);
    const PreparedGrid* there = grids.geoidAt(result.sys.system, work.longitude, work.latitude);
    if (there != nullptr &&
        (sourceGeoid == nullptr || grids.geoidPreferred(*there, *sourceGeoid))) {
      undulationFound = applyGeoid(*there->grid, work, verticalType, N).known;
      covered = true;
    }
  }
  if (geoidsListed && !covered) work.geoidPrecision = kOutsideGeoidGrids;
  geoid = !grids.geoidAsked() ? GeoidUse::kNotAsked
          : !geoidsListed     ? GeoidUse::kNoneListed
          : undulationFound   ? GeoidUse::kApplied
                              : GeoidUse::kNoneCovers;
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
      // With the method the catalog set up once, not one made for this point.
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

PointOutcome convertStandard(TransformationChoices& choices, CCoor source, CCoor& result,
                             const RequestGrids& grids, GeoidUse& geoid, CCoor* projectedFrom) {
  return convertPoint(choices, source, result, grids, false, geoid, projectedFrom);
}

PointOutcome convertWithGrid(TransformationChoices& choices, CCoor source, CCoor& result,
                             const RequestGrids& grids, GeoidUse& geoid, CCoor* projectedFrom) {
  return convertPoint(choices, source, result, grids, true, geoid, projectedFrom);
}

PointOutcome changeDatum(TransformationChoices& choices, CCoor& point, const CSysCoor& target) {
  const TransformationChoices::Choice& choice =
      choices.between(point.sys.system, target.system, TransformationKind::kSevenParameters);
  if (!choice.found) return PointOutcome::kNoTransformation;
  PointOutcome status = PointOutcome::kOk;
  if (point.type != CCoor::kCartesian) keepFirstFailure(status, point.toCartesian());
  applySimilarity(choice.similarity, choice.inverse, point);
  point.transfoPrecision = choice.precisionCode;
  relabel(point, target);
  return status;
}

const PreparedGrid* chooseShiftGrid(TransformationChoices& choices, const CCoor& point,
                                    const CSysCoor& target, const RequestGrids& grids,
                                    CCoor& atSource, const CCoor*& at,
                                    PointOutcome& status) {
  status = PointOutcome::kOk;
  bool sourceMade = false;
  const CCoor* placed = nullptr;
  const PreparedGrid* best = nullptr;
  for (const PreparedGrid& candidate : grids.shiftGrids()) {
    const CCoor* readAt = &atSource;
    if (readsAtSourcePosition(*candidate.grid)) {
      if (!sourceMade) {
        atSource.assignPosition(point);
        atSource.toGeographic();
        sourceMade = true;
      }
    } else {
      if (placed == nullptr) {
        placed = choices.placedTowards(point, target.system, TransformationKind::kThreeParameters);
        if (placed == nullptr) {
          status = PointOutcome::kNoTransformation;
          return nullptr;
        }
      }
      readAt = placed;
    }
    if (!coversPoint(*candidate.grid, *readAt)) continue;
    if (best == nullptr || laterShiftGridIsFiner(*best->grid, *candidate.grid)) {
      best = &candidate;
      at = readAt;
    }
  }
  if (best == nullptr) status = PointOutcome::kNoShiftGrid;
  return best;
}

PointOutcome changeDatumWithGrid(TransformationChoices& choices, CCoor& point,
                                 const CSysCoor& target, const RequestGrids& grids) {
  if (point.type != CCoor::kCartesian) choices.toCartesian(point);
  CCoor atSource;
  const CCoor* at = nullptr;
  PointOutcome status = PointOutcome::kOk;
  const PreparedGrid* chosen = chooseShiftGrid(choices, point, target, grids, atSource, at, status);
  if (chosen == nullptr) return status;
  const CGrille& shift = *chosen->grid;
  const bool inverse = !chosen->leadsToResult;
  const bool moved = holdsGeographicShifts(shift)
                         ? moveByGeographicShifts(point, *at, target, shift, inverse)
                         : moveBySimilarity(point, *at, shift, inverse);
  if (!moved) return PointOutcome::kNoShiftGrid;
  relabel(point, target);
  return PointOutcome::kOk;
}

}  // namespace lorvi
