#include "engine/standard_streams.h"

#include <ext/stdio_filebuf.h>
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

void enlargeBuffer(std::filebuf& file, std::unique_ptr<char[]>& storage) {
  // An open file keeps the buffer it has: this is done before opening.
  storage = std::make_unique<char[]>(kCoordinateBufferBytes);
  file.pubsetbuf(storage.get(), static_cast<std::streamsize>(kCoordinateBufferBytes));
}

std::unique_ptr<std::streambuf> descriptorBuffer(int descriptor, std::ios::openmode mode) {
  const int copy = dup(descriptor);
  if (copy < 0) return nullptr;
  // The buffer closes its copy when it is destroyed.
  return std::make_unique<__gnu_cxx::stdio_filebuf<char>>(copy, mode,
                                                         kCoordinateBufferBytes);
}

}  // namespace lorvi
