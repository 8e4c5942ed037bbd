#include "grid/part_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace lorvi::grid {

namespace {

namespace fs = std::filesystem;

constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask

// Distinguishes the temporary files of the threads of one process.
std::atomic<unsigned> partCounter{0};

// The file that a rename must replace: the real file behind a symbolic
// link, so that the link stays a link.
std::string realTarget(const std::string& target) {
  std::error_code error;
  if (!fs::is_symlink(target, error)) return target;
  const fs::path real = fs::weakly_canonical(target, error);
  return error ? target : real.string();
}

}  // namespace

PartFile::~PartFile() {
  if (file_ != nullptr) std::fclose(file_);
  if (!partName_.empty()) ::unlink(partName_.c_str());
}

bool PartFile::open(const std::string& target) {
  target_ = realTarget(target);
  struct stat existing;
  const bool replaces = ::stat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  for (;;) {
    const std::string name = target_ + "." + std::to_string(getpid()) + "." +
                             std::to_string(partCounter++) + ".tmp";
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd < 0 && errno == EEXIST) continue;  // left by a killed run of the same id
    if (fd < 0) return fail();
    partName_ = name;
    file_ = fdopen(fd, "w+b");
    if (file_ == nullptr) {
      ::close(fd);
      return fail();
    }
    if (replaces && fchmod(fd, existing.st_mode & 07777) != 0) return fail();
    return true;
  }
}

bool PartFile::commit() {
  if (file_ == nullptr) return false;
  const bool flushed =
      std::fflush(file_) == 0 && !std::ferror(file_) && ::fsync(fileno(file_)) == 0;
  const int flushError = errno;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!flushed) errno = flushError;
  if (!flushed || !closed || std::rename(partName_.c_str(), target_.c_str()) != 0) return fail();
  partName_.clear();
  return true;
}

bool PartFile::fail() {
  reason_ = std::strerror(errno);
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (!partName_.empty()) ::unlink(partName_.c_str());
  partName_.clear();
  return false;
}

}  // namespace lorvi::grid
