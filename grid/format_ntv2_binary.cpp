// NTv2 binary grid (".gsb"): 16-byte records of an 8-character key and an
// 8-byte value (int32 and 4 unused bytes, 8 characters, or a float64), first
// the overview header, then the header of the first sub-grid, then its node
// records: latitude shift, longitude shift (west-positive) and their
// accuracies, float32 seconds, from the south-east node westward, row after
// row northward. Sub-grid after sub-grid, each header followed by its
// records; each names its parent sub-grid ("NONE" at the top level). Read
// little-endian. The keys are those of format_keywords.h, compared without
// the blanks that pad them.
#include <string_view>
#include <vector>

#include "grid/format_keywords.h"
#include "grid/grid.h"
#include "grid/grid_messages.h"

namespace lorvi {

using namespace grid;
namespace ntv2 = keywords::ntv2;

namespace {

constexpr int kRecordSize = 16;
constexpr int kStandardHeaderSize = 22 * kRecordSize;  // eleven overview, eleven sub-grid records

struct Ntv2Record {
  unsigned char bytes[kRecordSize];

  std::string_view key() const { return {reinterpret_cast<const char*>(bytes), 8}; }
  // The key without the blanks that pad it to 8 characters.
  std::string_view unpaddedKey() const {
    const std::string_view padded = key();
    return padded.substr(0, padded.find_last_not_of(' ') + 1);
  }
  int32_t integer() const { return decodeLittleEndian<int32_t>(bytes + 8); }
  double real() const { return decodeLittleEndian<double>(bytes + 8); }
  // The 8 characters of the value, up to a zero byte.
  std::string text() const {
    const char* value = reinterpret_cast<const char*>(bytes + 8);
    return std::string(value, strnlen(value, 8));
  }
};

}  // namespace

int CGrille::readNtv2BinaryHeader(std::string& message) {
  std::FILE* file = binaryFile.get();
  std::rewind(file);
  dataOffset = 0;
  Ntv2Record record;
  long long position = 0;  // of the next record
  auto next = [&] {
    if (std::fread(record.bytes, kRecordSize, 1, file) != 1) return false;
    position += kRecordSize;
    return true;
  };

  if (!next() || record.unpaddedKey() != ntv2::kOverviewRecords) return refuseHeader(message, gridText(texts::kNotNtv2));
  const int overviewRecords = record.integer();
  int subGridRecords = 0;
  int declaredGrids = -1;
  for (int k = 1; k < overviewRecords; ++k) {
    if (!next()) return refuseHeader(message, gridText(texts::kHeaderEndsEarly));
    const std::string_view key = record.unpaddedKey();
    if (key == ntv2::kSubGridRecords) {
      subGridRecords = record.integer();
    } else if (key == ntv2::kSubGridCount) {
      declaredGrids = record.integer();
    } else if (key == ntv2::kVersion) {
    } else if (key == ntv2::kShiftUnit) {
      if (record.text().substr(0, ntv2::kSeconds.size()) != ntv2::kSeconds) {
        return refuseHeader(message, gridText(texts::kGsTypeUnexpected));
      }
      NODE_COORD_UNIT = INC_UNIT = VALUES_UNIT = kSeconds;
    } else if (key == ntv2::kSystemFrom) {
      SYSTEM_F = record.text();
    } else if (key == ntv2::kSystemTo) {
      SYSTEM_T = record.text();
    } else if (key == ntv2::kMajorFrom) {
      MAJOR_F = record.real();
    } else if (key == ntv2::kMinorFrom) {
      SQ_EXC_F = squaredEccentricity(MAJOR_F, record.real());
    } else if (key == ntv2::kMajorTo) {
      MAJOR_T = record.real();
    } else if (key == ntv2::kMinorTo) {
      SQ_EXC_T = squaredEccentricity(MAJOR_T, record.real());
    } else {
      return refuseHeader(message, gridText(texts::kFirstDataElement, {record.key()}));
    }
  }
  if (declaredGrids < 1) return refuseHeader(message, subGridCountMessage(NAME, declaredGrids));

  const GridHeader overview = *this;
  const long long size = fileSize(file);
  std::vector<std::string> names, parentNames;
  // The records of one sub-grid header into `target`, its name and parent's.
  auto readSubGridHeader = [&](CGrille& target) {
    std::string name, parent;
    for (int k = 0; k < subGridRecords; ++k) {
      if (!next()) return refuseHeader(message, gridText(texts::kHeaderEndsEarly));
      const std::string_view key = record.unpaddedKey();
      if (key == ntv2::kSubGridName) {
        name = record.text();
      } else if (key == ntv2::kParent) {
        parent = record.text();
      } else if (key == ntv2::kCreated || key == ntv2::kUpdated) {
      } else if (key == ntv2::kNodeCount) {
        target.N_NODES = record.integer();
      } else if (double* field = target.ntv2ExtentField(key)) {
        *field = record.real();
      } else {
        return refuseHeader(message, gridText(texts::kFirstDataElement, {record.key()}));
      }
    }
    if (&target == this && position != kStandardHeaderSize) {
      return refuseHeader(message, gridText(texts::kHeaderInconsistent));
    }
    target.DESC = name;
    target.setNtv2Records();
    if (target.nodeCount() != target.N_NODES)
      return refuseHeader(message, gridText(texts::kRecordCountInconsistent));
    target.fileBacked = true;
    target.EAST_TO_WEST = 1;
    target.dataOffset = static_cast<int>(position);
    const long long dataBytes = target.nodeCount() * target.recordSize();
    // The first sub-grid's records are checked with the grid's own size.
    if (&target != this && (position > size || dataBytes > size - position)) {
      return refuseHeader(message, NAME, gridText(texts::kTooShortForSubGrid,
                                                  {std::to_string(target.nodeCount()), name}));
    }
    names.push_back(trimmedName(name));
    parentNames.push_back(trimmedName(parent));
    position += dataBytes;
    return std::fseek(file, static_cast<long>(position), SEEK_SET) == 0
               ? kHeaderRead
               : refuseHeader(message, gridText(texts::kHeaderEndsEarly));
  };

  const int first = readSubGridHeader(*this);
  if (first != kHeaderRead) return first;
  std::vector<std::shared_ptr<CGrille>> further;
  for (int k = 1; k < declaredGrids; ++k) {
    auto grid = std::make_shared<CGrille>();
    static_cast<GridHeader&>(*grid) = overview;
    // One more sub-grid must begin here.
    if (!next() || record.unpaddedKey() != ntv2::kSubGridName ||
        std::fseek(file, static_cast<long>(position -= kRecordSize), SEEK_SET) != 0) {
      return refuseHeader(message, subGridCountMessage(NAME, declaredGrids));
    }
    const int read = readSubGridHeader(*grid);
    if (read != kHeaderRead) return read;
    further.push_back(std::move(grid));
  }
  // Whatever follows the last declared sub-grid must not be one more.
  if (next() && record.unpaddedKey() == ntv2::kSubGridName) {
    return refuseHeader(message, subGridCountMessage(NAME, declaredGrids));
  }
  std::vector<int> parents;
  if (!ntv2Parents(NAME, names, parentNames, parents, message)) return kHeaderMessage;
  return adoptSubGrids(parents, std::move(further), message);
}

}  // namespace lorvi
