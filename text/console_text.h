// Texts for the console. The program's texts are Windows-1252; a console
// whose locale is UTF-8 shows their accents converted to UTF-8, any other
// console shows them folded to plain letters (it is not assumed to show
// Windows-1252). Files keep Windows-1252 whatever the locale. A Windows
// console is given its text in UTF-16, which it shows whole whatever its
// code page; a redirected standard stream gets the bytes of the code page.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace lorvi {

// A console of Windows-1252 (a Windows console set so) takes the bytes as they are.
enum class ConsoleEncoding { kFolded, kUtf8, kWindows1252 };

// The console encoding of the locale the environment selects (LC_ALL, else
// LC_CTYPE, else LANG): UTF-8 when its character set is UTF-8. A locale that
// is not installed is judged by its name ("fr_FR.UTF-8"). The program's own
// locale stays "C": only the character set is taken from the environment.
ConsoleEncoding localeConsoleEncoding();

// Sets the encoding of the console's bytes, once at start (before any
// thread): folded until then. When `systemConsole` (standard output or
// standard error is a console of the system's own, which shows every
// character), consoleText keeps the program's bytes whatever `encoding`,
// and printOnConsole converts them for each stream as it writes them.
void useConsoleEncoding(ConsoleEncoding encoding, bool systemConsole = false);
// useConsoleEncoding with the encoding of localeConsoleEncoding and whether
// a standard stream of the process is a system console.
void useProcessConsoleEncoding();
// The encoding of the bytes that a redirected standard stream, or a file
// that the pager shows, receives.
ConsoleEncoding consoleEncoding();

// `text` (Windows-1252) as the console texts are made: folded by
// foldAccents, converted to UTF-8, or kept for a system console.
std::string consoleText(std::string_view text);

// Writes `shown` (console text, with file names added as they are) on
// `stream`, standard output or standard error: to a system console in
// UTF-16, otherwise as bytes of consoleEncoding(). Every console text of
// the program goes out through here.
void printOnConsole(std::FILE* stream, std::string_view shown);

// `text` (Windows-1252) in the bytes of consoleEncoding(): a file that the
// pager shows on the console.
std::string pagedText(std::string_view text);

// Prints `text` on standard error as consoleText gives it: every error and
// warning goes there, standard output carrying only results and reports.
void reportOnConsole(std::string_view text);

}  // namespace lorvi
