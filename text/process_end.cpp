#include "text/process_end.h"

#include <cstdio>
#include <cstdlib>

namespace lorvi {

void endProcess(int status) {
  std::fflush(stdout);
  std::exit(status);
}

}  // namespace lorvi
