// Reads the text node records that follow the header of a text grid, one
// record at a time: optionally the node's coordinates (dropped), the values
// in the text form of VALUES_TYPE (separated by white space, or each of a
// fixed width), and optionally the precision code.
#pragma once

#include <cstdio>
#include <string>

namespace lorvi {

class CGrille;

class TextNodeReader {
 public:
  // Reads from `file`, positioned at the first record, as `grid` describes.
  TextNodeReader(std::FILE* file, const CGrille& grid);

  // The values and the code of the next record. False when the file ends,
  // or holds no number of the expected kind (or one out of its range).
  bool next(double* values, int& code);

 private:
  bool readValue(double& value);
  bool readFixedWidth(double& value);
  bool skipRestOfRow();

  std::FILE* file_;
  int valuesNumber_;
  int valuesType_;
  bool separated_;
  bool coordinatesWritten_;
  bool withCode_;
  bool rowEndSkip_;
  int width_;  // of a fixed-width value
  long long columns_;
  long long recordsInRow_ = 0;
  std::string field_;  // one fixed-width value
};

}  // namespace lorvi
