// The files the process reads through a memory mapping (the grids of a
// request). A file that shrinks under the process (a grid rewritten in
// place during a run) takes pages away from its mapping, and the next read
// of one raises SIGBUS: the run then ends with status 4 and the message
// kept for that file, its temporary files removed, rather than dying
// without a word or reading values that are no longer there.
#pragma once

#include <cstddef>
#include <string>

namespace lorvi {

// Records the mapping [begin, begin + size) and the message that a read
// fault in it prints. The token to release it with, or -1 when the message
// is too long to be kept for a signal handler or too many files are mapped
// at once (a fault there then ends the process as it would have).
int holdMappedFile(const void* begin, size_t size, const std::string& message);

// The mapping of `token` is gone.
void releaseMappedFile(int token);

}  // namespace lorvi
