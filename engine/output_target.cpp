#include "engine/output_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include "text/pending_file.h"
#include "text/temporary_file.h"

namespace lorvi {

namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMostLinks = 40;
// Mode of a new output file before the user's umask, as any program gives.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 07777;

// Names under these directories reach the process's own descriptors or
// devices (/dev/stdout may lead to the very file the shell opened): they are
// written as they stand, never replaced.
bool namesSystemFile(const std::string& path) {
  return path.rfind("/dev/", 0) == 0 || path.rfind("/proc/", 0) == 0;
}

// Gives the temporary file the permissions (and, when allowed, the owner)
// of the file it replaces, or those of a new file.
void copyAttributes(int descriptor, const struct stat* replaced) {
  if (replaced == nullptr) {
    fchmod(descriptor, newFileMode());
    return;
  }
  // Only the owner's own program or the administrator may give the file
  // back its owner; anyone else makes it theirs, as a new file would be.
  if (fchown(descriptor, replaced->st_uid, replaced->st_gid) != 0) {
    static_cast<void>(fchown(descriptor, static_cast<uid_t>(-1), replaced->st_gid));
  }
  fchmod(descriptor, replaced->st_mode & kPermissionBits);
}

// The reason a shell redirection would give for not writing over the
// existing file `existing` at `target`, or 0 when it may be replaced. A file
// the user may not write keeps its bytes, though its directory would let a
// rename replace it; in a sticky directory only the owners of the file or
// of the directory may replace it.
int refusalToReplace(const std::string& target, const struct stat& existing) {
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  const std::string directory = std::filesystem::path(target).parent_path().string();
  struct stat parent {};
  if (::stat(directory.empty() ? "." : directory.c_str(), &parent) != 0) return errno;
  const uid_t user = geteuid();
  const bool sticky = (parent.st_mode & S_ISVTX) != 0;
  if (sticky && user != 0 && existing.st_uid != user && parent.st_uid != user) return EPERM;
  return 0;
}

int openDirect(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode);
}

}  // namespace

std::string realTarget(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path current(path);
  for (int links = 0; links < kMostLinks; ++links) {
    std::error_code error;
    if (!fs::is_symlink(current, error)) return current.string();
    const fs::path link = fs::read_symlink(current, error);
    if (error) return current.string();
    current = link.is_absolute() ? link : current.parent_path() / link;
  }
  return path;
}

OutputTarget::~OutputTarget() { abandon(); }

int OutputTarget::open(const std::string& path) {
  abandon();
  otherNames_ = false;
  target_ = realTarget(path);
  struct stat existing {};
  const bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (namesSystemFile(path) || namesSystemFile(target_) || (exists && !S_ISREG(existing.st_mode))) {
    return openDirect(path);
  }
  if (exists) {
    const int refusal = refusalToReplace(target_, existing);
    if (refusal != 0) {
      errno = refusal;
      return -1;
    }
  }
  otherNames_ = exists && existing.st_nlink > 1;
  const int descriptor = createTemporaryBeside(target_, temporary_, pendingToken_);
  if (descriptor < 0) {
    temporary_.clear();
    return -1;
  }
  copyAttributes(descriptor, exists ? &existing : nullptr);
  return descriptor;
}

bool OutputTarget::commit() {
  if (direct()) return true;
  const int renamed = std::rename(temporary_.c_str(), target_.c_str());
  const int reason = errno;
  if (renamed != 0) {
    abandon();
    errno = reason;
    return false;
  }
  temporary_.clear();
  releasePendingFile(pendingToken_);
  return true;
}

void OutputTarget::abandon() {
  if (direct()) return;
  const int reason = errno;
  ::unlink(temporary_.c_str());
  temporary_.clear();
  releasePendingFile(pendingToken_);
  errno = reason;
}

}  // namespace lorvi
