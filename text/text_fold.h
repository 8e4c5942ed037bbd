// Accent folding: the plain letters of Windows-1252 accented letters, for a
// console that is not assumed to show them (text/console_text.h) and for
// the names of documentation files.
#pragma once

#include <string>
#include <string_view>

namespace lorvi {

// Replaces every Windows-1252 letter with a diacritic, lower or upper case
// (é è ê ë, à â, ù û ü, ï î, ç, ô, É, À ...), by its plain letter; every other
// byte is kept, one byte for one. The whole text is folded.
std::string foldAccents(std::string_view text);

// foldAccents, with every space removed as well (documentation file names).
std::string foldFileName(std::string_view text);

// The folding of the documentation copy shown by the pager: é è ê, à, ï î
// only (ù, û and ç are kept).
std::string foldDocumentationText(std::string_view text);

}  // namespace lorvi
