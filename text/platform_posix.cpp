// The POSIX side of text/platform.h (Linux; the Windows side is
// text/platform_windows.cpp).
#include "text/platform.h"

#include "text/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <langinfo.h>
#include <limits.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <iterator>

namespace lorvi::platform {

namespace {

// Longest name that every file system of the system takes when it does not
// say its own.
constexpr long kUsualNameMax = 255;

// The signals whose default action ends the process and that a user, a
// limit (ulimit -f, -t) or a system sends: the run ends as they ask, without
// its temporary files. Faults (SEGV, BUS, FPE, ILL) are left to their
// default action: the process that meets them can no longer be trusted.
constexpr int kEndingSignals[] = {SIGTERM, SIGINT,  SIGHUP,    SIGQUIT, SIGPIPE,
                                  SIGXFSZ, SIGXCPU, SIGUSR1,   SIGUSR2, SIGALRM,
                                  SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGABRT};
struct sigaction previousEndingActions[std::size(kEndingSignals)];
bool endingTaken[std::size(kEndingSignals)];
void (*endingCleanup)() = nullptr;

void cleanUpAndEnd(int signal) {
  endingCleanup();
  // The default action then ends the process as the signal meant to, with
  // the status that tells the parent which signal it was.
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signal, &defaultAction, nullptr);
  raise(signal);
}

struct sigaction previousFaultAction;
bool faultTaken = false;
void (*faultCallback)(const void*) = nullptr;

void onReadFault(int signal, siginfo_t* info, void*) {
  faultCallback(info->si_addr);
  // A fault the callback did not end is no grid's: the default action ends
  // the process.
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signal, &defaultAction, nullptr);
}

// True when the action is the default one: an ignored signal (the process
// started under nohup, SIGPIPE ignored) stays ignored, and one with a
// handler of its own (a sanitizer's, a debugger's) keeps it.
bool isDefault(const struct sigaction& action) {
  return action.sa_handler == SIG_DFL && (action.sa_flags & SA_SIGINFO) == 0;
}

}  // namespace

const char* directorySeparators() { return "/"; }

const char* lineEnd() { return "\n"; }

std::filesystem::path systemPath(const std::string& name) { return std::filesystem::path(name); }

std::string programName(const std::filesystem::path& path) { return path.string(); }

bool isAbsolute(const std::string& name) { return !name.empty() && name[0] == '/'; }

std::vector<std::string> commandLine(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int k = 0; k < argc; ++k) arguments.emplace_back(argv[k] != nullptr ? argv[k] : "");
  return arguments;
}

std::string standardStreamName(int descriptor) {
  return "/proc/self/fd/" + std::to_string(descriptor);
}

int openForReading(const std::string& name) { return ::open(name.c_str(), O_RDONLY | O_CLOEXEC); }

int openForWriting(const std::string& name) {
  // Mode of a new file before the user's umask, as any program gives.
  constexpr mode_t kNewFileMode = 0666;
  return ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode);
}

long readBytes(int descriptor, void* into, size_t count) { return ::read(descriptor, into, count); }

long writeBytes(int descriptor, const void* from, size_t count) {
  return ::write(descriptor, from, count);
}

int closeDescriptor(int descriptor) { return ::close(descriptor); }

int duplicateDescriptor(int descriptor) { return ::dup(descriptor); }

int divertStandardOutput() {
  const int own = ::dup(STDOUT_FILENO);
  if (own >= 0) ::dup2(STDERR_FILENO, STDOUT_FILENO);
  return own;
}

int syncToDisk(int descriptor) { return ::fsync(descriptor); }

bool isTerminal(int descriptor) { return ::isatty(descriptor) != 0; }

bool isSystemConsole(std::FILE*) { return false; }

bool writeToConsole(std::FILE*, std::u16string_view) { return false; }

long long regularFileSize(int descriptor) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return static_cast<long long>(status.st_size);
}

long long modificationTime(int descriptor) {
  constexpr long long kNanosecondsPerSecond = 1000000000LL;
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) return -1;
  return static_cast<long long>(status.st_mtim.tv_sec) * kNanosecondsPerSecond +
         status.st_mtim.tv_nsec;
}

size_t readLinePiece(std::FILE* file, char* into, size_t limit) {
  size_t length = 0;
  flockfile(file);
  int c = 0;
  while (length < limit && (c = getc_unlocked(file)) != EOF) {
    into[length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  funlockfile(file);
  return length;
}

std::FILE* openStream(const std::string& name, const char* mode) {
  return std::fopen(name.c_str(), mode);
}

int regularFileMode(const std::string& name) {
  constexpr mode_t kPermissionBits = 07777;
  struct stat status {};
  if (::lstat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  return static_cast<int>(status.st_mode & kPermissionBits);
}

int setFileMode(int descriptor, int mode) { return ::fchmod(descriptor, static_cast<mode_t>(mode)); }

ExistingFile existingFile(const std::string& target) {
  ExistingFile facts;
  struct stat existing {};
  if (::stat(target.c_str(), &existing) != 0) return facts;
  facts.exists = true;
  facts.regular = S_ISREG(existing.st_mode);
  facts.otherNames = existing.st_nlink > 1;
  // A file the user may not write keeps its bytes, though its directory
  // would let a rename replace it; in a sticky directory only the owners of
  // the file or of the directory may replace it.
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    facts.refusal = errno;
    return facts;
  }
  const std::string directory = std::filesystem::path(target).parent_path().string();
  struct stat parent {};
  if (::stat(directory.empty() ? "." : directory.c_str(), &parent) != 0) {
    facts.refusal = errno;
    return facts;
  }
  const uid_t user = geteuid();
  const bool sticky = (parent.st_mode & S_ISVTX) != 0;
  if (sticky && user != 0 && existing.st_uid != user && parent.st_uid != user) facts.refusal = EPERM;
  return facts;
}

void copyAttributes(int descriptor, const std::string& target, bool exists) {
  constexpr mode_t kPermissionBits = 07777;
  struct stat replaced {};
  if (!exists || ::stat(target.c_str(), &replaced) != 0) {
    fchmod(descriptor, newFileMode());
    return;
  }
  // Only the owner's own program or the administrator may give the file
  // back its owner; anyone else makes it theirs, as a new file would be.
  if (fchown(descriptor, replaced.st_uid, replaced.st_gid) != 0) {
    static_cast<void>(fchown(descriptor, static_cast<uid_t>(-1), replaced.st_gid));
  }
  fchmod(descriptor, replaced.st_mode & kPermissionBits);
}

int replaceFile(const std::string& from, const std::string& target) {
  return std::rename(from.c_str(), target.c_str());
}

int removeFile(const std::string& name) { return ::unlink(name.c_str()); }

int removeFileNow(const char* name) { return ::unlink(name); }

int createUniqueFile(std::string& pattern) {
  // O_EXCL (always set by mkostemp) never follows a link planted there.
  const int descriptor = mkostemp(pattern.data(), O_CLOEXEC);
  return descriptor;
}

bool makeUniqueDirectory(std::string& pattern) { return mkdtemp(pattern.data()) != nullptr; }

long longestName(const std::string& directory) {
  errno = 0;
  const long most = pathconf(directory.c_str(), _PC_NAME_MAX);
  return most > 0 ? most : kUsualNameMax;
}

long processId() { return static_cast<long>(getpid()); }

bool processGone(long pid) { return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

bool ownRegularFile(const std::string& directory, const std::string& name) {
  struct stat status {};
  const std::string path = directory + "/" + name;
  // Never another user's, never what a link points to.
  return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         status.st_uid == geteuid();
}

int privateDirectoryState(const std::string& directory) {
  constexpr mode_t kWritableByOthers = S_IWGRP | S_IWOTH;
  struct stat status {};
  if (::lstat(directory.c_str(), &status) != 0) return -1;
  return S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
         (status.st_mode & kWritableByOthers) == 0;
}

int makePrivateDirectory(const std::string& directory) {
  constexpr mode_t kPrivateDirectory = 0700;
  return ::mkdir(directory.c_str(), kPrivateDirectory) != 0 && errno != EEXIST ? errno : 0;
}

std::string consoleCharacterSet() {
  std::string characterSet;
  if (std::setlocale(LC_CTYPE, "") != nullptr) characterSet = nl_langinfo(CODESET);
  // Classifying bytes (isspace, isalpha) stays that of the "C" locale.
  std::setlocale(LC_CTYPE, "C");
  return characterSet;
}

bool universalTime(std::time_t when, std::tm& into) { return gmtime_r(&when, &into) != nullptr; }

std::string executablePath() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string();
}

std::string resolvedPath(const std::string& name) {
  char buffer[PATH_MAX];
  return realpath(name.c_str(), buffer) != nullptr ? std::string(buffer) : std::string();
}

std::string currentDirectory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

std::string environmentValue(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr ? std::string(value) : std::string();
}

std::string userCacheBase() {
  // Only an absolute path: a relative one would follow the working directory.
  std::string base = environmentValue("XDG_CACHE_HOME");
  if (!isAbsolute(base)) {
    const std::string home = environmentValue("HOME");
    if (!isAbsolute(home)) return "";
    base = home + "/.cache";
  }
  return base + "/lorvi";
}

std::string temporaryDirectory() {
  const std::string directory = environmentValue("TMPDIR");
  return directory.empty() ? "/tmp" : directory;
}

const unsigned char* mapFile(std::FILE* file, size_t size) {
  void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fileno(file), 0);
  return mapped == MAP_FAILED ? nullptr : static_cast<const unsigned char*>(mapped);
}

void unmapFile(const unsigned char* data, size_t size) {
  munmap(const_cast<unsigned char*>(data), size);
}

void holdEndingHandlers(void (*cleanup)()) {
  endingCleanup = cleanup;
  struct sigaction action {};
  action.sa_handler = cleanUpAndEnd;
  sigemptyset(&action.sa_mask);
  for (int signal : kEndingSignals) sigaddset(&action.sa_mask, signal);
  for (size_t k = 0; k < std::size(kEndingSignals); ++k) {
    sigaction(kEndingSignals[k], nullptr, &previousEndingActions[k]);
    if (!isDefault(previousEndingActions[k])) continue;
    sigaction(kEndingSignals[k], &action, nullptr);
    endingTaken[k] = true;
  }
}

void releaseEndingHandlers() {
  for (size_t k = 0; k < std::size(kEndingSignals); ++k) {
    if (!endingTaken[k]) continue;
    sigaction(kEndingSignals[k], &previousEndingActions[k], nullptr);
    endingTaken[k] = false;
  }
}

bool holdReadFaultHandler(void (*onFault)(const void* address)) {
  faultCallback = onFault;
  sigaction(SIGBUS, nullptr, &previousFaultAction);
  if (!isDefault(previousFaultAction)) return true;
  struct sigaction action {};
  action.sa_sigaction = onReadFault;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGBUS, &action, nullptr);
  faultTaken = true;
  return true;
}

void releaseReadFaultHandler() {
  if (!faultTaken) return;
  sigaction(SIGBUS, &previousFaultAction, nullptr);
  faultTaken = false;
}

void writeErrorNow(const char* bytes, size_t count) {
  const ssize_t written = ::write(STDERR_FILENO, bytes, count);
  static_cast<void>(written);
}

void endNow(int status) { _exit(status); }

void waitForEnd() {
  for (;;) pause();
}

}  // namespace lorvi::platform
