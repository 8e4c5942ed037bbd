// Where an output coordinate file is written. A regular file (new, or one
// that a run replaces) is written whole or not at all: under a temporary name
// (text/temporary_file.h) in the directory of its real target (through any
// symbolic links), then
// renamed over it once complete and on the disk, keeping the mode and owner
// of the file it replaces. Until then the user's previous file is untouched;
// a failure, or an ending signal, removes the temporary file. What is no
// regular file (a device such as /dev/full or /dev/null, a FIFO,
// /dev/stdout) cannot be replaced: it is written directly. An existing file
// that a shell redirection could not write (no write permission, or another
// user's file in a sticky directory) is not replaced either: the opening is
// refused with the reason.
#pragma once

#include <string>

namespace lorvi {

class OutputTarget {
 public:
  OutputTarget() = default;
  // Removes a temporary file that was neither committed nor abandoned.
  ~OutputTarget();
  OutputTarget(const OutputTarget&) = delete;
  OutputTarget& operator=(const OutputTarget&) = delete;

  // Opens a descriptor to write the file `path` through; -1 with errno set
  // when it cannot be.
  int open(const std::string& path);
  // The bytes written through the descriptor (already closed by the caller)
  // become the file: false with errno set when they cannot.
  bool commit();
  // The written bytes are not wanted: the temporary file goes, the target
  // stays as it was.
  void abandon();
  // True when the target is written directly (no temporary name).
  bool direct() const { return temporary_.empty(); }
  // True when the file replaced has other names (hard links): they keep
  // its previous bytes.
  bool replacesFileWithOtherNames() const { return otherNames_; }

 private:
  std::string target_;
  std::string temporary_;
  int pendingToken_ = -1;
  bool otherNames_ = false;
};

// The file that `path` designates once every symbolic link is followed (the
// path itself when it is none, or when the links do not end).
std::string realTarget(const std::string& path);

}  // namespace lorvi
