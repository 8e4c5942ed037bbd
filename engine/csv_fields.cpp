#include "engine/csv_fields.h"

#include "engine/number_text.h"

namespace lorvi::csv {

std::vector<std::string> splitFields(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t k = 0; k < line.size(); ++k) {
    const char c = line[k];
    if (quoted) {
      if (c != kQuote) {
        fields.back() += c;
      } else if (k + 1 < line.size() && line[k + 1] == kQuote) {
        fields.back() += kQuote;  // a doubled quote stands for one
        ++k;
      } else {
        quoted = false;
      }
    } else if (c == kQuote) {
      quoted = true;
    } else if (c == kSeparator) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::string field(std::string_view text) {
  const bool blankEnd =
      !text.empty() && (text.front() == ' ' || text.back() == ' ');
  if (!blankEnd && text.find_first_of(";\"\r\n") == std::string_view::npos) {
    return std::string(text);
  }
  std::string quoted(1, kQuote);
  for (char c : text) {
    if (c == kQuote) quoted += kQuote;
    quoted += c;
  }
  return quoted += kQuote;
}

std::string decimalComma(double number, int decimals) {
  std::string text;
  appendFixed(text, number, 0, decimals);
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

}  // namespace lorvi::csv
