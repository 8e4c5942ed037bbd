// ESRI ascii grid (".asc"): keyword lines up to "NODATA_value", then the
// node values row by row from north to south, each row from west to east.
// The corner and cell size describe cells; the nodes are their centres.
#include <string_view>

#include "text/formatted.h"
#include "text/line_reader.h"
#include "grid/grid.h"
#include "grid/grid_messages.h"
#include "grid/header_field.h"

namespace lorvi {

using namespace grid;

int CGrille::readEsriHeader(std::string& message) {
  constexpr size_t kLineLimit = 999;
  double lowerLeftX = 0.0, lowerLeftY = 0.0, cellSize = 0.0;
  int columns = 0, lines = 0;
  std::string line;
  std::string token;
  while (readTextLine(textFile.get(), kLineLimit, line)) {
    const std::string_view keyword = firstWord(line);
    const bool integer = keyword == "ncols" || keyword == "nrows" || keyword == "NODATA_value";
    const bool real = keyword == "xllcorner" || keyword == "yllcorner" || keyword == "cellsize";
    if (!integer && !real) continue;
    // The value follows its keyword, and must end the line.
    int position = static_cast<int>(keyword.data() - line.data() + keyword.size());
    const int result = readHeaderField(' ', line, position, token,
                                       integer ? FieldKind::kInteger : FieldKind::kReal);
    if (result != kFieldEndsLine) {
      if (result == kFieldRefused) message = token;
      return position;
    }
    if (keyword == "ncols") columns = integerOf(token);
    if (keyword == "nrows") lines = integerOf(token);
    if (keyword == "xllcorner") lowerLeftX = realOf(token);
    if (keyword == "yllcorner") lowerLeftY = realOf(token);
    if (keyword == "cellsize") cellSize = realOf(token);
    if (keyword != "NODATA_value") continue;

    if (!areNodeCounts(columns, lines)) {
      return refuseHeader(message, formatted(kBadNodeCounts, columns, lines));
    }
    VALUE_UNK = integerOf(token);
    N_COLUMNS = columns;
    N_LINES = lines;
    X_MIN = lowerLeftX + cellSize / 2;
    Y_MIN = lowerLeftY + cellSize / 2;
    X_INC = cellSize;
    Y_INC = cellSize;
    X_MAX = X_MIN + cellSize * (N_COLUMNS - 1);
    Y_MAX = Y_MIN + cellSize * (N_LINES - 1);
    setSingleValueRecords(kNW2E2S, kInteger2);
    return kHeaderRead;
  }
  return refuseHeader(message, "Ligne NODATA_value non trouvée avant la fin du fichier");
}

}  // namespace lorvi
