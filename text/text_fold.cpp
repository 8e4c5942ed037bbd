#include "text/text_fold.h"

namespace lorvi {

namespace {

// The plain letter of a Windows-1252 letter with a diacritic, either case
// (ligatures such as œ and æ are letters of their own and are kept); any
// other byte unchanged.
char plainLetter(char c) {
  switch (static_cast<unsigned char>(c)) {
    case 0x8A: return 'S';  // Š
    case 0x8E: return 'Z';  // Ž
    case 0x9A: return 's';  // š
    case 0x9E: return 'z';  // ž
    case 0x9F: case 0xDD: return 'Y';  // Ÿ Ý
    case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC4: case 0xC5: return 'A';
    case 0xC7: return 'C';
    case 0xC8: case 0xC9: case 0xCA: case 0xCB: return 'E';
    case 0xCC: case 0xCD: case 0xCE: case 0xCF: return 'I';
    case 0xD1: return 'N';
    case 0xD2: case 0xD3: case 0xD4: case 0xD5: case 0xD6: case 0xD8: return 'O';
    case 0xD9: case 0xDA: case 0xDB: case 0xDC: return 'U';
    case 0xE0: case 0xE1: case 0xE2: case 0xE3: case 0xE4: case 0xE5: return 'a';
    case 0xE7: return 'c';
    case 0xE8: case 0xE9: case 0xEA: case 0xEB: return 'e';
    case 0xEC: case 0xED: case 0xEE: case 0xEF: return 'i';
    case 0xF1: return 'n';
    case 0xF2: case 0xF3: case 0xF4: case 0xF5: case 0xF6: case 0xF8: return 'o';
    case 0xF9: case 0xFA: case 0xFB: case 0xFC: return 'u';
    case 0xFD: case 0xFF: return 'y';
    default: return c;
  }
}

// The letters folded in the documentation copy: é è ê, à, ï î.
bool foldedInDocumentation(char c) {
  switch (c) {
    case '\xE9': case '\xE8': case '\xEA': case '\xE0': case '\xEF': case '\xEE': return true;
    default: return false;
  }
}

}  // namespace

std::string foldAccents(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = plainLetter(c);
  return folded;
}

std::string foldDocumentationText(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    if (foldedInDocumentation(c)) c = plainLetter(c);  // ù û ç and capitals kept
  }
  return folded;
}

std::string foldFileName(std::string_view text) {
  std::string folded;
  for (char c : text) {
    if (c != ' ') folded += plainLetter(c);
  }
  return folded;
}

}  // namespace lorvi
