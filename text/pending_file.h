// The files that the process is writing under a temporary name, beside the
// files they will replace (an output file, a grid cache). Until renamed into
// place they are the only trace of the run on disk: when the process ends
// early (an ending signal, or a failure that ends the process) they are
// removed, and the user's files are left as they were.
#pragma once

#include <string>

namespace lorvi {

// Records `path` as a file being written and makes every signal whose
// default action ends the process (TERM, INT, HUP, QUIT, PIPE, XFSZ, XCPU,
// USR1, USR2, ALRM, VTALRM, PROF, POLL, PWR, ABRT) remove it before it ends
// the process; a signal that is ignored (the process was started so), or
// that has a handler of its own, keeps it. The token to release it with, or -1 when the name is too long to
// be kept for a signal handler or too many files are being written at once.
int holdPendingFile(const std::string& path);

// The file of `token` was renamed into place or removed; once no file is
// held the signals act as before.
void releasePendingFile(int token);

// Removes every file being written; safe inside a signal handler.
void removePendingFiles();

}  // namespace lorvi
