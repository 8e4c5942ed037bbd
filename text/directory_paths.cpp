#include "text/directory_paths.h"

#include <cstring>
#include <filesystem>

#include "text/platform.h"

namespace lorvi {

std::string pathFrom(const std::string& directory, const std::string& name) {
  if (directory.empty() || name.empty() || platform::isAbsolute(name)) return name;
  // Plain joining: a grid's opening asks for several paths, and the
  // directories the program passes end with their separator already.
  if (std::strchr(platform::directorySeparators(), directory.back()) != nullptr) {
    return directory + name;
  }
  return directory + static_cast<char>(std::filesystem::path::preferred_separator) + name;
}

}  // namespace lorvi
