#include "text/memory_need.h"

#include <unistd.h>

#include <cstdio>
#include <new>

#include "text/console_text.h"
#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/process_end.h"

namespace lorvi {

namespace {

thread_local const std::string* currentNeed = nullptr;

// Said when even the message cannot be made.
constexpr char kBareMessage[] = "Memoire insuffisante !\n";

void endForLackOfMemory() {
  static thread_local bool ending = false;
  if (ending) {
    // The message itself found no memory: the plain words, then the end.
    static_cast<void>(write(STDERR_FILENO, kBareMessage, sizeof kBareMessage - 1));
    endProcessNow(exit_status::kInputOutput);
  }
  ending = true;
  const std::string what =
      currentNeed != nullptr ? *currentNeed : messageText(msg::kOutOfMemoryForRun);
  const std::string text = messageText(msg::kOutOfMemory) + " " + what + " !\n";
  std::fputs(consoleText(text).c_str(), stderr);
  endProcessNow(exit_status::kInputOutput);
}

}  // namespace

void endRunWhenMemoryRunsOut() { std::set_new_handler(endForLackOfMemory); }

MemoryNeed::MemoryNeed(const std::string& what) : previous_(currentNeed) { currentNeed = &what; }

MemoryNeed::~MemoryNeed() { currentNeed = previous_; }

}  // namespace lorvi
