#include "text/process_end.h"

#include <cstdio>
#include <cstdlib>

namespace lorvi {

void endProcess(int status) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(status);
}

}  // namespace lorvi
