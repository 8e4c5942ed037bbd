#include "text/current_directory.h"

#include <unistd.h>

namespace lorvi {

void enterDirectory(const std::string& directory) {
  if (directory.empty()) return;
  int ignored = chdir(directory.c_str());
  static_cast<void>(ignored);
}

}  // namespace lorvi
