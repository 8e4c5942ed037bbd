// The Windows side of text/platform.h (the POSIX side is
// text/platform_posix.cpp). Names are UTF-8 inside the program and UTF-16
// at the system; descriptors are those of the C runtime, always in binary
// mode, over handles of the system.
#include "text/platform.h"

#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <random>

namespace lorvi::platform {

namespace {

// The name length NTFS and FAT take.
constexpr long kLongestName = 255;
// The status of a process ended by Ctrl-C (STATUS_CONTROL_C_EXIT), as
// cmd.exe reports it for any console program.
constexpr UINT kControlCStatus = 0xC000013A;
constexpr int kUniqueAttempts = 100;

std::wstring wide(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                         nullptr, 0);
  std::wstring text(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
  return text;
}

std::string narrow(const std::wstring& utf16) {
  if (utf16.empty()) return std::string();
  const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), text.data(),
                      length, nullptr, nullptr);
  return text;
}

// errno for the system's last error.
int errnoOfLastError() {
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    default:
      return EIO;
  }
}

void (*endingCleanup)() = nullptr;
std::atomic<bool> endingHeld{false};

// Runs on a thread of its own when Ctrl-C, Ctrl-Break or the closing of the
// console ends the process: the files being written are removed (they were
// opened so that they can be removed while open) and the process ends with
// the status of an interrupted program.
BOOL WINAPI onConsoleEnd(DWORD) {
  if (!endingHeld.load()) return FALSE;
  endingCleanup();
  ExitProcess(kControlCStatus);
}

// Replaces the last six characters of `pattern` ("XXXXXX") with drawn ones.
void fillUnique(std::string& pattern) {
  constexpr size_t kUniqueLength = 6;
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static std::mutex drawing;
  static std::mt19937 draw{std::random_device{}()};
  std::uniform_int_distribution<size_t> letter(0, sizeof kLetters - 2);
  std::lock_guard<std::mutex> lock(drawing);
  for (size_t k = pattern.size() - kUniqueLength; k < pattern.size(); ++k) {
    pattern[k] = kLetters[letter(draw)];
  }
}

int descriptorOfHandle(HANDLE handle, int flags) {
  if (handle == INVALID_HANDLE_VALUE) {
    errno = errnoOfLastError();
    return -1;
  }
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
  if (descriptor < 0) CloseHandle(handle);
  return descriptor;
}

// A file opened through the system so that others may read it, and the
// program remove or replace it while it is open.
constexpr DWORD kSharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

const char* directorySeparators() { return "/\\"; }

const char* lineEnd() { return "\r\n"; }

std::filesystem::path systemPath(const std::string& name) { return std::filesystem::path(wide(name)); }

std::string programName(const std::filesystem::path& path) { return narrow(path.wstring()); }

bool isAbsolute(const std::string& name) {
  const auto separator = [](char c) { return c == '\\' || c == '/'; };
  // A network name: \\server\share\... (libstdc++ reads no root name in it).
  if (name.size() >= 2 && separator(name[0]) && separator(name[1])) return true;
  // A drive letter and the root of its drive: C:\...
  const bool letter = name.size() >= 3 && std::isalpha(static_cast<unsigned char>(name[0])) != 0;
  return letter && name[1] == ':' && separator(name[2]);
}

std::vector<std::string> commandLine(int argc, char** argv) {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> line;
  if (arguments == nullptr) {
    for (int k = 0; k < argc; ++k) line.emplace_back(argv[k] != nullptr ? argv[k] : "");
    return line;
  }
  for (int k = 0; k < count; ++k) line.push_back(narrow(arguments[k]));
  LocalFree(arguments);
  return line;
}

std::string standardStreamName(int) { return ""; }

int openForReading(const std::string& name) {
  const HANDLE handle = CreateFileW(wide(name).c_str(), GENERIC_READ, kSharing, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  return descriptorOfHandle(handle, _O_RDONLY);
}

int openForWriting(const std::string& name) {
  const HANDLE handle = CreateFileW(wide(name).c_str(), GENERIC_WRITE, kSharing, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return descriptorOfHandle(handle, _O_WRONLY);
}

long readBytes(int descriptor, void* into, size_t count) {
  return _read(descriptor, into, static_cast<unsigned>(count));
}

long writeBytes(int descriptor, const void* from, size_t count) {
  return _write(descriptor, from, static_cast<unsigned>(count));
}

int closeDescriptor(int descriptor) { return _close(descriptor); }

int duplicateDescriptor(int descriptor) {
  const int copy = _dup(descriptor);
  if (copy >= 0) _setmode(copy, _O_BINARY);
  return copy;
}

int divertStandardOutput() {
  const int own = _dup(1);
  if (own >= 0) {
    _setmode(own, _O_BINARY);
    _dup2(2, 1);
  }
  return own;
}

int syncToDisk(int descriptor) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  // A pipe or a console has nothing to flush to a disk.
  if (GetFileType(handle) != FILE_TYPE_DISK) return 0;
  if (FlushFileBuffers(handle)) return 0;
  errno = errnoOfLastError();
  return -1;
}

bool isTerminal(int descriptor) { return _isatty(descriptor) != 0; }

bool isSystemConsole(std::FILE* stream) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

bool writeToConsole(std::FILE* stream, std::u16string_view text) {
  // A console takes a limited count of characters at a time.
  constexpr size_t kConsolePiece = 8192;
  if (!isSystemConsole(stream)) return false;
  std::fflush(stream);
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 is the console's wchar_t");
  const auto* at = reinterpret_cast<const wchar_t*>(text.data());
  size_t left = text.size();
  // Only a console that takes nothing at all is a refusal: the caller then
  // writes the bytes, whose failure the stream records.
  bool started = false;
  while (left > 0) {
    DWORD written = 0;
    const auto piece = static_cast<DWORD>(std::min(left, kConsolePiece));
    if (!WriteConsoleW(handle, at, piece, &written, nullptr) || written == 0) return started;
    started = true;
    at += written;
    left -= written;
  }
  return true;
}

long long regularFileSize(int descriptor) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
  LARGE_INTEGER size;
  if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK ||
      !GetFileSizeEx(handle, &size)) {
    return -1;
  }
  return static_cast<long long>(size.QuadPart);
}

long long modificationTime(int descriptor) {
  // FILETIME counts 100 ns steps from 1601.
  constexpr long long kStepsFrom1601To1970 = 116444736000000000LL;
  constexpr long long kNanosecondsPerStep = 100;
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
  FILETIME written;
  if (handle == INVALID_HANDLE_VALUE || !GetFileTime(handle, nullptr, nullptr, &written)) return -1;
  const long long steps =
      (static_cast<long long>(written.dwHighDateTime) << 32) | written.dwLowDateTime;
  return (steps - kStepsFrom1601To1970) * kNanosecondsPerStep;
}

size_t readLinePiece(std::FILE* file, char* into, size_t limit) {
  size_t length = 0;
  _lock_file(file);
  int c = 0;
  while (length < limit && (c = _getc_nolock(file)) != EOF) {
    into[length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  _unlock_file(file);
  return length;
}

std::FILE* openStream(const std::string& name, const char* mode) {
  // Always bytes: a text-mode stream would turn 0x0A into CR LF and stop
  // at 0x1A.
  std::string binary(mode);
  if (binary.find('b') == std::string::npos) binary += 'b';
  return _wfopen(wide(name).c_str(), wide(binary).c_str());
}

int regularFileMode(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(systemPath(name), error))
             ? 0666
             : -1;
}

int setFileMode(int, int) { return 0; }

ExistingFile existingFile(const std::string& target) {
  ExistingFile facts;
  const DWORD attributes = GetFileAttributesW(wide(target).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return facts;
  facts.exists = true;
  facts.regular = (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
  // A read-only file keeps its bytes, as cmd's redirection would.
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) facts.refusal = EACCES;
  const int descriptor = openForReading(target);
  if (descriptor >= 0) {
    BY_HANDLE_FILE_INFORMATION information;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    facts.otherNames = GetFileInformationByHandle(handle, &information) &&
                       information.nNumberOfLinks > 1;
    _close(descriptor);
  }
  return facts;
}

// The new file takes the permissions its folder gives.
void copyAttributes(int, const std::string&, bool) {}

int replaceFile(const std::string& from, const std::string& target) {
  if (MoveFileExW(wide(from).c_str(), wide(target).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return 0;
  }
  errno = errnoOfLastError();
  return -1;
}

int removeFile(const std::string& name) {
  if (DeleteFileW(wide(name).c_str())) return 0;
  errno = errnoOfLastError();
  return -1;
}

int removeFileNow(const char* name) {
  // Called on the thread of a console event, not in a signal handler: the
  // conversion may use the stack.
  wchar_t wideName[MAX_PATH * 4];
  const int length = MultiByteToWideChar(CP_UTF8, 0, name, -1, wideName, MAX_PATH * 4);
  return length > 0 && DeleteFileW(wideName) ? 0 : -1;
}

int createUniqueFile(std::string& pattern) {
  for (int attempt = 0; attempt < kUniqueAttempts; ++attempt) {
    fillUnique(pattern);
    // CREATE_NEW: never an existing file, never through a link.
    const HANDLE handle = CreateFileW(wide(pattern).c_str(), GENERIC_READ | GENERIC_WRITE, kSharing,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) continue;
    return descriptorOfHandle(handle, _O_RDWR);
  }
  errno = EEXIST;
  return -1;
}

bool makeUniqueDirectory(std::string& pattern) {
  for (int attempt = 0; attempt < kUniqueAttempts; ++attempt) {
    fillUnique(pattern);
    if (CreateDirectoryW(wide(pattern).c_str(), nullptr)) return true;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
  }
  return false;
}

long longestName(const std::string&) { return kLongestName; }

long processId() { return static_cast<long>(GetCurrentProcessId()); }

bool processGone(long pid) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

bool ownRegularFile(const std::string& directory, const std::string& name) {
  std::error_code error;
  const std::filesystem::file_status status =
      std::filesystem::symlink_status(systemPath(directory) / systemPath(name), error);
  return !error && std::filesystem::is_regular_file(status);
}

int privateDirectoryState(const std::string& directory) {
  std::error_code error;
  const std::filesystem::file_status status =
      std::filesystem::symlink_status(systemPath(directory), error);
  if (!std::filesystem::exists(status)) return -1;
  return std::filesystem::is_directory(status);
}

int makePrivateDirectory(const std::string& directory) {
  if (CreateDirectoryW(wide(directory).c_str(), nullptr) ||
      GetLastError() == ERROR_ALREADY_EXISTS) {
    return 0;
  }
  return errnoOfLastError();
}

std::string consoleCharacterSet() {
  constexpr UINT kUtf8Page = 65001;
  constexpr UINT kWindows1252Page = 1252;
  const UINT page = GetConsoleOutputCP();
  if (page == kUtf8Page) return "UTF-8";
  return page == kWindows1252Page ? "CP1252" : "";
}

bool universalTime(std::time_t when, std::tm& into) { return gmtime_s(&into, &when) == 0; }

std::string executablePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return "";
    if (length < buffer.size()) return narrow(buffer.substr(0, length));
    buffer.resize(buffer.size() * 2);
  }
}

std::string resolvedPath(const std::string& name) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::canonical(systemPath(name), error);
  return error ? std::string() : programName(path);
}

std::string currentDirectory() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::current_path(error);
  return error ? std::string() : programName(path);
}

std::string environmentValue(const char* variable) {
  const wchar_t* value = _wgetenv(wide(variable).c_str());
  return value != nullptr ? narrow(value) : std::string();
}

std::string userCacheBase() {
  const std::string base = environmentValue("LOCALAPPDATA");
  return isAbsolute(base) ? base + "\\Lorvi" : std::string();
}

std::string temporaryDirectory() {
  wchar_t buffer[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  if (length == 0 || length > MAX_PATH) return ".";
  std::wstring directory(buffer, length);
  // Without its trailing separator, as $TMPDIR is usually given.
  if (directory.size() > 3 && directory.back() == L'\\') directory.pop_back();
  return narrow(directory);
}

const unsigned char* mapFile(std::FILE* file, size_t size) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  const HANDLE mapping = CreateFileMappingW(handle, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping == nullptr) return nullptr;
  void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, size);
  // The view keeps the mapping alive.
  CloseHandle(mapping);
  return static_cast<const unsigned char*>(view);
}

void unmapFile(const unsigned char* data, size_t) { UnmapViewOfFile(data); }

void holdEndingHandlers(void (*cleanup)()) {
  endingCleanup = cleanup;
  endingHeld.store(true);
  SetConsoleCtrlHandler(onConsoleEnd, TRUE);
}

void releaseEndingHandlers() {
  endingHeld.store(false);
  SetConsoleCtrlHandler(onConsoleEnd, FALSE);
}

// Windows refuses to shorten a file while a view of it is mapped: there is
// no fault to catch.
bool holdReadFaultHandler(void (*)(const void*)) { return false; }

void releaseReadFaultHandler() {}

void writeErrorNow(const char* bytes, size_t count) {
  static_cast<void>(_write(2, bytes, static_cast<unsigned>(count)));
}

void endNow(int status) { _exit(status); }

void waitForEnd() {
  for (;;) Sleep(INFINITE);
}

}  // namespace lorvi::platform
