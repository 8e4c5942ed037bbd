#include "grid/part_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/pending_file.h"
#include "text/temporary_file.h"

namespace lorvi::grid {

PartFile::~PartFile() {
  if (file_ != nullptr) std::fclose(file_);
  if (!partName_.empty()) ::unlink(partName_.c_str());
  releasePendingFile(pendingToken_);
}

bool PartFile::open(const std::string& target) {
  target_ = target;
  // The name itself, never what a link there points to: a link planted at
  // the target's name is replaced, its target left alone.
  struct stat existing;
  const bool replaces = ::lstat(target_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  const int fd = createTemporaryBeside(target_, partName_, pendingToken_);
  if (fd < 0) {
    partName_.clear();
    return fail();
  }
  file_ = fdopen(fd, "w+b");
  if (file_ == nullptr) {
    ::close(fd);
    return fail();
  }
  const mode_t mode = replaces ? existing.st_mode & 07777 : newFileMode();
  if (fchmod(fd, mode) != 0) return fail();
  return true;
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
  releasePendingFile(pendingToken_);
  pendingToken_ = -1;
  return true;
}

bool PartFile::fail() {
  reason_ = std::strerror(errno);
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (!partName_.empty()) ::unlink(partName_.c_str());
  partName_.clear();
  releasePendingFile(pendingToken_);
  pendingToken_ = -1;
  return false;
}

}  // namespace lorvi::grid
