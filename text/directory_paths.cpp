#include "text/directory_paths.h"

#include <filesystem>

#include "text/platform.h"

namespace lorvi {

std::string pathFrom(const std::string& directory, const std::string& name) {
  if (directory.empty() || name.empty() || platform::isAbsolute(name)) return name;
  // The path's operator/ puts one separator between them, and keeps a name
  // that begins at a root ("\grids" on the directory's drive) rooted there.
  return platform::programName(platform::systemPath(directory) / platform::systemPath(name));
}

}  // namespace lorvi
