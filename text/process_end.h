// Ending the process from a reader that meets an unrecoverable start-up
// problem: what was printed is flushed first.
#pragma once

namespace lorvi {

[[noreturn]] void endProcess(int status);

}  // namespace lorvi
