// Ending the process, in the fuzz build: a reader that meets an unrecoverable
// start-up problem throws instead, so that one input does not end the run.
#include "text/process_end.h"

#include <cstdio>

#include "fuzz_support.h"

namespace lorvi {

void endProcess(int status) {
  std::fflush(stdout);
  throw fuzz::ProcessEnded{status};
}

void endProcessNow(int status) { endProcess(status); }

}  // namespace lorvi
