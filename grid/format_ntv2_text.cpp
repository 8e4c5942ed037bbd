// NTv2 text grid (".gsa"), the text transcription of the binary form: one
// header record per line, a key (first word) and its value from character
// position 8, then one line of four reals per node, in the binary order;
// sub-grid after sub-grid, as in the binary form.
#include <cstdint>
#include <string_view>
#include <vector>

#include "grid/format_keywords.h"
#include "grid/grid.h"
#include "grid/grid_messages.h"
#include "grid/header_field.h"
#include "text/line_reader.h"

namespace lorvi {

using namespace grid;
namespace ntv2 = keywords::ntv2;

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

  if (!nextLine()) return refuseHeader(message, gridText(texts::kHeaderEndsEarly));
  if (key != ntv2::kOverviewRecords) return refuseHeader(message, gridText(texts::kNotNtv2));
  if (!value(FieldKind::kInteger)) return position;
  const int overviewLines = integerOf(token);
  int subGridLines = 0;
  int declaredGrids = -1;
  for (int k = 1; k < overviewLines; ++k) {
    if (!nextLine()) return refuseHeader(message, gridText(texts::kHeaderEndsEarly));
    if (key == ntv2::kSubGridRecords || key == ntv2::kSubGridCount) {
      if (!value(FieldKind::kInteger)) return position;
      (key == ntv2::kSubGridRecords ? subGridLines : declaredGrids) = integerOf(token);
    } else if (key == ntv2::kShiftUnit || key == ntv2::kVersion) {
      if (!value(FieldKind::kText)) return position;
      if (key == ntv2::kShiftUnit && token != ntv2::kSeconds) {
        return refuseHeader(message, gridText(texts::kGsTypeUnexpected));
      }
      if (key == ntv2::kShiftUnit) NODE_COORD_UNIT = INC_UNIT = VALUES_UNIT = kSeconds;
    } else if (key == ntv2::kSystemFrom || key == ntv2::kSystemTo) {
      (key == ntv2::kSystemFrom ? SYSTEM_F : SYSTEM_T) = secondWord();
    } else if (key == ntv2::kMajorFrom || key == ntv2::kMinorFrom || key == ntv2::kMajorTo ||
               key == ntv2::kMinorTo) {
      if (!value(FieldKind::kReal)) return position;
      const double number = realOf(token);
      if (key == ntv2::kMajorFrom) MAJOR_F = number;
      if (key == ntv2::kMinorFrom) SQ_EXC_F = squaredEccentricity(MAJOR_F, number);
      if (key == ntv2::kMajorTo) MAJOR_T = number;
      if (key == ntv2::kMinorTo) SQ_EXC_T = squaredEccentricity(MAJOR_T, number);
    }
  }
  if (declaredGrids < 1) return refuseHeader(message, subGridCountMessage(NAME, declaredGrids));

  const GridHeader overview = *this;
  std::FILE* file = textFile.get();
  std::vector<std::string> names, parentNames;
  // The lines of one sub-grid header into `target`; its records are
  // skipped, their position kept in dataOffset.
  auto readSubGridHeader = [&](CGrille& target) {
    std::string name, parent;
    for (int k = 0; k < subGridLines; ++k) {
      if (!nextLine()) return refuseHeader(message, gridText(texts::kHeaderEndsEarly));
      if (key == ntv2::kSubGridName || key == ntv2::kParent) {
        // The name stands from position 8, right after a key of 8 letters.
        const std::string text = line.size() > kKeyLength ? line.substr(kKeyLength) : "";
        (key == ntv2::kSubGridName ? name : parent) = trimmedName(std::string(firstWord(text)));
      } else if (key == ntv2::kNodeCount) {
        if (!value(FieldKind::kInteger)) return position;
        target.N_NODES = integerOf(token);
      } else if (double* field = target.ntv2ExtentField(key)) {
        if (!value(FieldKind::kReal)) return position;
        *field = realOf(token);
      }
    }
    target.DESC = name;
    target.setNtv2Records();
    if (target.nodeCount() != target.N_NODES)
      return refuseHeader(message, gridText(texts::kRecordCountInconsistent));
    target.EAST_TO_WEST = 1;
    const long recordsAt = std::ftell(file);
    if (recordsAt < 0 || recordsAt > INT32_MAX) return refuseHeader(message, gridText(texts::kHeaderEndsEarly));
    target.dataOffset = static_cast<int>(recordsAt);
    names.push_back(trimmedName(name));
    parentNames.push_back(trimmedName(parent));
    return static_cast<int>(kHeaderRead);
  };
  // Skips the records of the sub-grid just read: one line per node.
  auto skipRecords = [&](const CGrille& grid) {
    for (long long r = 0; r < grid.nodeCount(); ++r) {
      if (!readTextLine(file, kLineLimit, line)) return false;
    }
    return true;
  };

  const int first = readSubGridHeader(*this);
  if (first != kHeaderRead) return first;
  std::vector<std::shared_ptr<CGrille>> further;
  const CGrille* last = this;
  for (int k = 1; k < declaredGrids; ++k) {
    if (!skipRecords(*last)) return refuseHeader(message, subGridCountMessage(NAME, declaredGrids));
    auto grid = std::make_shared<CGrille>();
    static_cast<GridHeader&>(*grid) = overview;
    // One more sub-grid must begin here.
    const long here = std::ftell(file);
    if (!nextLine() || key != ntv2::kSubGridName || here < 0 || std::fseek(file, here, SEEK_SET) != 0) {
      return refuseHeader(message, subGridCountMessage(NAME, declaredGrids));
    }
    const int read = readSubGridHeader(*grid);
    if (read != kHeaderRead) return read;
    further.push_back(std::move(grid));
    last = further.back().get();
  }
  // Whatever follows the last declared sub-grid must not be one more.
  if (skipRecords(*last) && nextLine() && key == ntv2::kSubGridName) {
    return refuseHeader(message, subGridCountMessage(NAME, declaredGrids));
  }
  std::vector<int> parents;
  if (!ntv2Parents(NAME, names, parentNames, parents, message)) return kHeaderMessage;
  const int adopted = adoptSubGrids(parents, std::move(further), message);
  if (adopted != kHeaderRead) return adopted;
  // The records of the first sub-grid are read from here.
  if (std::fseek(file, dataOffset, SEEK_SET) != 0) return refuseHeader(message, gridText(texts::kHeaderEndsEarly));
  return kHeaderRead;
}

}  // namespace lorvi
