// Windows-1252, the code page of every file the program reads and writes,
// and its conversion to UTF-8 for a console or a file that asks for it, and
// to UTF-16 for a Windows console.
#pragma once

#include <string>
#include <string_view>

namespace lorvi {

// The Unicode code point of a Windows-1252 byte; U+FFFD for the five bytes
// the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
unsigned windows1252CodePoint(unsigned char byte);

// `text` in UTF-8: every byte beyond ASCII is read as Windows-1252, except
// the sequences that already are well-formed UTF-8 (a file name typed in a
// UTF-8 terminal, inserted into a message), which are kept as they are.
std::string utf8FromWindows1252(std::string_view text);

// `text` in UTF-16, read as utf8FromWindows1252 reads it (the well-formed
// UTF-8 sequences standing for their own characters): what a Windows
// console is given, whatever its code page.
std::u16string utf16FromWindows1252(std::string_view text);

}  // namespace lorvi
