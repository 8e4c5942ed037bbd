// The grid model: copies, node addressing and reading, precision codes, kinds
// and extensions, extent and validation of the header.
#include "grid/grid.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "geodesy/angle_units.h"
#include "geodesy/ellipsoid.h"
#include "grid/format_keywords.h"
#include "grid/grid_messages.h"
#include "grid/precision_classes.h"
#include "grid/tolerant_rounding.h"
#include "text/formatted.h"
#include "text/vocabulary.h"

namespace lorvi {

using namespace grid;

namespace {

// A path cut as the platform cuts it: drive and directory (with the last
// separator), stem, and extension from the last dot of the file name.
struct PathParts {
  std::string directory;
  std::string stem;
  std::string extension;
};

PathParts splitPath(const std::string& path) {
  size_t nameStart = path.find_last_of("/\\");
  nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot < nameStart) dot = path.size();
  return {path.substr(0, nameStart), path.substr(nameStart, dot - nameStart), path.substr(dot)};
}

std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

template <class T>
void decodeValues(const unsigned char* bytes, int count, bool bigEndian, double* values) {
  for (int k = 0; k < count; ++k) {
    const unsigned char* at = bytes + k * sizeof(T);
    values[k] = bigEndian ? decodeBigEndian<T>(at) : decodeLittleEndian<T>(at);
  }
}

template <class T>
void copyValues(const std::vector<T>& store, long long first, int count, double* values) {
  for (int k = 0; k < count; ++k) values[k] = static_cast<double>(store[first + k]);
}

// True when elements [first, first + count) exist in `store`.
template <class T>
bool storeHolds(const std::vector<T>& store, long long first, long long count) {
  return first >= 0 && first + count <= static_cast<long long>(store.size());
}

}  // namespace

bool CGrille::precisionFromCode(int code, double phi, double& longitudePrecision,
                                double& latitudePrecision) const {
  // A class that bounds no accuracy gives no precision, never a zero one.
  const std::optional<double> accuracy = accuracyOfClass(code);
  if (!accuracy) return false;
  // q: the accuracy shared equally between the two axes.
  const double q = *accuracy / std::sqrt(2.0);
  const double N = radiusPrimeVertical(phi, MAJOR_F, SQ_EXC_F);
  const double M = radiusMeridian(MAJOR_F, SQ_EXC_F, phi);
  longitudePrecision = q / (N * std::cos(phi));
  latitudePrecision = q / M;
  return true;
}

int CGrille::codeFromPrecision(double phi, double longitudePrecision,
                               double latitudePrecision) const {
  const double N = radiusPrimeVertical(phi, MAJOR_F, SQ_EXC_F);
  const double M = radiusMeridian(MAJOR_F, SQ_EXC_F, phi);
  // d: the horizontal distance that the two angular precisions make.
  return classOfAccuracy(std::hypot(N * std::cos(phi) * longitudePrecision, M * latitudePrecision));
}

long long CGrille::recordIndex(int i, int j) const {
  const long long C = N_COLUMNS;
  const long long L = N_LINES;
  switch (LAYOUT) {
    case kSW2N2E: return j + i * L;
    case kNW2E2S: return i + C * (L - j - 1);
    case kNW2S2E: return L * (i + 1) - j - 1;
    case kSW2E2N: return i + C * j;
    case kSE2N2W: return j + (C - i - 1) * L;
    case kNE2W2S: return C * (L - j) - i - 1;
    case kNE2S2W: return (C - i) * L - j - 1;
    case kSE2W2N: return (j + 1) * C - i - 1;
    default: return -1;
  }
}

void CGrille::nodePosition(long long r, double position[3], int& i, int& j) const {
  const bool alongLines =
      LAYOUT == kSW2N2E || LAYOUT == kNW2S2E || LAYOUT == kSE2N2W || LAYOUT == kNE2S2W;
  const long long divisor = alongLines ? N_LINES : N_COLUMNS;
  const int q = divisor != 0 ? static_cast<int>(r / divisor) : 0;
  const int m = divisor != 0 ? static_cast<int>(r % divisor) : 0;
  const int C = N_COLUMNS;
  const int L = N_LINES;
  auto place = [&](int column, int line) {
    i = column;
    j = line;
    position[0] = X_MIN + i * X_INC;
    position[1] = Y_MIN + j * Y_INC;
    position[2] = 0.0;
  };
  switch (LAYOUT) {
    case kSW2N2E: return place(q, m);
    case kNW2E2S: return place(m, L - q - 1);
    case kNW2S2E: return place(q, L - m - 1);
    case kSW2E2N: return place(m, q);
    case kSE2N2W: return place(C - q - 1, m);
    case kNE2W2S: return place(C - m - 1, L - q - 1);
    case kNE2S2W: return place(C - q - 1, L - m - 1);
    case kSE2W2N: return place(C - m - 1, q);
    default: return place(0, 0);
  }
}

long long CGrille::nodeCount() const {
  return static_cast<long long>(N_COLUMNS) * static_cast<long long>(N_LINES);
}

bool CGrille::holdsValues() const {
  if (fileBacked) return nodeBytes_ != nullptr;
  switch (VALUES_TYPE) {
    case kInteger2: return !integer2Values.empty();
    case kInteger4: return !integer4Values.empty();
    case kReal4: return !real4Values.empty();
    case kReal8: return !real8Values.empty();
    default: return false;
  }
}

int CGrille::recordSize() const { return valueSize * VALUES_NUMBER + (CODE_PREC ? 4 : 0); }

void CGrille::readNode(int i, int j, double* values, int& code) const {
  const long long r = i < 0 || i >= N_COLUMNS || j < 0 || j >= N_LINES ? -1 : recordIndex(i, j);
  if (r < 0) {
    std::fill(values, values + VALUES_NUMBER, 0.0);
    code = 0;
    return;
  }
  readRecords(&r, 1, values, &code);
}

void CGrille::readCell(int i, int j, double* corners, int nodeCodes[4]) const {
  const long long records[4] = {recordIndex(i, j), recordIndex(i, j + 1), recordIndex(i + 1, j),
                                recordIndex(i + 1, j + 1)};
  if (records[0] < 0) {  // an unknown layout addresses no node
    std::fill(corners, corners + 4 * VALUES_NUMBER, 0.0);
    std::fill(nodeCodes, nodeCodes + 4, 0);
    return;
  }
  readRecords(records, 4, corners, nodeCodes);
}

void CGrille::readRecords(const long long* records, int count, double* values,
                          int* nodeCodes) const {
  const int n = VALUES_NUMBER;
  if (fileBacked) {
    readFileRecords(records, count, values, nodeCodes);
  } else {
    readStoredRecords(records, count, values, nodeCodes);
  }
  if (VALUE_UNK_TO_ZERO) {
    std::replace(values, values + static_cast<long long>(count) * n, VALUE_UNK, 0.0);
  }
}

void CGrille::readFileRecords(const long long* records, int count, double* values,
                              int* nodeCodes) const {
  const int n = VALUES_NUMBER;
  const int size = recordSize();
  // The value type is looked at once for all the records.
  auto decodeAll = [&](auto sample) {
    using Stored = decltype(sample);
    for (int k = 0; k < count; ++k) {
      const long long offset = dataOffset + records[k] * size;
      double* to = values + k * n;
      if (nodeBytes_ == nullptr || !nodeBytes_->holds(offset, size)) {
        std::fill(to, to + n, 0.0);
        nodeCodes[k] = 0;
        continue;
      }
      const unsigned char* record = nodeBytes_->data() + offset;
      if constexpr (std::is_same_v<Stored, std::nullptr_t>) {
        std::fill(to, to + n, 0.0);  // a value type that no grid declares
      } else {
        decodeValues<Stored>(record, n, bigEndian, to);
      }
      const unsigned char* codeBytes = record + valueSize * n;
      nodeCodes[k] = !CODE_PREC ? 0
                     : bigEndian ? decodeBigEndian<int32_t>(codeBytes)
                                 : decodeLittleEndian<int32_t>(codeBytes);
    }
  };
  switch (VALUES_TYPE) {
    case kInteger2: return decodeAll(int16_t{});
    case kInteger4: return decodeAll(int32_t{});
    case kReal4: return decodeAll(float{});
    case kReal8: return decodeAll(double{});
    default: return decodeAll(nullptr);
  }
}

void CGrille::readStoredRecords(const long long* records, int count, double* values,
                                int* nodeCodes) const {
  const int n = VALUES_NUMBER;
  auto copyAll = [&](const auto* store) {
    for (int k = 0; k < count; ++k) {
      const long long first = records[k] * n;
      double* to = values + k * n;
      if (store != nullptr && storeHolds(*store, first, n)) {
        copyValues(*store, first, n, to);
      } else {
        std::fill(to, to + n, 0.0);
      }
      nodeCodes[k] = CODE_PREC && storeHolds(codes, records[k], 1) ? codes[records[k]] : 0;
    }
  };
  switch (VALUES_TYPE) {
    case kInteger2: return copyAll(&integer2Values);
    case kInteger4: return copyAll(&integer4Values);
    case kReal4: return copyAll(&real4Values);
    case kReal8: return copyAll(&real8Values);
    default: return copyAll(static_cast<const std::vector<double>*>(nullptr));
  }
}

namespace {

// roundHalfAway(span / step) + 1; 0 when that is no count at all.
int countFromBounds(double minimum, double maximum, double step) {
  const double count = roundHalfAway((maximum - minimum) / step) + 1;
  return std::isfinite(count) && std::fabs(count) <= INT_MAX ? static_cast<int>(count) : 0;
}

}  // namespace

void CGrille::setCountsFromBounds() {
  N_COLUMNS = countFromBounds(X_MIN, X_MAX, X_INC);
  N_LINES = countFromBounds(Y_MIN, Y_MAX, Y_INC);
}

void CGrille::setNodeCount() {
  N_NODES = static_cast<int>(std::clamp<long long>(nodeCount(), INT_MIN, INT_MAX));
}

void CGrille::setSingleValue() {
  VALUES_NUMBER = 1;
  TRANSLATION.assign(1, 0.0);
}

void CGrille::setGeographicDefaults() {
  NODE_COORD_UNIT = kDegrees;
  INC_UNIT = kDegrees;
  VALUES_UNIT = kMeters;
  EAST_TO_WEST = 0;
  VALUES_LOCATION = 0;
}

void CGrille::setSingleValueRecords(int layout, int valuesType) {
  setNodeCount();
  setSingleValue();
  NODE_COORD_WRITTEN = 0;
  CODE_PREC = 0;
  LAYOUT = layout;
  VALUES_TYPE = valuesType;
  setGeographicDefaults();
  updateValueSize();
}

void CGrille::setNtv2Records() {
  constexpr int kNtv2ValuesNumber = 4;
  VALUES_LOCATION = 0;
  LAYOUT = kSE2W2N;
  NODE_COORD_WRITTEN = 0;
  VALUES_NUMBER = kNtv2ValuesNumber;
  VALUES_TYPE = kReal4;
  updateValueSize();
  CODE_PREC = 0;
  TRANSLATION.assign(kNtv2ValuesNumber, 0.0);
  setCountsFromBounds();
}

double* CGrille::ntv2ExtentField(std::string_view key) {
  // Longitudes are west-positive: the east bound is the smaller number.
  using namespace keywords::ntv2;
  const std::pair<std::string_view, double*> fields[] = {
      {kSouthLatitude, &Y_MIN}, {kNorthLatitude, &Y_MAX}, {kEastLongitude, &X_MIN},
      {kWestLongitude, &X_MAX}, {kLatitudeStep, &Y_INC},  {kLongitudeStep, &X_INC}};
  for (const auto& [name, field] : fields) {
    if (name == key) return field;
  }
  return nullptr;
}

void CGrille::updateValueSize() {
  const int size = sizeOfValueType(VALUES_TYPE);
  if (size != 0) valueSize = size;
}

std::string CGrille::xmlFileName() const {
  PathParts parts = splitPath(NAME);
  return parts.directory + parts.stem + ".xml";
}

void CGrille::applyExtension() {
  if (GRID_TYPE < kTvdText || GRID_TYPE > kLastKind) return;
  PathParts parts = splitPath(NAME);
  NAME = parts.directory + parts.stem + std::string(vocabulary::kGridKindExtensions[GRID_TYPE]);
}

void CGrille::kindFromExtension() {
  const std::string extension = splitPath(NAME).extension;
  GRID_TYPE = kUndefinedKind;
  for (int kind = kTvdText; kind <= kLastKind; ++kind) {
    if (kind == kNtv2BigEndian) continue;  // same extension as kind 5, never derived
    std::string_view spelling = vocabulary::kGridKindExtensions[kind];
    if (extension == spelling || extension == upperCase(spelling)) {
      GRID_TYPE = kind;
      break;
    }
  }
  constexpr std::string_view kLongTiffExtension = ".tiff";
  if (extension == kLongTiffExtension || extension == upperCase(kLongTiffExtension)) {
    GRID_TYPE = kGeodeticTiff;
  }
  const bool ntv2 =
      GRID_TYPE == kNtv2Binary || GRID_TYPE == kNtv2BigEndian || GRID_TYPE == kNtv2Text;
  const bool tvdShift = (GRID_TYPE == kTvdText || GRID_TYPE == kTvdBinary) && VALUES_NUMBER == 2;
  NODE_COORD_UNIT = ntv2 ? kSeconds : kDegrees;
  INC_UNIT = NODE_COORD_UNIT;
  EAST_TO_WEST = ntv2 ? 1 : 0;
  VALUES_UNIT = ntv2 || tvdShift ? kSeconds : kMeters;
}

void CGrille::closeFiles() {
  textFile.reset();
  binaryFile.reset();
  nodeBytes_.reset();
}

void CGrille::release() {
  closeFiles();
  subGrids_.clear();
  hierarchy_ = grid::GridHierarchy();
  TRANSLATION.clear();
  if (!fileBacked) clearValueStores();
}

void CGrille::clearValueStores() {
  integer2Values.clear();
  integer4Values.clear();
  real4Values.clear();
  real8Values.clear();
  codes.clear();
}

std::vector<GridBounds> CGrille::coveredParts() const {
  if (!hierarchy_.several()) {
    return {GridBounds{zone.lowerCorner.longitude, zone.lowerCorner.latitude,
                       zone.upperCorner.longitude, zone.upperCorner.latitude}};
  }
  auto inDegrees = [this](double value) {
    return convertGridAngle(value, NODE_COORD_UNIT, kDegrees);
  };
  std::vector<GridBounds> parts;
  for (int k : hierarchy_.topLevel()) {
    const CGrille& top = subGrid(k);
    parts.push_back(GridBounds{inDegrees(top.X_MIN), inDegrees(top.Y_MIN), inDegrees(top.X_MAX),
                               inDegrees(top.Y_MAX)});
  }
  return parts;
}

void CGrille::extentToZone() {
  auto inDegrees = [this](double value) {
    return convertGridAngle(value, NODE_COORD_UNIT, kDegrees);
  };
  // The rectangle round the top-level grids (this one alone in a file of one).
  const CGrille& first = subGrid(hierarchy_.topLevel().front());
  double west = first.X_MIN, south = first.Y_MIN, east = first.X_MAX, north = first.Y_MAX;
  for (int k : hierarchy_.topLevel()) {
    const CGrille& grid = subGrid(k);
    west = std::min(west, grid.X_MIN);
    south = std::min(south, grid.Y_MIN);
    east = std::max(east, grid.X_MAX);
    north = std::max(north, grid.Y_MAX);
  }
  zone.lowerCorner.longitude = inDegrees(west);
  zone.lowerCorner.latitude = inDegrees(south);
  zone.upperCorner.longitude = inDegrees(east);
  if (wrapsAround()) {
    // Every longitude lies in the grid, however the points count them.
    constexpr double kHalfTurn = 180.0;
    zone.lowerCorner.longitude = std::min(inDegrees(X_MIN), -kHalfTurn);
    zone.upperCorner.longitude = std::max(inDegrees(X_MIN) + 2 * kHalfTurn, kHalfTurn);
  }
  zone.upperCorner.latitude = inDegrees(north);
  zone.lowerCorner.unit = unit::kDegrees;
  zone.upperCorner.unit = unit::kDegrees;
}

std::string CGrille::validate(bool normalise) {
  if (normalise) {
    if (EAST_TO_WEST) {
      const double west = X_MIN;
      X_MIN = -X_MAX;
      X_MAX = -west;
    }
    X_INC = convertGridAngle(X_INC, INC_UNIT, NODE_COORD_UNIT);
    Y_INC = convertGridAngle(Y_INC, INC_UNIT, NODE_COORD_UNIT);
    if (NODE_COORD_UNIT == kDegrees && (X_MIN > 360.0 || X_MAX > 360.0)) {
      X_MIN -= 360.0;
      X_MAX -= 360.0;
    }
  }

  constexpr double kStepMinimum = 1e-10;
  constexpr double kCountTolerance = 1e-10;
  constexpr double kSpanTolerance = 1e-5;
  std::string problems;
  // Each problem on a line of its own.
  auto problem = [&problems](int id, std::initializer_list<std::string_view> values = {}) {
    problems += "+ " + gridText(id, values) + "\n";
  };
  if (LAYOUT < kSW2N2E || LAYOUT > kSE2W2N) {
    problem(texts::kLayoutUnexpected, {std::to_string(LAYOUT)});
  }
  if (!(X_MAX > X_MIN)) problem(texts::kXMinNotBelowXMax);
  if (!(Y_MAX > Y_MIN)) problem(texts::kYMinNotBelowYMax);
  if (NODE_COORD_UNIT == kSeconds || NODE_COORD_UNIT == kDegrees) {
    const double xLimit = NODE_COORD_UNIT == kSeconds ? 1296000.0 : 360.0;
    const double yLimit = NODE_COORD_UNIT == kSeconds ? 324000.0 : 90.0;
    if (std::fabs(X_MIN) > xLimit || std::fabs(X_MAX) > xLimit || std::fabs(Y_MIN) > yLimit ||
        std::fabs(Y_MAX) > yLimit || X_MAX == X_MIN || Y_MAX == Y_MIN) {
      problem(texts::kExtentInvalid);
    }
  }
  auto validStep = [](double step) { return std::isfinite(step) && step >= kStepMinimum; };
  if (!validStep(X_INC) || !validStep(Y_INC)) problem(texts::kStepInvalid);
  // A count must be the number of steps in the span, plus one. Counts are
  // taken as reals: a header may give any integer, down to INT_MIN.
  auto countMismatch = [](int count, double minimum, double maximum, double step) {
    return count < 1 ||
           std::fabs(count - roundHalfAway((maximum - minimum) / step) - 1) > kCountTolerance;
  };
  if (countMismatch(N_COLUMNS, X_MIN, X_MAX, X_INC) ||
      countMismatch(N_LINES, Y_MIN, Y_MAX, Y_INC)) {
    problem(texts::kCountsInconsistent);
  }
  auto spanMismatch = [](int count, double minimum, double maximum, double step) {
    return std::fabs(maximum - minimum - (static_cast<double>(count) - 1) * step) > kSpanTolerance;
  };
  if (spanMismatch(N_COLUMNS, X_MIN, X_MAX, X_INC) || spanMismatch(N_LINES, Y_MIN, Y_MAX, Y_INC)) {
    problem(texts::kBoundsToAdjust);
  }
  if (sizeOfValueType(VALUES_TYPE) == 0) problem(texts::kValueTypeUnset);
  if (!isValidValuesNumber(VALUES_NUMBER)) {
    problem(texts::kBadValuesNumber, {std::to_string(VALUES_NUMBER)});
  }
  if (INTERPOLATION_TYPE != kBilinear && INTERPOLATION_TYPE != kSpline) {
    problem(texts::kInterpolationMethod);
  }
  if (INTERPOLATION_TYPE == kSpline && INTERPOLATION_ORDER < 4) {
    problem(texts::kSplineOrderTooSmall);
  }
  if (INTERPOLATION_TYPE == kSpline &&
      (INTERPOLATION_ORDER > N_COLUMNS || INTERPOLATION_ORDER > N_LINES)) {
    problem(texts::kSplineOrderTooLarge);
  } else if (INTERPOLATION_ORDER < 0 ||
             (INTERPOLATION_ORDER > 0 &&
              (INTERPOLATION_ORDER > N_COLUMNS || INTERPOLATION_ORDER > N_LINES))) {
    // Whatever the method, an order is a count of nodes of the grid: one it
    // cannot hold says the header (or the cache) is not what it should be.
    problem(texts::kBadInterpolationOrder, {std::to_string(INTERPOLATION_ORDER)});
  }
  if (!problems.empty() && !NAME.empty()) problems = NAME + " :\n" + problems;
  return problems;
}

}  // namespace lorvi
