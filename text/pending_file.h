// The output file that the process is writing under a temporary name, beside
// the file it will replace. Until it is renamed into place it is the only
// trace of the run on disk: when the process ends early (an ending signal, or
// a failure that ends the process) it is removed, and the user's file is left
// as it was.
#pragma once

#include <string>

namespace lorvi {

// Records `path` as the file being written and makes the ending signals
// (TERM, INT, HUP, QUIT, PIPE) remove it before they end the process; a
// signal that the process was started with ignored stays ignored. False when
// the name is too long to be kept for a signal handler. One file at a time.
bool holdPendingFile(const std::string& path);

// The file was renamed into place or removed: the signals act as before.
void releasePendingFile();

// Removes the file being written, if any; safe inside a signal handler.
void removePendingFile();

}  // namespace lorvi
