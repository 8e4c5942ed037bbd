// Reading the fields of one geodetic data-file line in order, the way the C
// formatted-input conversions read them: each field skips the blanks before
// it and converts the longest prefix it can, so "12abc" reads as the integer
// 12 followed by the word "abc". A line is valid when every field it needs
// converts; reading stops at the first one that does not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/angle_unit.h"

namespace lorvi {

class FieldReader {
 public:
  // A name is made of at most this many words, each at most kMaxNameWordLength long.
  static constexpr size_t kMaxNameWords = 5;
  static constexpr size_t kMaxNameWordLength = 80;

  explicit FieldReader(std::string_view line) : rest_(line) {}

  // A run of non-blank characters ("%s").
  bool word(std::string& out);
  // The keyword token that opens every line: read and otherwise unused.
  bool keyword();
  // A decimal integer with an optional sign ("%d"); a value outside the
  // 32-bit range does not convert.
  bool integer(int& out);
  // An integer that names an angle unit; a number that names none does not
  // convert (the line is invalid, no unit is assumed).
  bool angleUnit(AngleUnit& out);
  // A decimal real number with an optional sign and exponent ("%lf"); the
  // words "inf" and "nan", hexadecimal forms and numbers out of range are
  // not numbers here.
  bool real(double& out);
  // The name that ends a line: one to kMaxNameWords words joined by one
  // space; words after them are not read. A word longer than
  // kMaxNameWordLength makes the name invalid.
  bool name(std::string& out);
  // The rest of the line, from its first non-blank character, as it stands
  // (a text of any number of words); false when nothing is left.
  bool restOfLine(std::string& out);
  // Integers up to the first field that does not convert, at most `limit` of
  // them (fields after them are not read). Returns how many were read.
  size_t integers(std::vector<int>& out, size_t limit);

 private:
  void skipBlanks();

  std::string_view rest_;
};

}  // namespace lorvi
