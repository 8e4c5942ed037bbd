// A file of the program's own (a grid cache, a copy of a header) written
// whole or not at all: the bytes go to a temporary file of a unique name
// beside the target (text/temporary_file.h), which replaces the target by a
// rename only once every byte has been written, flushed and synced. A reader
// thus finds the old file or the new one, never a part; a run that fails or
// is stopped by a signal leaves the target as it was. A symbolic link at the
// target's name is never followed: the link itself is replaced, and the
// file it pointed to (maybe another user's) keeps its bytes. The new file
// keeps the mode of the regular file it replaces.
#pragma once

#include <cstdio>
#include <string>

namespace lorvi::grid {

class PartFile {
 public:
  PartFile() = default;
  ~PartFile();  // removes the temporary file unless committed
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  // Creates the temporary file for `target`, open for reading and writing;
  // false (with reason()) when it cannot be created.
  bool open(const std::string& target);
  std::FILE* file() const { return file_; }
  // Flushes, syncs and closes the file and renames it over the target;
  // false (with reason()) when any step fails, the target then untouched.
  bool commit();
  // The system's reason for the last failure.
  const std::string& reason() const { return reason_; }

 private:
  bool fail();  // records errno as the reason, removes the temporary file; false
  std::FILE* file_ = nullptr;
  std::string target_;
  std::string partName_;
  int pendingToken_ = -1;
  std::string reason_;
};

}  // namespace lorvi::grid
