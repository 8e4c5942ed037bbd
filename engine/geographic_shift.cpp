#include "engine/geographic_shift.h"

#include <algorithm>
#include <cmath>

#include "geodesy/angle_units.h"
#include "grid/scratch.h"

namespace lorvi {

namespace {

// The index of each shift among the values of a node.
constexpr int kLatitudeShift = 0;
constexpr int kLongitudeShiftWest = 1;
constexpr int kShiftCount = 2;  // NTv2 nodes add the two accuracies

struct Shifts {
  double dLambda = 0.0;  // radians, east-positive
  double dPhi = 0.0;     // radians
  int precision = 0;
  bool known = false;
};

Shifts shiftsAt(const CGrille& grid, double lambda, double phi) {
  grid::Scratch values(static_cast<size_t>(std::max(grid.VALUES_NUMBER, kShiftCount)));
  std::fill(values.data(), values.data() + kShiftCount, 0.0);  // a grid of fewer values
  const double at[3] = {lambda, phi, 0.0};
  Shifts shifts;
  shifts.known = grid.interpolateKnown(grid::kRadians, at, values.data(), shifts.precision);
  shifts.dPhi = convertAngle(values[kLatitudeShift], unit::kArcSeconds, unit::kRadians);
  shifts.dLambda = -convertAngle(values[kLongitudeShiftWest], unit::kArcSeconds, unit::kRadians);
  return shifts;
}

}  // namespace

bool holdsGeographicShifts(const CGrille& grid) {
  switch (grid.GRID_TYPE) {
    case grid::kNtv2Binary:
    case grid::kNtv2BigEndian:
    case grid::kNtv2Text:
      return true;
    default:
      return grid.VALUES_UNIT == grid::kSeconds;
  }
}

ShiftedPosition shiftForward(const CGrille& grid, double lambda, double phi) {
  const Shifts shifts = shiftsAt(grid, lambda, phi);
  return {lambda + shifts.dLambda, phi + shifts.dPhi, shifts.precision, shifts.known};
}

ShiftedPosition shiftInverse(const CGrille& grid, double lambda, double phi) {
  // Fixed point of p = target - shifts(p), started at the target itself,
  // where the grid must give shifts (the point is refused otherwise).
  ShiftedPosition estimate{lambda, phi, 0, false};
  for (int step = 0; step < kMaxShiftIterations; ++step) {
    const ShiftedPosition forward = shiftForward(grid, estimate.lambda, estimate.phi);
    if (!forward.known) {
      // The estimate left the grids of the file (a point given near an edge
      // whose source lies beyond it): the last estimate, made from shifts
      // the grid gives, stands, as PROJ's inverse does.
      estimate.known = step > 0;
      break;
    }
    const double lambdaResidual = forward.lambda - lambda;
    const double phiResidual = forward.phi - phi;
    estimate.lambda -= lambdaResidual;
    estimate.phi -= phiResidual;
    estimate.precision = forward.precision;
    if (std::fabs(lambdaResidual) < kShiftTolerance && std::fabs(phiResidual) < kShiftTolerance) {
      estimate.known = true;
      break;
    }
  }
  return estimate;
}

}  // namespace lorvi
