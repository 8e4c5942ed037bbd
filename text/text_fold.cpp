#include "text/text_fold.h"

namespace lorvi {

namespace {

char plainLetter(char c) {
  switch (c) {
    case '\xE9':  // é
    case '\xE8':  // è
    case '\xEA':  // ê
      return 'e';
    case '\xE0':  // à
      return 'a';
    case '\xF9':  // ù
    case '\xFB':  // û
      return 'u';
    case '\xEF':  // ï
    case '\xEE':  // î
      return 'i';
    case '\xE7':  // ç
      return 'c';
    default:
      return c;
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
    if (c != '\xF9' && c != '\xFB' && c != '\xE7') c = plainLetter(c);  // ù û ç kept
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
