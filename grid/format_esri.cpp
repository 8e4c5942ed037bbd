// ESRI ascii grid (".asc"): keyword lines, then the node values row by row
// from north to south, each row from west to east. Keywords are read in any
// letter case, as GIS tools write them. The lower-left corner
// (xllcorner/yllcorner) is that of the lower-left cell, whose centre is the
// node; xllcenter/yllcenter give the node itself. The header ends with its
// NODATA_value line, or, in a file without one, before the first line of
// values. Values and the marker are integers (16 bits) in the original
// form, reals as GDAL writes them; header reals may have an exponent.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "grid/format_keywords.h"
#include "grid/grid.h"
#include "grid/grid_messages.h"
#include "grid/header_field.h"
#include "text/formatted.h"
#include "text/line_reader.h"

namespace lorvi {

using namespace grid;
namespace esri = keywords::esri;

namespace {

// The fields of the header, as read.
struct EsriHeader {
  int columns = 0, lines = 0;
  double cornerX = 0.0, cornerY = 0.0;
  bool centred = false;  // the x and y given are those of the lower-left node
  double cellWidth = 0.0, cellHeight = 0.0;
  bool hasNoData = false;
  bool realNoData = false;
  double noData = 0.0;
};

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool isIntegerText(const std::string& token) {
  return !token.empty() && std::all_of(token.begin(), token.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '-';
  });
}

// A whole token read as a C real (exponents included); false when it is not one.
bool parseReal(const std::string& token, double& value) {
  char* end = nullptr;
  value = std::strtod(token.c_str(), &end);
  return !token.empty() && end == token.c_str() + token.size();
}

// A header real as GIS tools write it, an exponent allowed ("2.5e-01"):
// decimal characters only (no "inf", "nan" or hexadecimal form), finite.
bool parseHeaderReal(const std::string& token, double& value) {
  const bool decimal = std::all_of(token.begin(), token.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
  });
  return decimal && parseReal(token, value) && std::isfinite(value);
}

// True when a line begins with a number: the values have begun.
bool beginsWithNumber(std::string_view word) {
  return !word.empty() && ((word[0] >= '0' && word[0] <= '9') || word[0] == '-' || word[0] == '.');
}

// True when the rest of `file` holds a real number: a decimal point or an
// exponent, which the integer form never has. The file is left where it was.
bool restHoldsReals(std::FILE* file) {
  const long start = std::ftell(file);
  char buffer[1 << 16];
  bool found = false;
  for (size_t read; !found && (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    found = std::any_of(buffer, buffer + read, [](char c) {
      return c == '.' || c == 'e' || c == 'E' || c == 'n' || c == 'N';
    });
  }
  std::clearerr(file);
  std::fseek(file, start, SEEK_SET);
  return found;
}

}  // namespace

int CGrille::readEsriHeader(std::string& message) {
  constexpr size_t kLineLimit = 999;
  EsriHeader header;
  std::string line;
  std::string token;
  std::FILE* file = textFile.get();
  bool ended = false;
  bool valuesBegan = false;
  for (long lineStart = std::ftell(file); !ended && readTextLine(file, kLineLimit, line);
       lineStart = std::ftell(file)) {
    const std::string_view word = firstWord(line);
    const std::string keyword = lowerCase(word);
    const bool sized = header.columns != 0 && header.lines != 0 && header.cellWidth != 0.0;
    if (sized && beginsWithNumber(word)) {
      // A file without NODATA_value: this line holds the first values.
      std::fseek(file, lineStart, SEEK_SET);
      valuesBegan = true;
      break;
    }
    const bool integer = keyword == esri::kColumns || keyword == esri::kRows;
    const bool real = keyword == esri::kCornerX || keyword == esri::kCornerY ||
                      keyword == esri::kCentreX || keyword == esri::kCentreY ||
                      keyword == esri::kCellSize || keyword == esri::kCellWidth ||
                      keyword == esri::kCellHeight;
    const bool noData = keyword == esri::kNoData;
    if (!integer && !real && !noData) continue;
    // The value follows its keyword, and must end the line.
    int position = static_cast<int>(word.data() - line.data() + word.size());
    const FieldKind kind = integer ? FieldKind::kInteger : FieldKind::kText;
    const int result = readHeaderField(' ', line, position, token, kind);
    if (result != kFieldEndsLine) {
      if (result == kFieldRefused) message = NAME + " :\n" + token;
      return position;
    }
    double value = 0.0;
    if (real && !parseHeaderReal(token, value)) {
      return refuseHeader(message, NAME, gridText(texts::kRealExpected, {std::to_string(position)}));
    }
    if (keyword == esri::kColumns) header.columns = integerOf(token);
    if (keyword == esri::kRows) header.lines = integerOf(token);
    if (keyword == esri::kCornerX || keyword == esri::kCentreX) header.cornerX = value;
    if (keyword == esri::kCornerY || keyword == esri::kCentreY) header.cornerY = value;
    if (keyword == esri::kCentreX || keyword == esri::kCentreY) header.centred = true;
    if (keyword == esri::kCellSize) header.cellWidth = header.cellHeight = value;
    if (keyword == esri::kCellWidth) header.cellWidth = value;
    if (keyword == esri::kCellHeight) header.cellHeight = value;
    if (!noData) continue;
    header.hasNoData = true;
    if (isIntegerText(token)) {
      header.noData = integerOf(token);
    } else if (parseReal(token, header.noData)) {
      header.realNoData = true;
    } else {
      return refuseHeader(message, NAME, gridText(texts::kRealExpected, {std::to_string(position)}));
    }
    ended = true;
  }
  if (!ended && !valuesBegan) {
    return refuseHeader(message, NAME, gridText(texts::kNoDataMissing));
  }

  if (!areNodeCounts(header.columns, header.lines)) {
    return refuseHeader(message, NAME, nodeCountsMessage(header.columns, header.lines));
  }
  VALUE_UNK = header.noData;
  N_COLUMNS = header.columns;
  N_LINES = header.lines;
  // Nodes at the cell centres.
  const double toNodeX = header.centred ? 0.0 : header.cellWidth / 2;
  const double toNodeY = header.centred ? 0.0 : header.cellHeight / 2;
  X_MIN = header.cornerX + toNodeX;
  Y_MIN = header.cornerY + toNodeY;
  X_INC = header.cellWidth;
  Y_INC = header.cellHeight;
  X_MAX = X_MIN + header.cellWidth * (N_COLUMNS - 1);
  Y_MAX = Y_MIN + header.cellHeight * (N_LINES - 1);
  const bool reals = header.realNoData || restHoldsReals(file);
  setSingleValueRecords(kNW2E2S, reals ? kReal8 : kInteger2);
  // Files of real values come from GIS tools, which write no XML header: they
  // are interpolated bilinearly unless one says otherwise. The integer form
  // keeps needing its XML header.
  if (reals) INTERPOLATION_TYPE = kBilinear;
  return kHeaderRead;
}

}  // namespace lorvi
