/*
 * Consumes one line from left to right through a view that shrinks from the front as fields
 * convert. Most readers skip blanks, try a conversion and cut off what they used; the numeric ones
 * leave a field that does not convert in place, so another reader can still try it. The view
 * copies nothing, so the line's text must outlive the reader.
 */
#include "records/field_reader.h"

#include <cctype>
#include <charconv>
#include <limits>

#include "text/real_chars.h"

namespace lorvi {

namespace {

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Length of the optional sign that opens `text` (0 or 1).
size_t signLength(std::string_view text) {
  return !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
}

}  // namespace

void FieldReader::skipBlanks() {
  size_t k = 0;
  while (k < rest_.size() && isBlank(rest_[k])) ++k;
  rest_.remove_prefix(k);
}

bool FieldReader::word(std::string& out) {
  skipBlanks();
  size_t length = 0;
  while (length < rest_.size() && !isBlank(rest_[length])) ++length;
  if (length == 0) return false;
  out.assign(rest_.substr(0, length));
  rest_.remove_prefix(length);
  return true;
}

bool FieldReader::keyword() {
  std::string token;
  return word(token);
}

// The character after the sign must be a digit, since from_chars would take a "-" itself and let
// "+-5" through. An empty rest or a lone sign gets past that test and fails in from_chars.
bool FieldReader::integer(int& out) {
  skipBlanks();
  size_t sign = signLength(rest_);
  // from_chars knows no "+" sign, so the sign is read apart.
  if (sign < rest_.size() && !isDigit(rest_[sign])) return false;
  long long magnitude = 0;
  auto [end, error] =
      std::from_chars(rest_.data() + sign, rest_.data() + rest_.size(), magnitude);
  if (error != std::errc()) return false;
  // The magnitude is wider than an int because -2147483648 has the magnitude 2147483648, which an
  // int cannot hold.
  long long value = rest_[0] == '-' ? -magnitude : magnitude;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return false;
  }
  out = static_cast<int>(value);
  rest_.remove_prefix(static_cast<size_t>(end - rest_.data()));
  return true;
}

bool FieldReader::angleUnit(AngleUnit& out) {
  int number = 0;
  if (!integer(number)) return false;
  const std::optional<AngleUnit> named = angleUnitNamed(number);
  // The number has already been consumed here, so a failed call does not leave it for another
  // reader.
  if (!named) return false;
  out = *named;
  return true;
}

bool FieldReader::real(double& out) {
  skipBlanks();
  size_t sign = signLength(rest_);
  // A number starts with a digit or a point: this keeps out "inf" and "nan".
  if (sign >= rest_.size() || !(isDigit(rest_[sign]) || rest_[sign] == '.')) return false;
  double value = 0.0;
  const char* first = rest_.data() + sign;
  auto [end, error] =
      readRealChars(first, rest_.data() + rest_.size(), value);
  if (error != std::errc()) return false;
  // "0x1p3" is a hexadecimal form, which "%lf" would read as 8: it is no
  // number here, never a 0 followed by a word.
  const bool hexadecimal = end == first + 1 && *first == '0' &&
                           end != rest_.data() + rest_.size() && (*end == 'x' || *end == 'X');
  // In "0x1p3" the conversion ends right after the 0, on the "x"; "0 x" ends on a blank and stays
  // a valid 0.
  if (hexadecimal) return false;
  out = rest_[0] == '-' ? -value : value;
  rest_.remove_prefix(static_cast<size_t>(end - rest_.data()));
  return true;
}

bool FieldReader::restOfLine(std::string& out) {
  skipBlanks();
  out.assign(rest_.data(), rest_.size());
  rest_.remove_prefix(rest_.size());
  return !out.empty();
}

bool FieldReader::name(std::string& out) {
  out.clear();
  std::string nameWord;
  // The count is tested before word() runs, so a sixth word is left unread. On an overlong word,
  // `out` still holds the words before it.
  for (size_t count = 0; count < kMaxNameWords && word(nameWord); ++count) {
    if (nameWord.size() > kMaxNameWordLength) return false;
    if (count > 0) out += ' ';
    out += nameWord;
  }
  return !out.empty();
}

size_t FieldReader::integers(std::vector<int>& out, size_t limit) {
  size_t count = 0;
  int value = 0;
  // Values are appended to what `out` already holds. From "1 2 x" it takes two and leaves "x" for
  // the next reader.
  while (count < limit && integer(value)) {
    out.push_back(value);
    ++count;
  }
  return count;
}

}  // namespace lorvi
