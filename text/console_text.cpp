#include "text/console_text.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "text/platform.h"
#include "text/text_fold.h"
#include "text/windows1252.h"

namespace lorvi {

namespace {

// The encoding of the bytes a standard stream receives, and that of the
// texts as consoleText makes them: the same but with a system console.
ConsoleEncoding gStreamEncoding = ConsoleEncoding::kFolded;
ConsoleEncoding gTextEncoding = ConsoleEncoding::kFolded;

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[k]) != lower(b[k])) return false;
  }
  return true;
}

bool namesUtf8(std::string_view characterSet) {
  return equalsIgnoringCase(characterSet, "UTF-8") || equalsIgnoringCase(characterSet, "utf8");
}

// The locale name the environment selects, as setlocale reads it: the
// first of LC_ALL, LC_CTYPE and LANG that is set and not empty.
std::string_view environmentLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

// The character set part of a locale name: "fr_FR.UTF-8@euro" gives "UTF-8".
std::string_view characterSetOfName(std::string_view name) {
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) return "";
  name.remove_prefix(dot + 1);
  return name.substr(0, name.find('@'));
}

// `text`, in the program's bytes, in `encoding`.
std::string encoded(std::string_view text, ConsoleEncoding encoding) {
  if (encoding == ConsoleEncoding::kWindows1252) return std::string(text);
  return encoding == ConsoleEncoding::kUtf8 ? utf8FromWindows1252(text) : foldAccents(text);
}

}  // namespace

ConsoleEncoding localeConsoleEncoding() {
  std::string characterSet = platform::consoleCharacterSet();
  if (characterSet.empty()) characterSet = std::string(characterSetOfName(environmentLocaleName()));
  if (equalsIgnoringCase(characterSet, "CP1252")) return ConsoleEncoding::kWindows1252;
  return namesUtf8(characterSet) ? ConsoleEncoding::kUtf8 : ConsoleEncoding::kFolded;
}

void useConsoleEncoding(ConsoleEncoding encoding, bool systemConsole) {
  gStreamEncoding = encoding;
  // Folded texts would lose what a system console can show; UTF-8 and
  // Windows-1252 keep every character.
  const bool lossy = encoding == ConsoleEncoding::kFolded;
  gTextEncoding = systemConsole && lossy ? ConsoleEncoding::kWindows1252 : encoding;
}

void useProcessConsoleEncoding() {
  useConsoleEncoding(localeConsoleEncoding(),
                     platform::isSystemConsole(stdout) || platform::isSystemConsole(stderr));
}

ConsoleEncoding consoleEncoding() { return gStreamEncoding; }

std::string consoleText(std::string_view text) { return encoded(text, gTextEncoding); }

void printOnConsole(std::FILE* stream, std::string_view shown) {
  if (platform::isSystemConsole(stream) &&
      platform::writeToConsole(stream, utf16FromWindows1252(shown))) {
    return;
  }
  const std::string bytes =
      gTextEncoding == gStreamEncoding ? std::string(shown) : encoded(shown, gStreamEncoding);
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
}

std::string pagedText(std::string_view text) { return encoded(text, gStreamEncoding); }

void reportOnConsole(std::string_view text) { printOnConsole(stderr, consoleText(text)); }

}  // namespace lorvi
