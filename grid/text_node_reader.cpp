/*
 * Pulls node records off an open text file and hands each back as doubles plus a code. Values
 * parted by white space are scanned straight from the file, fixed-width ones are first cut into a
 * field, and both paths end in the same conversion by value type. The position in the row is kept
 * between calls, so records must be taken in file order.
 */
#include "grid/text_node_reader.h"

#include <algorithm>
#include <cstdint>

#include "grid/grid.h"

namespace lorvi {

using namespace grid;

namespace {

// Reads one number of the text form of `valuesType` with `scan` (fscanf or
// sscanf bound to its source); integers must fit their storage type.
template <class Scan>
bool scanValue(int valuesType, Scan scan, double& value) {
  switch (valuesType) {
    case kInteger2:
    case kInteger4: {
      long long number = 0;
      if (scan("%lld", &number) != 1) return false;
      // The range is tested after the scan: 40000 converts, but is refused as a kInteger2. By then
      // `value` is overwritten, so it means something only on true.
      const bool fits = valuesType == kInteger2 ? number >= INT16_MIN && number <= INT16_MAX
                                                : number >= INT32_MIN && number <= INT32_MAX;
      value = static_cast<double>(number);
      return fits;
    }
    case kReal4: {
      // Scanned as a float, so the double carries single precision only: 0.1 arrives as about
      // 0.10000000149.
      float number = 0.0f;
      if (scan("%f", &number) != 1) return false;
      value = number;
      return true;
    }
    case kReal8: return scan("%lf", &value) == 1;
    default: return false;
  }
}

}  // namespace

TextNodeReader::TextNodeReader(std::FILE* file, const CGrille& grid)
    : file_(file),
      valuesNumber_(grid.VALUES_NUMBER),
      valuesType_(grid.VALUES_TYPE),
      separated_(grid.SEP != 0),
      coordinatesWritten_(grid.NODE_COORD_WRITTEN != 0),
      withCode_(grid.CODE_PREC != 0),
      rowEndSkip_(grid.rowEndSkip),
      width_(grid.fixedWidth > 0 ? grid.fixedWidth : grid.valueSize),
      columns_(grid.N_COLUMNS) {}

bool TextNodeReader::next(double* values, int& code) {
  // Done before the first record of a new row, not after the last of the old one, so nothing need
  // follow the final row.
  if (rowEndSkip_ && recordsInRow_ == columns_) {
    if (!skipRestOfRow()) return false;
    recordsInRow_ = 0;
  }
  ++recordsInRow_;
  double x = 0.0, y = 0.0;
  if (coordinatesWritten_ && std::fscanf(file_, "%lf %lf", &x, &y) != 2) return false;
  for (int k = 0; k < valuesNumber_; ++k) {
    if (!readValue(values[k])) return false;
  }
  code = 0;
  if (!withCode_) return true;
  long long number = 0;
  if (std::fscanf(file_, "%lld", &number) != 1 || number < INT32_MIN || number > INT32_MAX) {
    return false;
  }
  code = static_cast<int>(number);
  return true;
}

bool TextNodeReader::readValue(double& value) {
  if (!separated_) return readFixedWidth(value);
  return scanValue(
      valuesType_,
      [this](const char* format, auto* number) { return std::fscanf(file_, format, number); },
      value);
}

bool TextNodeReader::readFixedWidth(double& value) {
  // The next width_ characters of the line (fewer when the line ends).
  field_.assign(static_cast<size_t>(width_) + 1, '\0');
  // The extra one makes room for the null that fgets counts in its limit.
  if (width_ < 1 || std::fgets(field_.data(), width_ + 1, file_) == nullptr) return false;
  const char* text = field_.c_str();
  return scanValue(
      valuesType_,
      [text](const char* format, auto* number) { return std::sscanf(text, format, number); },
      value);
}

bool TextNodeReader::skipRestOfRow() {
  // At most a value's width and the line end.
  const int limit = std::max(width_, 0) + 2;
  // fgets stores one character less than its limit: a width of 8 gives a limit of 10 and takes at
  // most 9.
  std::string rest(static_cast<size_t>(limit), '\0');
  return std::fgets(rest.data(), limit, file_) != nullptr;
}

}  // namespace lorvi
