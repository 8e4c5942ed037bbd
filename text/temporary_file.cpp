#include "text/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

#include "text/pending_file.h"

namespace lorvi {

namespace {

constexpr const char* kMark = ".lorvi-";
constexpr const char* kUniquePart = "XXXXXX";
constexpr size_t kUniqueLength = 6;
// Longest name that every file system of the system takes when it does not
// say its own.
constexpr long kUsualNameMax = 255;

std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

long longestName(const std::string& directory) {
  errno = 0;
  const long most = pathconf(directory.c_str(), _PC_NAME_MAX);
  return most > 0 ? most : kUsualNameMax;
}

bool allDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// True when the process `pid` is gone: no process of that id exists.
bool processGone(long pid) { return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

mode_t newFileMode() {
  constexpr mode_t kReadWriteForAll = 0666;
  const mode_t mask = umask(0);
  umask(mask);
  return kReadWriteForAll & ~mask;
}

std::string temporaryPattern(const std::string& target, long pid) {
  const std::string directory = directoryOf(target);
  const std::string tail = std::string(kMark) + std::to_string(pid) + "-" + kUniquePart;
  std::string name = fileNameOf(target);
  // The name is shortened (never the part a later run recognises) to fit.
  const long room = longestName(directory) - 1 - static_cast<long>(tail.size());
  if (room >= 0 && static_cast<long>(name.size()) > room) name.resize(static_cast<size_t>(room));
  const std::string prefix = target.find('/') == std::string::npos ? "" : directory + "/";
  return prefix + "." + name + tail;
}

bool isTemporaryName(const std::string& fileName, long& pid) {
  const size_t mark = fileName.rfind(kMark);
  if (fileName.empty() || fileName[0] != '.' || mark == std::string::npos || mark == 0) {
    return false;
  }
  const size_t digits = mark + std::char_traits<char>::length(kMark);
  const size_t dash = fileName.find('-', digits);
  if (dash == std::string::npos || fileName.size() != dash + 1 + kUniqueLength) return false;
  const std::string id = fileName.substr(digits, dash - digits);
  if (!allDigits(id) || id.size() > 9) return false;
  pid = std::atol(id.c_str());
  return pid > 0;
}

void removeAbandonedTemporaries(const std::string& directory) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
  if (dir == nullptr) return;
  const int errorBefore = errno;
  const int descriptor = dirfd(dir.get());
  std::vector<std::string> abandoned;
  while (const dirent* entry = readdir(dir.get())) {
    long pid = 0;
    if (!isTemporaryName(entry->d_name, pid) || pid == getpid()) continue;
    struct stat status {};
    // Only the user's own regular files: never another user's, never what a
    // link points to.
    if (fstatat(descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode) || status.st_uid != geteuid() || !processGone(pid)) {
      continue;
    }
    abandoned.push_back(entry->d_name);
  }
  for (const std::string& name : abandoned) unlinkat(descriptor, name.c_str(), 0);
  errno = errorBefore;
}

int createTemporaryBeside(const std::string& target, std::string& name, int& token) {
  const std::string directory = directoryOf(target);
  // A name the file system cannot take is refused before anything is written.
  if (static_cast<long>(fileNameOf(target).size()) > longestName(directory)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  removeAbandonedTemporaries(directory);
  std::string pattern = temporaryPattern(target, static_cast<long>(getpid()));
  std::vector<char> bytes(pattern.begin(), pattern.end());
  bytes.push_back('\0');
  // O_EXCL (always set by mkostemp) never follows a link planted there.
  const int descriptor = mkostemp(bytes.data(), O_CLOEXEC);
  if (descriptor < 0) return -1;
  name = bytes.data();
  token = holdPendingFile(name);
  if (token < 0) {
    unlink(name.c_str());
    close(descriptor);
    errno = ENAMETOOLONG;
    return -1;
  }
  return descriptor;
}

}  // namespace lorvi
