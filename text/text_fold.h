// Accent folding for console output: the console is not assumed to show
// Windows-1252 accented letters, so they are replaced by plain ones.
#pragma once

#include <string>
#include <string_view>

namespace lorvi {

// Replaces é è ê by e, à by a, ù û by u, ï î by i and ç by c (lower case,
// Windows-1252 bytes); every other byte is kept. The whole text is folded.
std::string foldAccents(std::string_view text);

// foldAccents, with every space removed as well (documentation file names).
std::string foldFileName(std::string_view text);

// The folding of the documentation copy shown by the pager: é è ê, à, ï î
// only (ù, û and ç are kept).
std::string foldDocumentationText(std::string_view text);

}  // namespace lorvi
