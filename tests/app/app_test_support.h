// Helpers shared by the tests of the application shell.
#pragma once

#include <string>

#include "app/lorvi_app.h"
#include "text/message_resources.h"

namespace lorvi::test {

// Points the application's message resources at the shipped files of data/.
inline void useShippedResources() {
  useMessageFiles(LORVI_SOURCE_DIR "/data/resource.h", LORVI_SOURCE_DIR "/data/Lorvi.rc");
}

// A regular expression matching exactly `text` (for EXPECT_EXIT, whose
// output check is a regular expression).
inline std::string exactly(const std::string& text) {
  std::string pattern = "^";
  for (char c : text) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) pattern += '\\';
    pattern += c;
  }
  return pattern + "$";
}

}  // namespace lorvi::test
