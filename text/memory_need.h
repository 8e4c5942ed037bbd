// Memory that cannot be had ends the run at once, where the allocation
// failed, rather than as an exception that would unwind through the run: the
// message names what needed the memory (the grid being read, or the
// request), the temporary files go, and the status is that of a failed
// input or output.
#pragma once

#include <string>

namespace lorvi {

// Makes a failed allocation end the process as said above.
void endRunWhenMemoryRunsOut();

// While it lives, memory that runs out on this thread is said to be for
// `what` (a grid's file name).
class MemoryNeed {
 public:
  explicit MemoryNeed(const std::string& what);
  ~MemoryNeed();
  MemoryNeed(const MemoryNeed&) = delete;
  MemoryNeed& operator=(const MemoryNeed&) = delete;

 private:
  const std::string* previous_;
};

}  // namespace lorvi
