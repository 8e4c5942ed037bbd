// TVD binary grid (".bin"), which is also the binary cache of text grids.
// Little-endian:
//   "GRID\0", version (int32: 3, or 2 without VALUES_TYPE), dataOffset (int32),
//   X_MIN X_MAX Y_MIN Y_MAX X_INC Y_INC (float64), LAYOUT NODE_COORD_WRITTEN
//   VALUES_NUMBER [VALUES_TYPE] CODE_PREC (int32), TRANSLATION (float64 each),
//   description length n (int32), n bytes, then the node records at dataOffset.
// A grid whose values have an unknown-value marker keeps it between the
// description and dataOffset: "UNK\0" and VALUE_UNK (float64). Readers that
// do not know this block skip it, as they read the nodes from dataOffset.
#include <cstdio>
#include <cstring>

#include "text/formatted.h"
#include "text/process_end.h"
#include "text/console_text.h"
#include "grid/grid.h"
#include "grid/grid_messages.h"

namespace lorvi {

using namespace grid;

namespace {

constexpr char kMagic[5] = {'G', 'R', 'I', 'D', '\0'};
constexpr int32_t kVersionWritten = 3;
constexpr int32_t kVersionWithoutValueType = 2;
constexpr long kDataOffsetPosition = 9;  // after the magic and the version
constexpr char kUnknownMarkerTag[4] = {'U', 'N', 'K', '\0'};
constexpr long kUnknownMarkerBlockSize = sizeof kUnknownMarkerTag + sizeof(double);

// Reads the block of the unknown-value marker when the header holds one
// before the node records at `dataOffset`; `marker` is left as it is
// otherwise.
void readUnknownMarker(std::FILE* file, long long dataOffset, double& marker) {
  if (dataOffset - std::ftell(file) < kUnknownMarkerBlockSize) return;
  char tag[sizeof kUnknownMarkerTag] = {};
  double value = 0.0;
  if (std::fread(tag, 1, sizeof tag, file) == sizeof tag &&
      std::memcmp(tag, kUnknownMarkerTag, sizeof tag) == 0 && readLittleEndian(file, value)) {
    marker = value;
  }
}

}  // namespace

int CGrille::readBinaryHeader(std::string& message) {
  std::FILE* file = binaryFile.get();
  std::rewind(file);
  char magic[sizeof kMagic] = {};
  const size_t magicRead = std::fread(magic, 1, sizeof kMagic, file);
  if (magicRead != sizeof kMagic || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
    const std::string bytes(magic, strnlen(magic, magicRead));
    reportOnConsole(formatted("Mot-clé imprévu : %s (%s) \n\n", bytes.c_str(), NAME.c_str()));
    return 2;
  }
  int32_t version = 0;
  if (!readLittleEndian(file, version)) return refuseHeader(message, kHeaderEndsEarly);
  if (version != kVersionWritten && version != kVersionWithoutValueType) {
    reportOnConsole(formatted("Numéro de version imprévu : %d (%s)\n\n", version, NAME.c_str()));
    endProcess(exit_status::kStartFailure);
  }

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
  if (!complete) return refuseHeader(message, kHeaderEndsEarly);
  dataOffset = offset;
  LAYOUT = layout;
  NODE_COORD_WRITTEN = coordinatesWritten;
  VALUES_NUMBER = valuesNumber;
  VALUES_TYPE = valuesType;
  CODE_PREC = codePrecision;
  if (!isValidValuesNumber(VALUES_NUMBER)) {
    return refuseHeader(message, formatted(kBadValuesNumber, VALUES_NUMBER));
  }
  TRANSLATION.assign(static_cast<size_t>(VALUES_NUMBER), 0.0);
  for (double& value : TRANSLATION) complete = complete && readLittleEndian(file, value);
  int32_t descriptionLength = 0;
  complete = complete && readLittleEndian(file, descriptionLength);
  const long long left = fileSize(file) - std::ftell(file);
  if (!complete || descriptionLength < 0 || descriptionLength > left) {
    return refuseHeader(message, kHeaderEndsEarly);
  }
  DESC.assign(static_cast<size_t>(descriptionLength), '\0');
  if (std::fread(DESC.data(), 1, DESC.size(), file) != DESC.size()) {
    return refuseHeader(message, kHeaderEndsEarly);
  }
  readUnknownMarker(file, dataOffset, VALUE_UNK);

  setCountsFromBounds();
  setNodeCount();
  setGeographicDefaults();
  fileBacked = true;
  updateValueSize();
  return kHeaderRead;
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
  dataOffset = static_cast<int>(std::ftell(file));
  return written && std::fseek(file, kDataOffsetPosition, SEEK_SET) == 0 &&
         writeLittleEndian<int32_t>(file, dataOffset) &&
         std::fseek(file, dataOffset, SEEK_SET) == 0;
}

}  // namespace lorvi
