// Lines of spreadsheet files (-csv): fields separated by ";" as a French
// spreadsheet writes them, quoted by the rules of RFC 4180 (a field holding
// ";", a double quote or a line end is quoted, its quotes doubled), numbers
// with a decimal comma.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lorvi::csv {

constexpr char kSeparator = ';';
constexpr char kQuote = '"';

// The fields of one line (without its line end). A quote left open runs to
// the end of the line.
std::vector<std::string> splitFields(std::string_view line);

// `text` as one field: quoted when it holds the separator, a quote, a line
// end or a blank at either end.
std::string field(std::string_view text);

// `number` written with `decimals` decimals and a decimal comma.
std::string decimalComma(double number, int decimals);

}  // namespace lorvi::csv
