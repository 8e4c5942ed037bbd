#include "app/documentation.h"

#include <cstdio>
#include <fstream>

#include "app/message_ids.h"
#include "app/message_resources.h"
#include "app/text_fold.h"

namespace lorvi {

namespace {

// The documentation copy folds only these accented letters (ù, û and ç are kept).
char plainDocumentationLetter(char c) {
  switch (c) {
    case '\xE9':  // é
    case '\xE8':  // è
    case '\xEA':  // ê
      return 'e';
    case '\xE0':  // à
      return 'a';
    case '\xEF':  // ï
    case '\xEE':  // î
      return 'i';
    default:
      return c;
  }
}

}  // namespace

void reportFileNotOpened(const std::string& fileName) {
  std::printf("%s %s\n\n", foldAccents(messageText(msg::kFileNotOpened)).c_str(),
              fileName.c_str());
}

void copyFolded(const std::string& source, const std::string& destination) {
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    reportFileNotOpened(source);
    return;
  }
  std::ofstream out(destination, std::ios::binary | std::ios::trunc);
  if (!out) {
    reportFileNotOpened(destination);
    return;
  }
  std::string line;
  while (std::getline(in, line)) {
    for (char& c : line) c = plainDocumentationLetter(c);
    out << line << '\n';
  }
}

}  // namespace lorvi
