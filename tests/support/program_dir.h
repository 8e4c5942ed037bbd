// Helpers for end-to-end tests: a private copy of the built program directory
// and a way to run the program in it as a user would, capturing its output.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lorvi::test {

// What a run of the program left behind.
struct RunResult {
  std::string out;   // standard output, byte for byte
  std::string err;   // standard error
  int status = -1;   // exit status, or -1 when the process did not exit normally
};

// Runs `executable` with `arguments` (argv[1]...) in `workingDirectory`.
// `argv0` replaces the first argument when not empty (to test how the program
// finds its directory). Standard input is empty. The locale variables
// (LC_ALL, LC_CTYPE, LANG) are removed from the environment, so that the
// console texts do not depend on the tester's locale; `environment` then
// adds "NAME=value" entries.
RunResult runProcess(const std::filesystem::path& executable,
                     const std::vector<std::string>& arguments,
                     const std::filesystem::path& workingDirectory,
                     const std::string& argv0 = "",
                     const std::vector<std::string>& environment = {});

// A temporary directory removed at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes `bytes` to `relative` (directories created as needed).
  void write(const std::string& relative, const std::string& bytes) const;
  std::string read(const std::string& relative) const;
  bool exists(const std::string& relative) const;

 private:
  std::filesystem::path path_;
};

// A copy of the built program directory (executable, resources, data, grids)
// in a temporary directory, plus a separate working directory.
class ProgramDir {
 public:
  // A program directory as shipped has no binary grid caches: its first run
  // prints their creation. Warm copies have run once already, so that a test
  // sees what every later run prints.
  enum class Caches { kWarm, kCold };
  explicit ProgramDir(Caches caches = Caches::kWarm);
  const std::filesystem::path& dir() const { return program_.path(); }
  const std::filesystem::path& work() const { return work_.path(); }
  std::filesystem::path executable() const { return dir() / "Lorvi"; }
  const TempDir& program() const { return program_; }
  const TempDir& working() const { return work_; }
  // Runs the program from the working directory with its full path as argv[0].
  RunResult run(const std::vector<std::string>& arguments) const;

 private:
  TempDir program_;
  TempDir work_;
};

// Reads a whole file as bytes; empty when it cannot be read.
// (Test sources are compiled to Windows-1252 like the program, so a literal
// such as "é" in a test is already the byte 0xE9.)
std::string readFile(const std::filesystem::path& path);

}  // namespace lorvi::test
