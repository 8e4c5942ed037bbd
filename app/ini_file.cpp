#include "app/ini_file.h"

#include <cstdio>

#include "text/formatted.h"
#include "text/line_reader.h"
#include "text/process_end.h"
#include "text/console_text.h"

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

}  // namespace

int readIniValue(const std::string& section, const std::string& key,
                 const std::string& defaultValue, std::string& destination, size_t capacity,
                 const std::string& file) {
  const std::string header = "[" + section + "]";
  TextFile ini(file);
  if (!ini.isOpen()) {
    reportOnConsole(formatted("Fichier d'initialisation (%s) introuvable ou non défini.\n", file.c_str()));
    endProcess(exit_status::kStartFailure);
  }
  std::string piece;
  bool inSection = false;
  while (!inSection && ini.readPiece(piece, kConfigPieceLength)) {
    inSection = piece.size() >= 2 && firstWord(piece) == header;
  }
  if (!inSection) {
    reportOnConsole(formatted("Section %s introuvable dans %s\n", section.c_str(), file.c_str()));
    copyBounded(defaultValue, destination, capacity);
    endProcess(exit_status::kStartFailure);
  }
  // The key is searched to the end of the file, past later section headers.
  while (ini.readPiece(piece, kConfigPieceLength)) {
    if (piece.size() < 2) continue;
    size_t equals = piece.find('=');
    if (equals == std::string::npos || piece.compare(0, equals, key) != 0 ||
        equals != key.size()) {
      continue;
    }
    copyBounded(withoutLineBreak(piece.substr(equals + 1)), destination, capacity);
    return static_cast<int>(destination.size());
  }
  reportOnConsole(formatted("Mot-clé %s introuvable dans %s\n", key.c_str(), file.c_str()));
  copyBounded(defaultValue, destination, capacity);
  endProcess(exit_status::kStartFailure);
}

}  // namespace lorvi
