#include "text/process_end.h"

#include <cstdio>
#include <cstdlib>

#include "text/pending_file.h"

namespace lorvi {

void endProcess(int status) {
  removePendingFile();
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(status);
}

}  // namespace lorvi
