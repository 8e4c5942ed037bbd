// Interpolation of grid values at a point: bilinear over the cell of the
// point, or a natural cubic spline over a window of nodes around it. Nodes
// are read afresh for every request.
#include <algorithm>
#include <cmath>

#include "geodesy/angle_units.h"
#include "grid/grid.h"
#include "grid/natural_spline.h"
#include "grid/scratch.h"
#include "grid/tolerant_rounding.h"

namespace lorvi {

using namespace grid;

namespace {

// True when the integral value `index` is a valid index in [first, count).
bool indexWithin(double index, int first, int count) { return index >= first && index < count; }

}  // namespace

double CGrille::translationOf(int k) const {
  return k < static_cast<int>(TRANSLATION.size()) ? TRANSLATION[k] : 0.0;
}

bool CGrille::isUnknown(double value) const { return VALUE_UNK != 0.0 && value == VALUE_UNK; }

bool CGrille::interpolateKnown(int unit, const double point[3], double* values,
                               int& code) const {
  // A grid that could not be opened gives no value, whatever it answers.
  return holdsValues() && interpolate(unit, point, values, code) == kInside &&
         std::all_of(values, values + VALUES_NUMBER,
                     [this](double value) { return std::isfinite(value) && !isUnknown(value); });
}

int CGrille::answerOutside(double* values) const {
  std::fill(values, values + VALUES_NUMBER, VALUE_UNK_TO_ZERO ? 0.0 : VALUE_UNK);
  return kOutside;
}

int CGrille::interpolate(int unit, const double point[3], double* values, int& code) const {
  return interpolateWith(unit, point, values, code, INTERPOLATION_TYPE);
}

bool CGrille::wrapsAround() const {
  if (NODE_COORD_UNIT != kDegrees && NODE_COORD_UNIT != kSeconds && NODE_COORD_UNIT != kRadians) {
    return false;
  }
  // The columns span one turn when one more step would reach the first again.
  constexpr double kRelativeTolerance = 1e-9;
  const double turn = convertGridAngle(360.0, kDegrees, NODE_COORD_UNIT);
  return N_COLUMNS > 1 && std::fabs(N_COLUMNS * X_INC - turn) <= kRelativeTolerance * turn;
}

double CGrille::gridLongitude(double longitude) const {
  const double turn = convertGridAngle(360.0, kDegrees, NODE_COORD_UNIT);
  if (wrapsAround() && std::isfinite(longitude)) {
    // Into [X_MIN, X_MIN + turn): the seam lies in the last cell. A point a
    // hair west of the first column, one turn on, is on the first column.
    constexpr double kOnTheFirstColumn = 1e-10;  // of a step, as the tolerant floor
    const double turns = std::floor((longitude - X_MIN) / turn);
    const double wrapped = longitude - turns * turn;
    return (X_MIN + turn - wrapped) / X_INC > kOnTheFirstColumn ? wrapped : X_MIN;
  }
  // A grid laid from longitude 0 eastward sees western longitudes one turn on.
  return longitude < 0.0 && X_MIN >= 0.0 ? longitude + turn : longitude;
}

const CGrille& CGrille::subGrid(int k) const {
  return k == 0 ? *this : *subGrids_[static_cast<size_t>(k - 1)];
}

bool CGrille::holdsPoint(const double local[3]) const {
  // A point a rounding beyond a border is on it: a border in degrees
  // brought to radians and back, or a position through cartesian
  // coordinates and back (latitudes to 1e-12 radian), some 0.06 mm.
  constexpr double kEdgeRadians = 1e-11;
  const double edge = std::fabs(convertGridAngle(kEdgeRadians, kRadians, NODE_COORD_UNIT));
  auto within = [edge](double value, double first, double last, double step) {
    const double tolerance = std::max(edge, kRoundingTolerance * step);
    return value - first >= -tolerance && last - value >= -tolerance;
  };
  return within(local[1], Y_MIN, Y_MAX, Y_INC) &&
         (wrapsAround() ? std::isfinite(local[0]) : within(local[0], X_MIN, X_MAX, X_INC));
}

const CGrille* CGrille::gridAt(const double local[3]) const {
  if (!hierarchy_.several()) return this;
  const int k = hierarchy_.deepestAt([&](int index) { return subGrid(index).holdsPoint(local); });
  return k < 0 ? nullptr : &subGrid(k);
}

void CGrille::toNodeUnit(int unit, const double point[3], double local[3]) const {
  local[0] = gridLongitude(convertGridAngle(point[0], unit, NODE_COORD_UNIT));
  local[1] = convertGridAngle(point[1], unit, NODE_COORD_UNIT);
  local[2] = point[2];
}

bool CGrille::covers(int unit, const double point[3]) const {
  double local[3];
  toNodeUnit(unit, point, local);
  return hierarchy_.several() ? gridAt(local) != nullptr : holdsPoint(local);
}

bool CGrille::covers(const CCoor& point) const {
  if (!zone.contains(point)) return false;
  if (!hierarchy_.several()) return true;
  CCoor geographic = point;
  if (geographic.type != CCoor::kGeographic &&
      (geographic.toGeographic() != CCoor::kOk || geographic.type != CCoor::kGeographic)) {
    return false;
  }
  const double inDegrees[3] = {convertAngle(geographic.longitude, geographic.unit, unit::kDegrees),
                               convertAngle(geographic.latitude, geographic.unit, unit::kDegrees),
                               0.0};
  return covers(kDegrees, inDegrees);
}

int CGrille::interpolateWith(int unit, const double point[3], double* values, int& code,
                             int method) const {
  double local[3];
  toNodeUnit(unit, point, local);
  const CGrille* nodes = gridAt(local);
  if (nodes == nullptr) return answerOutside(values);
  if (method == kBilinear) return nodes->interpolateBilinear(local, values, code);
  if (method == kSpline) {
    return nodes->interpolateSpline(INTERPOLATION_ORDER == 0 ? kDefaultSplineOrder
                                                             : INTERPOLATION_ORDER,
                                    local, values, code);
  }
  return answerOutside(values);  // validation admits no other method
}

int CGrille::interpolateBilinear(const double point[3], double* values, int& code) const {
  // (fx, fy): position of the point in steps from the first node.
  const double fx = (point[0] - X_MIN) / X_INC;
  const double fy = (point[1] - Y_MIN) / Y_INC;
  const double column = floorTolerant(fx);
  const double line = floorTolerant(fy);
  // Up to one step beyond an edge the nearest edge values are taken.
  if (!indexWithin(column, -1, N_COLUMNS) || !indexWithin(line, -1, N_LINES)) {
    return answerOutside(values);
  }
  const int i = static_cast<int>(column);
  const int j = static_cast<int>(line);
  const double u = fx - i;
  const double v = fy - j;

  // Most points lie in a cell of the lattice, whose four nodes are read at once.
  const int lastColumn = N_COLUMNS - 1;
  const int lastLine = N_LINES - 1;
  if (i >= 0 && j >= 0 && i < lastColumn && j < lastLine) {
    return interpolateInCell(i, j, u, v, values, code);
  }

  // Corners A (i, j), B (i, j+1), C (i+1, j), D (i+1, j+1). On a grid that
  // goes round the globe, the column after the last is the first.
  const bool seam = i == lastColumn && wrapsAround();
  const int nextColumn = seam ? 0 : i + 1;
  const int n = VALUES_NUMBER;
  Scratch corners(4 * static_cast<size_t>(n));
  double* A = corners.data();
  double* B = A + n;
  double* C = B + n;
  double* D = C + n;
  int cornerCodes[4] = {0, 0, 0, 0};
  readNode(i, j, A, cornerCodes[0]);
  readNode(i, j + 1, B, cornerCodes[1]);
  readNode(nextColumn, j, C, cornerCodes[2]);
  readNode(nextColumn, j + 1, D, cornerCodes[3]);
  const int codeA = cornerCodes[0], codeB = cornerCodes[1];
  const int codeC = cornerCodes[2], codeD = cornerCodes[3];

  // Corners beyond the lattice take the values of the nearest edge nodes;
  // the code is that of the node nearest to the point.
  auto take = [n](double* to, const double* from) { std::copy(from, from + n, to); };
  const bool eastEdge = i == lastColumn && !seam;
  if (i == -1 && j == -1) {
    take(A, D), take(B, D), take(C, D);
    code = codeD;
  } else if (i == -1 && j == lastLine) {
    take(A, C), take(B, C), take(D, C);
    code = codeC;
  } else if (i == -1) {
    take(A, C), take(B, D);
    code = v >= 0.5 ? codeD : codeC;
  } else if (eastEdge && j == -1) {
    take(A, B), take(C, B), take(D, B);
    code = codeB;
  } else if (eastEdge && j == lastLine) {
    take(B, A), take(C, A), take(D, A);
    code = codeA;
  } else if (eastEdge) {
    take(C, A), take(D, B);
    code = v < 0.5 ? codeA : codeB;
  } else if (j == -1) {
    take(A, B), take(C, D);
    code = u >= 0.5 ? codeD : codeB;
  } else if (j == lastLine) {
    take(B, A), take(D, C);
    code = u < 0.5 ? codeA : codeC;
  } else {  // a whole cell across the seam
    code = cornerCodes[(u < 0.5 ? 0 : 2) + (v < 0.5 ? 0 : 1)];
  }
  weighCorners(A, u, v, values);
  return kInside;
}

int CGrille::interpolateInCell(int i, int j, double u, double v, double* values,
                               int& code) const {
  const int n = VALUES_NUMBER;
  Scratch corners(4 * static_cast<size_t>(n));
  int cornerCodes[4] = {0, 0, 0, 0};
  readCell(i, j, corners.data(), cornerCodes);
  // The code is that of the node nearest to the point.
  const int nearest = (u < 0.5 ? 0 : 2) + (v < 0.5 ? 0 : 1);
  code = cornerCodes[nearest];
  weighCorners(corners.data(), u, v, values);
  return kInside;
}

// values = (1-u)(1-v) A + (1-u) v B + u (1-v) C + u v D + translation, value
// by value; a value that any corner marks unknown stays unknown.
void CGrille::weighCorners(const double* corners, double u, double v, double* values) const {
  const int n = VALUES_NUMBER;
  const double* A = corners;
  const double* B = A + n;
  const double* C = B + n;
  const double* D = C + n;
  const double wA = (1 - u) * (1 - v);
  const double wB = (1 - u) * v;
  const double wC = u * (1 - v);
  const double wD = u * v;
  for (int k = 0; k < n; ++k) {
    if (isUnknown(A[k]) || isUnknown(B[k]) || isUnknown(C[k]) || isUnknown(D[k])) {
      values[k] = VALUE_UNK;
    } else {
      values[k] = wA * A[k] + wB * B[k] + wC * C[k] + wD * D[k] + translationOf(k);
    }
  }
}

int CGrille::interpolateSpline(int order, const double point[3], double* values, int& code) const {
  const double fx = snapTolerant((point[0] - X_MIN) / X_INC);
  const double fy = snapTolerant((point[1] - Y_MIN) / Y_INC);
  const double column = floorTolerant(fx);
  const double line = floorTolerant(fy);
  // Nothing west or south of the lattice; up to one step east or north. A
  // window wider than the grid has no nodes to read.
  if (order < 1 || order > N_COLUMNS || order > N_LINES || !indexWithin(column, 0, N_COLUMNS) ||
      !indexWithin(line, 0, N_LINES)) {
    return answerOutside(values);
  }

  // The window of n x n nodes, the point between its middle columns and
  // lines, pushed back inside the lattice at the edges.
  const int n = order;
  const int half = n / 2;
  auto windowStart = [n, half](int index, int count) {
    int start = std::max(index - half + 1, 0);
    return start + n > count ? count - n : start;
  };
  const int i0 = windowStart(static_cast<int>(column), N_COLUMNS);
  const int j0 = windowStart(static_cast<int>(line), N_LINES);

  const size_t valuesNumber = static_cast<size_t>(VALUES_NUMBER);
  Scratch window(static_cast<size_t>(n) * n * valuesNumber);
  auto nodeValues = [&](int a, int b) { return window.data() + (a * n + b) * valuesNumber; };
  bool touchesUnknown = false;
  for (int a = 0; a < n; ++a) {
    for (int b = 0; b < n; ++b) {
      double* node = nodeValues(a, b);
      int nodeCode = 0;
      readNode(i0 + a, j0 + b, node, nodeCode);
      touchesUnknown = touchesUnknown || std::any_of(node, node + valuesNumber,
                                                     [this](double v) { return isUnknown(v); });
      if (std::fabs(fx - i0 - a) <= 0.5 && std::fabs(fy - j0 - b) <= 0.5) code = nodeCode;
    }
  }
  if (touchesUnknown) {
    std::fill(values, values + valuesNumber, VALUE_UNK);
    return kInside;
  }

  // Along each line of the window, then across the lines.
  Scratch row(static_cast<size_t>(n));
  Scratch across(static_cast<size_t>(n));
  Scratch work(2 * static_cast<size_t>(n));
  const double tx = fx - i0 + 1;
  const double ty = fy - j0 + 1;
  for (size_t k = 0; k < valuesNumber; ++k) {
    for (int b = 0; b < n; ++b) {
      for (int a = 0; a < n; ++a) row[a] = nodeValues(a, b)[k];
      across[b] = naturalSpline(row.data(), n, tx, work.data());
    }
    values[k] = naturalSpline(across.data(), n, ty, work.data());
  }
  return kInside;
}

}  // namespace lorvi
