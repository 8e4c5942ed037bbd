// Names relative to a directory. The program never changes its current
// directory: its own files (the grids, their headers and caches) are named
// relative to the program directory, the user's relative to the working one,
// and each is opened at the path these give.
#pragma once

#include <string>

namespace lorvi {

// The path at which to open `name`: `name` itself when it is absolute (a
// drive or a server on Windows) or when `directory` is empty, otherwise
// `name` after `directory` and one separator (the system's own when
// `directory` does not end with one).
std::string pathFrom(const std::string& directory, const std::string& name);

}  // namespace lorvi
