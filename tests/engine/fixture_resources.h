// Engine tests read their message texts from small resource files of their
// own (tests/fixtures/engine/), so that exact bytes do not depend on the
// shipped texts.
#pragma once

#include <string>

#include "text/message_resources.h"

namespace lorvi::test {

inline void useEngineFixtureResources() {
  const std::string directory = std::string(LORVI_FIXTURE_DIR) + "/engine/";
  useMessageFiles(directory + "resource.h", directory + "Lorvi.rc");
}

}  // namespace lorvi::test
