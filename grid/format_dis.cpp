// DIS grid (".dis"): one header line of blank-separated fields, a line that
// is skipped, then fixed-width integer values, one line per row from north
// to south, each row from west to east.
//   ORTH xNW yNW xNE yNE xSW ySW xSE ySE X_INC Y_INC unit N_COLUMNS N_LINES
//   (four fields) VALUES_MIN VALUES_MAX value-unit value-width
#include "grid/format_keywords.h"
#include "grid/grid.h"
#include "grid/grid_messages.h"
#include "grid/header_field.h"
#include "text/formatted.h"

namespace lorvi {

using namespace grid;

int CGrille::readDisHeader(std::string& message) {
  constexpr size_t kLineLimit = 9999;
  constexpr int kMaxValueWidth = 999;
  std::string line;
  readTextLine(textFile.get(), kLineLimit, line);
  int position = 0;
  std::string token;
  // Reads the next field, which must be followed by another.
  auto field = [&](FieldKind kind) {
    const int result = readHeaderField(' ', line, position, token, kind);
    if (result == kFieldRefused) message = NAME + " :\n" + token;
    return result == kFieldFollowed;
  };
  auto real = [&](FieldKind kind, double& value) {
    if (!field(kind)) return false;
    value = realOf(token);
    return true;
  };

  if (!field(FieldKind::kText)) return position;
  if (token != keywords::dis::kOrthogonal) return refuseHeader(message, NAME, gridText(texts::kOrthMissing));
  // The four corners: north-west, north-east, south-west, south-east.
  double x = 0.0, y = 0.0;
  if (!real(FieldKind::kReal, X_MIN) || !real(FieldKind::kReal, Y_MAX)) return position;
  if (!real(FieldKind::kReal, X_MAX) || !real(FieldKind::kReal, y)) return position;
  if (y != Y_MAX) return refuseHeader(message, NAME, gridText(texts::kNotOrthogonal));
  if (!real(FieldKind::kReal, x) || !real(FieldKind::kReal, Y_MIN)) return position;
  if (x != X_MIN) return refuseHeader(message, NAME, gridText(texts::kNotOrthogonal));
  if (!real(FieldKind::kReal, x) || !real(FieldKind::kReal, y)) return position;
  if (x != X_MAX || y != Y_MIN) return refuseHeader(message, NAME, gridText(texts::kNotOrthogonal));

  if (!real(FieldKind::kReal, X_INC) || !real(FieldKind::kRealForced, Y_INC)) return position;
  if (!field(FieldKind::kText)) return position;
  if (token == keywords::dis::kMetres) {
    NODE_COORD_UNIT = kMeters;
    INC_UNIT = kMeters;
  }
  if (!field(FieldKind::kInteger)) return position;
  N_COLUMNS = integerOf(token);
  if (!field(FieldKind::kIntegerForced)) return position;
  N_LINES = integerOf(token);
  double ignored = 0.0;
  if (!field(FieldKind::kText) || !real(FieldKind::kReal, ignored) ||
      !real(FieldKind::kRealForced, ignored) || !field(FieldKind::kText)) {
    return position;
  }
  if (!real(FieldKind::kReal, VALUES_MIN) || !real(FieldKind::kRealForced, VALUES_MAX)) {
    return position;
  }
  if (!field(FieldKind::kText)) return position;  // unit of the values: always metres
  if (readHeaderField(' ', line, position, token, FieldKind::kInteger) == kFieldRefused) {
    return refuseHeader(message, NAME, token);
  }
  const int width = integerOf(token);
  if (width < 1 || width > kMaxValueWidth) {
    return refuseHeader(message, NAME, gridText(texts::kBadValueWidth, {std::to_string(width)}));
  }
  // The line after the header carries nothing that is read.
  for (int c = 0; c != EOF && c != '\n';) c = std::getc(textFile.get());

  valueSize = width;
  fixedWidth = width;  // kept apart: the XML header resets valueSize from VALUES_TYPE
  setSingleValue();
  LAYOUT = kNW2E2S;
  NODE_COORD_WRITTEN = 0;
  CODE_PREC = 0;
  VALUES_LOCATION = 0;
  EAST_TO_WEST = 0;
  SEP = 0;
  VALUES_UNIT = kMeters;
  rowEndSkip = true;
  setNodeCount();
  VALUES_TYPE = kInteger4;
  return kHeaderRead;
}

}  // namespace lorvi
