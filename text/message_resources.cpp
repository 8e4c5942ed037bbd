#include "text/message_resources.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdio>
#include <optional>

#include "text/formatted.h"
#include "text/line_reader.h"
#include "text/process_end.h"
#include "text/console_text.h"

namespace lorvi {

namespace {

// The two resource files, named once by the program at start.
struct MessageFiles {
  std::string headerPath;
  std::string scriptPath;
};

MessageFiles& messageFiles() {
  static MessageFiles files;
  return files;
}

// The leading decimal number of `word` (optional sign, digits), as the
// resource compiler's #define numbers are read; none when there is no digit
// or when the number is too large to be an identifier.
std::optional<long> leadingNumber(std::string_view word) {
  size_t k = 0;
  bool negative = false;
  if (k < word.size() && (word[k] == '-' || word[k] == '+')) negative = word[k++] == '-';
  if (k >= word.size() || !std::isdigit(static_cast<unsigned char>(word[k]))) return std::nullopt;
  long value = 0;
  for (; k < word.size() && std::isdigit(static_cast<unsigned char>(word[k])); ++k) {
    value = value * 10 + (word[k] - '0');
    if (value > INT_MAX) return std::nullopt;
  }
  return negative ? -value : value;
}

// Why the resource file `path` could not be opened: missing, or there but
// refused by the system (too many open files, a read error...), with its reason.
std::string unopenedText(const std::string& path, int error) {
  if (error == ENOENT || error == ENOTDIR || error == 0) {
    return formatted("Fichier %s introuvable\n", path.c_str());
  }
  return formatted("Impossible de lire le fichier %s : %s\n", path.c_str(), std::strerror(error));
}

// The name that "resource.h" gives to identifier `id`; ends the process when
// the file or the identifier is missing.
std::string resourceName(int id, const std::string& headerPath) {
  TextFile header(headerPath);
  if (!header.isOpen()) {
    reportOnConsole(unopenedText(headerPath, header.openError()));
    endProcess(exit_status::kStartFailure);
  }
  std::string piece;
  while (header.readPiece(piece, kConfigPieceLength)) {
    if (piece.size() < 8) continue;
    size_t from = 0;
    if (nextWord(piece, from) != "#define") continue;
    std::string_view name = nextWord(piece, from);
    std::optional<long> number = leadingNumber(nextWord(piece, from));
    if (number && *number == id) return std::string(name);
  }
  reportOnConsole(formatted("%d introuvable dans %s\n", id, headerPath.c_str()));
  endProcess(exit_status::kStartFailure);
}

// The quoted text of an entry line: from its first double quote to the next
// one, or to the end of the line (line break kept) when it is not closed.
std::optional<std::string> quotedText(const std::string& line) {
  size_t open = line.find('"');
  if (open == std::string::npos) return std::nullopt;
  size_t close = line.find('"', open + 1);
  return close == std::string::npos ? line.substr(open + 1)
                                    : line.substr(open + 1, close - open - 1);
}

// The text of entry `name` in the STRINGTABLE of "Lorvi.rc"; ends the
// process when the file, the table or the entry is missing.
std::string resourceText(const std::string& name, const std::string& scriptPath) {
  TextFile script(scriptPath);
  if (!script.isOpen()) {
    reportOnConsole(unopenedText(scriptPath, script.openError()));
    endProcess(exit_status::kStartFailure);
  }
  std::string piece;
  bool tableFound = false;
  while (!tableFound && script.readPiece(piece, kConfigPieceLength)) {
    tableFound = firstWord(piece) == "STRINGTABLE";
  }
  if (!tableFound) {
    reportOnConsole(formatted("STRINGTABLE introuvable dans %s\n", scriptPath.c_str()));
    endProcess(exit_status::kStartFailure);
  }
  while (script.readPiece(piece, kConfigPieceLength)) {
    if (piece.size() < 2 || firstWord(piece) != name) continue;
    if (std::optional<std::string> text = quotedText(piece)) return *text;
    // The text may stand on the line after the name.
    std::string next;
    script.readPiece(next, kConfigPieceLength);
    return quotedText(next).value_or(std::string());
  }
  reportOnConsole(formatted("%s introuvable dans %s\n", name.c_str(), scriptPath.c_str()));
  endProcess(exit_status::kStartFailure);
}

}  // namespace

bool CString2::loadString(int id) {
  const MessageFiles& files = messageFiles();
  text_ = resourceText(resourceName(id, files.headerPath), files.scriptPath);
  return true;
}

void useMessageFiles(const std::string& headerPath, const std::string& scriptPath) {
  messageFiles() = {headerPath, scriptPath};
}

std::string messageText(int id) {
  CString2 holder;
  holder.loadString(id);
  return holder.text();
}

}  // namespace lorvi
