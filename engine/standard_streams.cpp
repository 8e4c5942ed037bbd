#include "engine/standard_streams.h"

#include <unistd.h>

#include <cstdio>

namespace lorvi {

namespace {

int reservedOutput = -1;

}  // namespace

bool namesStandardStream(const std::string& fileName) { return fileName == kStandardStreamName; }

void reserveStandardOutputForData() {
  if (reservedOutput >= 0) return;
  std::fflush(stdout);
  reservedOutput = dup(STDOUT_FILENO);
  if (reservedOutput >= 0) dup2(STDERR_FILENO, STDOUT_FILENO);
}

int dataOutputDescriptor() { return reservedOutput >= 0 ? reservedOutput : STDOUT_FILENO; }

}  // namespace lorvi
