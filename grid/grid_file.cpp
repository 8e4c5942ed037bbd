#include "grid/grid_file.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include "text/mapped_files.h"

namespace lorvi::grid {

SharedFile openSharedFile(const std::string& path, const char* mode) {
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (file == nullptr) return nullptr;
  return SharedFile(file, [](std::FILE* open) { std::fclose(open); });
}

long long fileSize(std::FILE* file) {
  struct stat status;
  if (fstat(fileno(file), &status) != 0) return -1;
  return static_cast<long long>(status.st_size);
}

bool fileExists(const std::string& path) { return openSharedFile(path, "rb") != nullptr; }

std::shared_ptr<const FileBytes> FileBytes::of(std::FILE* file,
                                               const std::string& faultMessage) {
  long long size = fileSize(file);
  if (size <= 0) return nullptr;
  void* mapped = mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE, fileno(file), 0);
  if (mapped == MAP_FAILED) return nullptr;
  const int token = holdMappedFile(mapped, static_cast<size_t>(size), faultMessage);
  return std::shared_ptr<const FileBytes>(
      new FileBytes(static_cast<const unsigned char*>(mapped), size, token));
}

FileBytes::~FileBytes() {
  releaseMappedFile(faultToken_);
  munmap(const_cast<unsigned char*>(data_), static_cast<size_t>(size_));
}

}  // namespace lorvi::grid
