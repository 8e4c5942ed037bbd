// Interpolation of grid values at a point: bilinear over the cell of the
// point, or a natural cubic spline over a window of nodes around it. Nodes
// are read afresh for every request.
#include <algorithm>
#include <cmath>

#include "grid/grid.h"
#include "grid/natural_spline.h"
#include "grid/scratch.h"
#include "grid/tolerant_rounding.h"

namespace lorvi {

using namespace grid;

namespace {

// The window of a spline whose header gives no order: 4 x 4 nodes.
constexpr int kDefaultSplineOrder = 4;

// True when the integral value `index` is a valid index in [first, count).
bool indexWithin(double index, int first, int count) { return index >= first && index < count; }

}  // namespace

double CGrille::translationOf(int k) const {
  return k < static_cast<int>(TRANSLATION.size()) ? TRANSLATION[k] : 0.0;
}

bool CGrille::isUnknown(double value) const { return VALUE_UNK != 0.0 && value == VALUE_UNK; }

bool CGrille::interpolateKnown(int unit, const double point[3], double* values, int& code) {
  // A grid that could not be opened gives no value, whatever it answers.
  return holdsValues() && interpolate(unit, point, values, code) == kInside &&
         std::all_of(values, values + VALUES_NUMBER,
                     [this](double value) { return std::isfinite(value) && !isUnknown(value); });
}

int CGrille::answerOutside(double* values) const {
  std::fill(values, values + VALUES_NUMBER, VALUE_UNK_TO_ZERO ? 0.0 : VALUE_UNK);
  return kOutside;
}

int CGrille::interpolate(int unit, const double point[3], double* values, int& code) {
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

const CGrille& CGrille::finestAt(const double point[3]) const {
  const CGrille* finest = this;
  for (const auto& finer : finerGrids_) {
    const bool holds = point[0] >= finer->X_MIN && point[0] <= finer->X_MAX &&
                       point[1] >= finer->Y_MIN && point[1] <= finer->Y_MAX;
    if (holds && finer->X_INC * finer->Y_INC < finest->X_INC * finest->Y_INC) {
      finest = finer.get();
    }
  }
  return *finest;
}

int CGrille::interpolateWith(int unit, const double point[3], double* values, int& code,
                             int method) {
  double local[3] = {convertGridAngle(point[0], unit, NODE_COORD_UNIT),
                     convertGridAngle(point[1], unit, NODE_COORD_UNIT), point[2]};
  local[0] = gridLongitude(local[0]);
  const CGrille& nodes = finestAt(local);
  if (method == kBilinear) return nodes.interpolateBilinear(local, values, code);
  if (method == kSpline) {
    if (INTERPOLATION_ORDER == 0) INTERPOLATION_ORDER = kDefaultSplineOrder;
    return nodes.interpolateSpline(INTERPOLATION_ORDER, local, values, code);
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
