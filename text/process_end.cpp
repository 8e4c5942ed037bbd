#include "text/process_end.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "text/pending_file.h"

namespace lorvi {

void endProcess(int status) {
  removePendingFiles();
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(status);
}

void endProcessNow(int status) {
  removePendingFiles();
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(status);
}

}  // namespace lorvi
