// NTv2 text grid (".gsa"), the text transcription of the binary form: one
// header record per line, a key (first word) and its value from character
// position 8, then one line of four reals per node, in the binary order.
#include <string_view>

#include "grid/grid.h"
#include "grid/grid_messages.h"
#include "grid/header_field.h"
#include "text/line_reader.h"

namespace lorvi {

using namespace grid;

int CGrille::readNtv2TextHeader(std::string& message) {
  constexpr size_t kLineLimit = 999;
  constexpr size_t kKeyLength = 8;
  constexpr int kValuePosition = 8;
  std::string line;
  std::string token;
  std::string_view key;
  auto nextLine = [&] {
    if (!readTextLine(textFile.get(), kLineLimit, line)) return false;
    key = firstWord(line).substr(0, kKeyLength);
    return true;
  };
  // The value of the line, which must end it.
  int position = 0;
  auto value = [&](FieldKind kind) {
    position = kValuePosition;
    const int result = readHeaderField(' ', line, position, token, kind);
    if (result == kFieldRefused) message = token;
    return result == kFieldEndsLine;
  };
  // The second word of the line, at most 8 characters.
  auto secondWord = [&] {
    size_t from = 0;
    nextWord(line, from);
    return std::string(nextWord(line, from).substr(0, kKeyLength));
  };

  if (!nextLine()) return refuseHeader(message, kHeaderEndsEarly);
  if (key != "NUM_OREC") return refuseHeader(message, "Grille non NTV2");
  if (!value(FieldKind::kInteger)) return position;
  const int overviewLines = integerOf(token);
  int subGridLines = 0;
  for (int k = 1; k < overviewLines; ++k) {
    if (!nextLine()) return refuseHeader(message, kHeaderEndsEarly);
    if (key == "NUM_SREC" || key == "NUM_FILE") {
      if (!value(FieldKind::kInteger)) return position;
      if (key == "NUM_SREC") subGridLines = integerOf(token);
    } else if (key == "GS_TYPE" || key == "VERSION") {
      if (!value(FieldKind::kText)) return position;
      if (key == "GS_TYPE" && token != "SECONDS") return refuseHeader(message, "GS_TYPE imprévu");
      if (key == "GS_TYPE") NODE_COORD_UNIT = INC_UNIT = VALUES_UNIT = kSeconds;
    } else if (key == "SYSTEM_F" || key == "SYSTEM_T") {
      (key == "SYSTEM_F" ? SYSTEM_F : SYSTEM_T) = secondWord();
    } else if (key == "MAJOR_F" || key == "MINOR_F" || key == "MAJOR_T" || key == "MINOR_T") {
      if (!value(FieldKind::kReal)) return position;
      const double number = realOf(token);
      if (key == "MAJOR_F") MAJOR_F = number;
      if (key == "MINOR_F") SQ_EXC_F = squaredEccentricity(MAJOR_F, number);
      if (key == "MAJOR_T") MAJOR_T = number;
      if (key == "MINOR_T") SQ_EXC_T = squaredEccentricity(MAJOR_T, number);
    }
  }
  for (int k = 0; k < subGridLines; ++k) {
    if (!nextLine()) return refuseHeader(message, kHeaderEndsEarly);
    if (key == "SUB_NAME") {
      DESC = secondWord();
    } else if (key == "GS_COUNT") {
      if (!value(FieldKind::kInteger)) return position;
      N_NODES = integerOf(token);
    } else if (double* field = ntv2ExtentField(key)) {
      if (!value(FieldKind::kReal)) return position;
      *field = realOf(token);
    }
  }

  setNtv2Records();
  if (nodeCount() != N_NODES)
    return refuseHeader(message, "Incohérence dans le nombre d'enregistrements");
  EAST_TO_WEST = 1;
  return kHeaderRead;
}

}  // namespace lorvi
