// TVD binary grid (".bin"), which is also the binary cache of text grids.
// Little-endian:
//   "GRID\0", version (int32: 3, or 2 without VALUES_TYPE), dataOffset (int32),
//   X_MIN X_MAX Y_MIN Y_MAX X_INC Y_INC (float64), LAYOUT NODE_COORD_WRITTEN
//   VALUES_NUMBER [VALUES_TYPE] CODE_PREC (int32), TRANSLATION (float64 each),
//   description length n (int32), n bytes, then the node records at dataOffset.
// Tagged blocks may stand between the description and dataOffset: "UNK\0"
// and VALUE_UNK (float64) for a grid whose values have an unknown-value
// marker; "INT\0", INTERPOLATION_TYPE and INTERPOLATION_ORDER (int32) for a
// grid whose interpolation its own format set (text grids that need no XML
// header); "SRC\0" and the record of what a cache was made from (see
// grid/cache_record.h). Readers that do not know a block skip it, as they
// read the nodes from dataOffset; the marker's block comes first, where
// earlier versions of this program look for it.
#include <cstdio>
#include <cstring>

#include "text/formatted.h"
#include "text/process_end.h"
#include "grid/cache_record.h"
#include "grid/format_keywords.h"
#include "text/console_text.h"
#include "grid/grid.h"
#include "grid/grid_messages.h"

namespace lorvi {

using namespace grid;

namespace {

using namespace keywords::tvd_binary;

constexpr int32_t kVersionWritten = 3;
constexpr int32_t kVersionWithoutValueType = 2;
constexpr long kDataOffsetPosition = 9;  // after the magic and the version

// True when the next `size` bytes of `file` lie before the node records.
bool blockFits(std::FILE* file, long long dataOffset, size_t size) {
  return dataOffset - std::ftell(file) >= static_cast<long long>(size);
}

}  // namespace

CGrille::BinaryStart CGrille::readMagicAndVersion(int32_t& version, std::string& magicRead) {
  std::FILE* file = binaryFile.get();
  std::rewind(file);
  char magic[sizeof kMagic] = {};
  const size_t count = std::fread(magic, 1, sizeof kMagic, file);
  if (count != sizeof kMagic || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
    magicRead.assign(magic, strnlen(magic, count));
    return BinaryStart::kOtherMagic;
  }
  if (!readLittleEndian(file, version)) return BinaryStart::kEndsEarly;
  return version == kVersionWritten || version == kVersionWithoutValueType
             ? BinaryStart::kKnownVersion
             : BinaryStart::kOtherVersion;
}

int CGrille::readBinaryHeader(std::string& message) {
  int32_t version = 0;
  std::string magic;
  switch (readMagicAndVersion(version, magic)) {
    // A file of another kind or version is refused like any other header
    // problem: the caller decides what its refusal means (a start-up
    // failure, or a cache to make again).
    case BinaryStart::kOtherMagic:
      return refuseHeader(message, NAME, gridText(texts::kMagicUnexpected, {magic}));
    case BinaryStart::kEndsEarly: return refuseHeader(message, NAME, gridText(texts::kHeaderEndsEarly));
    case BinaryStart::kOtherVersion:
      return refuseHeader(message, NAME, gridText(texts::kVersionUnexpected, {std::to_string(version)}));
    case BinaryStart::kKnownVersion: break;
  }
  return readBinaryFields(version, message);
}

int CGrille::readBinaryFields(int32_t version, std::string& message) {
  std::FILE* file = binaryFile.get();
  int32_t offset = 0, layout = 0, coordinatesWritten = 0, valuesNumber = 0, valuesType = kReal8,
          codePrecision = 0;
  bool complete = readLittleEndian(file, offset);
  for (double* field : {&X_MIN, &X_MAX, &Y_MIN, &Y_MAX, &X_INC, &Y_INC}) {
    complete = complete && readLittleEndian(file, *field);
  }
  complete = complete && readLittleEndian(file, layout) &&
             readLittleEndian(file, coordinatesWritten) && readLittleEndian(file, valuesNumber);
  if (version == kVersionWritten) complete = complete && readLittleEndian(file, valuesType);
  complete = complete && readLittleEndian(file, codePrecision);
  if (!complete) return refuseHeader(message, NAME, gridText(texts::kHeaderEndsEarly));
  dataOffset = offset;
  LAYOUT = layout;
  NODE_COORD_WRITTEN = coordinatesWritten;
  VALUES_NUMBER = valuesNumber;
  VALUES_TYPE = valuesType;
  CODE_PREC = codePrecision;
  if (!isValidValuesNumber(VALUES_NUMBER)) {
    return refuseHeader(message, NAME, gridText(texts::kBadValuesNumber, {std::to_string(VALUES_NUMBER)}));
  }
  TRANSLATION.assign(static_cast<size_t>(VALUES_NUMBER), 0.0);
  for (double& value : TRANSLATION) complete = complete && readLittleEndian(file, value);
  int32_t descriptionLength = 0;
  complete = complete && readLittleEndian(file, descriptionLength);
  const long long left = fileSize(file) - std::ftell(file);
  if (!complete || descriptionLength < 0 || descriptionLength > left) {
    return refuseHeader(message, NAME, gridText(texts::kHeaderEndsEarly));
  }
  DESC.assign(static_cast<size_t>(descriptionLength), '\0');
  if (std::fread(DESC.data(), 1, DESC.size(), file) != DESC.size()) {
    return refuseHeader(message, NAME, gridText(texts::kHeaderEndsEarly));
  }
  readHeaderBlocks();

  setCountsFromBounds();
  setNodeCount();
  setGeographicDefaults();
  fileBacked = true;
  updateValueSize();
  return kHeaderRead;
}

void CGrille::readHeaderBlocks() {
  std::FILE* file = binaryFile.get();
  cacheRecord_.reset();
  cacheRecordPosition_ = -1;
  char tag[kTagSize] = {};
  while (blockFits(file, dataOffset, kTagSize) && std::fread(tag, 1, kTagSize, file) == kTagSize) {
    if (std::memcmp(tag, kUnknownMarkerTag, kTagSize) == 0) {
      double value = 0.0;
      if (!blockFits(file, dataOffset, sizeof value) || !readLittleEndian(file, value)) return;
      VALUE_UNK = value;
    } else if (std::memcmp(tag, kInterpolationTag, kTagSize) == 0) {
      int32_t type = 0, order = 0;
      if (!blockFits(file, dataOffset, 2 * sizeof type) || !readLittleEndian(file, type) ||
          !readLittleEndian(file, order)) {
        return;
      }
      INTERPOLATION_TYPE = type;
      INTERPOLATION_ORDER = order;
    } else if (std::memcmp(tag, CacheRecord::kTag, kTagSize) == 0) {
      unsigned char bytes[CacheRecord::kEncodedSize];
      const long position = std::ftell(file);
      if (!blockFits(file, dataOffset, sizeof bytes) ||
          std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) {
        return;
      }
      cacheRecord_ = CacheRecord::decode(bytes);
      cacheRecordPosition_ = position;
    } else {
      return;  // a block of a later version: the blocks after it are not ours to read
    }
  }
}

bool CGrille::writeBinaryHeader() {
  std::FILE* file = binaryFile.get();
  bool written = std::fwrite(kMagic, 1, sizeof kMagic, file) == sizeof kMagic &&
                 writeLittleEndian<int32_t>(file, kVersionWritten) &&
                 writeLittleEndian<int32_t>(file, 0);  // dataOffset, known at the end
  for (double field : {X_MIN, X_MAX, Y_MIN, Y_MAX, X_INC, Y_INC}) {
    written = written && writeLittleEndian(file, field);
  }
  for (int32_t field : {LAYOUT, NODE_COORD_WRITTEN, VALUES_NUMBER, VALUES_TYPE, CODE_PREC}) {
    written = written && writeLittleEndian(file, field);
  }
  for (int k = 0; k < VALUES_NUMBER; ++k)
    written = written && writeLittleEndian(file, translationOf(k));
  written = written && writeLittleEndian(file, static_cast<int32_t>(DESC.size())) &&
            std::fwrite(DESC.data(), 1, DESC.size(), file) == DESC.size();
  // The marker that a text grid's own header gives would be lost otherwise:
  // the grid is read from its cache from now on.
  if (VALUE_UNK != 0.0) {
    written = written &&
              std::fwrite(kUnknownMarkerTag, 1, sizeof kUnknownMarkerTag, file) ==
                  sizeof kUnknownMarkerTag &&
              writeLittleEndian(file, VALUE_UNK);
  }
  if (!xmlHeaderRead_ && (INTERPOLATION_TYPE == kBilinear || INTERPOLATION_TYPE == kSpline)) {
    written = written &&
              std::fwrite(kInterpolationTag, 1, sizeof kInterpolationTag, file) ==
                  sizeof kInterpolationTag &&
              writeLittleEndian<int32_t>(file, INTERPOLATION_TYPE) &&
              writeLittleEndian<int32_t>(file, INTERPOLATION_ORDER);
  }
  cacheRecordPosition_ = -1;
  if (cacheRecord_) {
    unsigned char bytes[CacheRecord::kEncodedSize];
    cacheRecord_->encode(bytes);
    written = written &&
              std::fwrite(CacheRecord::kTag, 1, kTagSize, file) == kTagSize;
    cacheRecordPosition_ = std::ftell(file);
    written = written && std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
  }
  dataOffset = static_cast<int>(std::ftell(file));
  return written && std::fseek(file, kDataOffsetPosition, SEEK_SET) == 0 &&
         writeLittleEndian<int32_t>(file, dataOffset) &&
         std::fseek(file, dataOffset, SEEK_SET) == 0;
}

}  // namespace lorvi
