// What differs between the systems Lorvi runs on: files by descriptor,
// whole-or-nothing replacement, names, the program's and the user's
// directories, the console, and the end of the process on a signal or a
// Ctrl-C. Each function has its POSIX side (text/platform_posix.cpp) and its
// Windows side (text/platform_windows.cpp); the build compiles the one of
// its system, and no other file of the program asks which system it runs on.
//
// Names: inside the program a file name is the bytes the user gave on
// POSIX, and UTF-8 on Windows (the command line is read in UTF-16 and
// converted); the Windows side hands UTF-16 to the system. Every file and
// standard stream is read and written as bytes.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lorvi::platform {

// The descriptors of the standard streams, the same on every system.
constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// The characters that end a directory in a name: "/" on POSIX, "/" and "\"
// on Windows.
const char* directorySeparators();

// The text that ends a line in every text the program writes: LF on POSIX,
// CR LF on Windows.
const char* lineEnd();

// The path of `name` for std::filesystem and the streams of the standard
// library.
std::filesystem::path systemPath(const std::string& name);

// The program's form of a path of std::filesystem (the inverse of systemPath).
std::string programName(const std::filesystem::path& path);

// True when `name` is absolute: "/..." on POSIX; a drive letter ("C:\...")
// or a network name ("\\server\share\...") on Windows.
bool isAbsolute(const std::string& name);

// The command line as the program reads it (on Windows the UTF-16 command
// line converted to UTF-8; `argv` as given elsewhere).
std::vector<std::string> commandLine(int argc, char** argv);

// The name through which the system reaches the standard stream
// `descriptor` (/proc/self/fd/N); empty when it has none.
std::string standardStreamName(int descriptor);

// Descriptors: opened as bytes, not inherited by child processes. -1 with
// errno set on failure.
int openForReading(const std::string& name);
int openForWriting(const std::string& name);  // created or emptied
long readBytes(int descriptor, void* into, size_t count);
long writeBytes(int descriptor, const void* from, size_t count);
int closeDescriptor(int descriptor);
int duplicateDescriptor(int descriptor);
// Standard output made the standard error's, the standard output's own
// descriptor returned (for the data of "-"), -1 when it cannot be.
int divertStandardOutput();
// The file's bytes on the disk (fsync, FlushFileBuffers): 0, or -1 with errno.
int syncToDisk(int descriptor);
bool isTerminal(int descriptor);
// True when `stream` is a console of the system's own, which takes its
// text in UTF-16 whatever its code page (a Windows console: GetConsoleMode
// succeeds); always false on POSIX, where a terminal takes bytes.
bool isSystemConsole(std::FILE* stream);
// When `stream` is such a console: writes what it holds first, then `text`
// through the console (WriteConsoleW), and returns true. False, nothing
// written, when it is none or the console took none of the text.
bool writeToConsole(std::FILE* stream, std::u16string_view text);
// The size of the regular file open on `descriptor`, or -1.
long long regularFileSize(int descriptor);
// The time of the last change of the file open on `descriptor`, in
// nanoseconds since 1970; -1 when unknown.
long long modificationTime(int descriptor);
// Reads from `file` into `into` up to `limit` bytes, to the first line
// feed included, under one lock of the stream: the count read.
size_t readLinePiece(std::FILE* file, char* into, size_t limit);
std::FILE* openStream(const std::string& name, const char* mode);

// The permission bits of the regular file `name` itself (no link followed);
// -1 when it is no regular file. Gives the file open on `descriptor` the
// permission bits `mode` (nothing to do on Windows).
int regularFileMode(const std::string& name);
int setFileMode(int descriptor, int mode);

// What a program that writes over `target` must know of it.
struct ExistingFile {
  bool exists = false;
  bool regular = false;
  bool otherNames = false;  // more hard links than this name
  // The reason a shell redirection would give for not writing over it, 0
  // when it may be replaced.
  int refusal = 0;
};
ExistingFile existingFile(const std::string& target);
// Gives the new file open on `descriptor` the permissions (and where allowed
// the owner) of the existing `target`, or those of a new file when `target`
// does not exist.
void copyAttributes(int descriptor, const std::string& target, bool exists);

// Replaces `target` with `from` in one step (rename; MoveFileExW with
// MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH): 0, or -1 with errno.
int replaceFile(const std::string& from, const std::string& target);
int removeFile(const std::string& name);
// The same from a signal handler (no allocation).
int removeFileNow(const char* name);

// A new file `pattern` with its trailing "XXXXXX" made unique, created
// exclusively (never through a link), private, and removable while open;
// `pattern` then holds its name. The descriptor, or -1 with errno set.
int createUniqueFile(std::string& pattern);
// A new private directory `pattern` with its trailing "XXXXXX" made
// unique; false when none could be made.
bool makeUniqueDirectory(std::string& pattern);
// The longest file name the file system of `directory` takes.
long longestName(const std::string& directory);
long processId();
// True when no process `pid` runs any more.
bool processGone(long pid);
// True when `name` in `directory` is a regular file of the user's own (no
// link), which the program may remove when it is an abandoned temporary.
bool ownRegularFile(const std::string& directory, const std::string& name);

// Whether `directory` may hold what only the user may write: 1 when it is
// a directory of the user's own that no one else may write into (a
// directory under the user's profile on Windows), 0 when not (a link,
// another user's), -1 when it does not exist.
int privateDirectoryState(const std::string& directory);
// Makes the directory `directory`, private to the user: 0, or errno (0 too
// when it exists).
int makePrivateDirectory(const std::string& directory);

// The character set of the console's text: that of the locale the
// environment selects (nl_langinfo after setlocale; the "C" locale's
// classification of bytes put back), or on Windows that of the console's
// output code page ("UTF-8" for 65001, "CP1252" for 1252). Empty when
// the locale cannot be set, or the code page is another one.
std::string consoleCharacterSet();

// `when` in universal time, thread-safe: false when it cannot be given.
bool universalTime(std::time_t when, std::tm& into);

// The executable's path as the system reports it; empty when it does not.
std::string executablePath();
// `name` with every link resolved, absolute; empty when it leads to no file.
std::string resolvedPath(const std::string& name);
std::string currentDirectory();
// A variable of the environment, empty when unset.
std::string environmentValue(const char* variable);
// The directory for the user's caches of grids: $XDG_CACHE_HOME/lorvi or
// ~/.cache/lorvi; %LOCALAPPDATA%\Lorvi. Empty when none is known.
std::string userCacheBase();
// The directory of temporary files ($TMPDIR or /tmp; GetTempPathW).
std::string temporaryDirectory();

// A mapping of the first `size` bytes of `file` for reading, nullptr when it
// cannot be made; unmapFile gives it back.
const unsigned char* mapFile(std::FILE* file, size_t size);
void unmapFile(const unsigned char* data, size_t size);

// Calls `cleanup` (which must be safe in a signal handler) when the process
// is ended from outside (an ending signal; Ctrl-C or a closed console), then
// lets it end as it was asked to. `releaseEndingHandlers` undoes it.
void holdEndingHandlers(void (*cleanup)());
void releaseEndingHandlers();

// Calls `onFault` with the address of a read fault in a mapped file (a file
// that shrank under its mapping); false when the system has no such fault
// to catch (a mapped file cannot shrink on Windows).
bool holdReadFaultHandler(void (*onFault)(const void* address));
void releaseReadFaultHandler();

// Writes to the standard error from a signal handler.
void writeErrorNow(const char* bytes, size_t count);
// Ends the process at once, no destructor, no exit handler.
[[noreturn]] void endNow(int status);
// Waits for the end of the process that another thread is ending.
[[noreturn]] void waitForEnd();

}  // namespace lorvi::platform
