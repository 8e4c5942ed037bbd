// The current directory of the process, which the program changes to reach
// its own files (the program directory) and the user's (the working one).
#pragma once

#include <string>

namespace lorvi {

// Makes `directory` the current one. The program works on: a directory that
// cannot be entered (or an empty name) leaves relative names to the current one.
void enterDirectory(const std::string& directory);

}  // namespace lorvi
