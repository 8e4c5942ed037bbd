#include "app/ini_file.h"

#include <cstdio>

#include "text/console_text.h"
#include "text/line_reader.h"
#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/process_end.h"

namespace lorvi {

namespace {

// The value cut to what a destination of `capacity` characters holds.
void copyBounded(const std::string& value, std::string& destination, size_t capacity) {
  destination = capacity == 0 ? std::string() : value.substr(0, capacity - 1);
}

// The piece without its line break.
std::string withoutLineBreak(std::string piece) {
  if (!piece.empty() && piece.back() == '\n') piece.pop_back();
  if (!piece.empty() && piece.back() == '\r') piece.pop_back();
  return piece;
}

enum class IniLookup { kFound, kNoFile, kNoSection, kNoKey };

// Looks `key` of `section` up in `file`; the value, without its line break,
// goes to `value` when found.
IniLookup lookUpIniValue(const std::string& section, const std::string& key,
                         const std::string& file, std::string& value) {
  const std::string header = "[" + section + "]";
  TextFile ini(file);
  if (!ini.isOpen()) return IniLookup::kNoFile;
  std::string piece;
  bool inSection = false;
  while (!inSection && ini.readPiece(piece, kConfigPieceLength)) {
    inSection = piece.size() >= 2 && firstWord(piece) == header;
  }
  if (!inSection) return IniLookup::kNoSection;
  // The key is searched to the end of the file, past later section headers.
  while (ini.readPiece(piece, kConfigPieceLength)) {
    if (piece.size() < 2) continue;
    size_t equals = piece.find('=');
    if (equals == std::string::npos || piece.compare(0, equals, key) != 0 ||
        equals != key.size()) {
      continue;
    }
    value = withoutLineBreak(piece.substr(equals + 1));
    return IniLookup::kFound;
  }
  return IniLookup::kNoKey;
}

}  // namespace

int readIniValue(const std::string& section, const std::string& key,
                 const std::string& defaultValue, std::string& destination, size_t capacity,
                 const std::string& file) {
  std::string value;
  switch (lookUpIniValue(section, key, file, value)) {
    case IniLookup::kFound:
      copyBounded(value, destination, capacity);
      return static_cast<int>(destination.size());
    case IniLookup::kNoFile:
      reportOnConsole(messageWith(msg::kIniFileNotFound, {file}) + "\n");
      break;
    case IniLookup::kNoSection:
      reportOnConsole(messageWith(msg::kIniSectionNotFound, {section, file}) + "\n");
      copyBounded(defaultValue, destination, capacity);
      break;
    case IniLookup::kNoKey:
      reportOnConsole(messageWith(msg::kIniKeyNotFound, {key, file}) + "\n");
      copyBounded(defaultValue, destination, capacity);
      break;
  }
  endProcess(exit_status::kStartFailure);
}

std::string readOptionalIniValue(const std::string& section, const std::string& key,
                                 const std::string& file) {
  std::string value;
  return lookUpIniValue(section, key, file, value) == IniLookup::kFound ? value : std::string();
}

}  // namespace lorvi
