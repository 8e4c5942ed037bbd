// Ending the process from a reader that meets an unrecoverable start-up
// problem: what was printed is flushed first.
#pragma once

namespace lorvi {

// The statuses the process ends with.
namespace exit_status {
constexpr int kSuccess = 0;
// The program could not start: message resources, initialisation file, data
// file, grids of the data file.
constexpr int kStartFailure = 1;
// The request was refused (command line, check against the catalog, files
// of file mode) or its point could not be converted.
constexpr int kRefused = 2;
// File mode: the output file is complete, but some of its points could not
// be converted (they have an error line instead of their values).
constexpr int kIncomplete = 3;
// A read or a write failed: the output was not produced (an output file
// is left as it was before the run).
// Memory that could not be had ends the run with this status too.
constexpr int kInputOutput = 4;
}  // namespace exit_status

// Ends the process with `status`; an output file still being written under
// its temporary name is removed first.
[[noreturn]] void endProcess(int status);

// The same from any thread, at once: the standard streams are flushed, but
// no destructor and no exit handler runs (other threads may still be using
// what they would destroy).
[[noreturn]] void endProcessNow(int status);

}  // namespace lorvi
