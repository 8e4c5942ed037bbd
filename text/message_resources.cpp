#include "text/message_resources.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <utility>

#include "text/formatted.h"
#include "text/line_reader.h"

namespace lorvi {

namespace {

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

// The names that "resource.h" gives to identifiers (the first #define of a
// number wins), or the error of a file that cannot be opened.
std::string readNames(const std::string& headerPath, std::unordered_map<int, std::string>& names) {
  TextFile header(headerPath);
  if (!header.isOpen()) return unopenedText(headerPath, header.openError());
  std::string piece;
  while (header.readPiece(piece, kConfigPieceLength)) {
    if (piece.size() < 8) continue;
    size_t from = 0;
    if (nextWord(piece, from) != "#define") continue;
    std::string_view name = nextWord(piece, from);
    std::optional<long> number = leadingNumber(nextWord(piece, from));
    if (number) names.emplace(static_cast<int>(*number), std::string(name));
  }
  return "";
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

// The entries of the STRINGTABLE of "Lorvi.rc" by name (the first entry of a
// name wins; its text may stand on the line after the name), or the error of
// a file that cannot be opened or holds no table.
std::string readEntries(const std::string& scriptPath,
                        std::unordered_map<std::string, std::string>& entries) {
  TextFile script(scriptPath);
  if (!script.isOpen()) return unopenedText(scriptPath, script.openError());
  std::string piece;
  bool tableFound = false;
  while (!tableFound && script.readPiece(piece, kConfigPieceLength)) {
    tableFound = firstWord(piece) == "STRINGTABLE";
  }
  if (!tableFound) return formatted("STRINGTABLE introuvable dans %s\n", scriptPath.c_str());
  std::vector<std::string> pieces;
  while (script.readPiece(piece, kConfigPieceLength)) pieces.push_back(piece);
  for (size_t k = 0; k < pieces.size(); ++k) {
    if (pieces[k].size() < 2) continue;
    std::string name(firstWord(pieces[k]));
    if (entries.count(name) != 0) continue;
    std::optional<std::string> text = quotedText(pieces[k]);
    if (!text && k + 1 < pieces.size()) text = quotedText(pieces[k + 1]);
    entries.emplace(std::move(name), text.value_or(std::string()));
  }
  return "";
}

const std::string kNoText;

MessageTable& processTable() {
  static MessageTable table;
  return table;
}

}  // namespace

MessageTable::Loaded MessageTable::load(const std::string& headerPath,
                                        const std::string& scriptPath,
                                        const std::vector<int>& required) {
  Loaded loaded;
  std::unordered_map<int, std::string> names;
  loaded.error = readNames(headerPath, names);
  for (size_t k = 0; k < required.size() && loaded.error.empty(); ++k) {
    if (names.count(required[k]) == 0) {
      loaded.error = formatted("%d introuvable dans %s\n", required[k], headerPath.c_str());
    }
  }
  if (!loaded.error.empty()) return loaded;
  std::unordered_map<std::string, std::string> entries;
  loaded.error = readEntries(scriptPath, entries);
  for (size_t k = 0; k < required.size() && loaded.error.empty(); ++k) {
    const std::string& name = names[required[k]];
    if (entries.count(name) == 0) {
      loaded.error = formatted("%s introuvable dans %s\n", name.c_str(), scriptPath.c_str());
    }
  }
  if (!loaded.error.empty()) return loaded;
  for (auto& [id, name] : names) {
    auto entry = entries.find(name);
    if (entry != entries.end()) loaded.table.texts_.emplace(id, entry->second);
  }
  return loaded;
}

const std::string& MessageTable::text(int id) const {
  auto found = texts_.find(id);
  return found != texts_.end() ? found->second : kNoText;
}

void useMessages(MessageTable table) { processTable() = std::move(table); }

const MessageTable& installedMessages() { return processTable(); }

std::string useMessageFiles(const std::string& headerPath, const std::string& scriptPath) {
  MessageTable::Loaded loaded = MessageTable::load(headerPath, scriptPath);
  useMessages(std::move(loaded.table));
  return loaded.error;
}

const std::string& messageText(int id) { return installedMessages().text(id); }

std::string withValues(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string text;
  auto next = values.begin();
  for (size_t k = 0; k < pattern.size(); ++k) {
    const bool marker = pattern[k] == '%' && k + 1 < pattern.size() &&
                        (pattern[k + 1] == 's' || pattern[k + 1] == 'd');
    if (marker && next != values.end()) {
      text += *next++;
      ++k;
    } else {
      text += pattern[k];
    }
  }
  return text;
}

std::string messageWith(int id, std::initializer_list<std::string_view> values) {
  return withValues(messageText(id), values);
}

}  // namespace lorvi
