#include "app/documentation.h"

#include <cstdio>
#include <fstream>

#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/text_fold.h"

namespace lorvi {

void reportFileNotOpened(const std::string& fileName) {
  std::fprintf(stderr, "%s %s\n\n", foldAccents(messageText(msg::kFileNotOpened)).c_str(),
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
  while (std::getline(in, line)) out << foldDocumentationText(line) << '\n';
}

}  // namespace lorvi
