#include "text/memory_need.h"

#include <atomic>
#include <cstdio>
#include <new>

#include "text/console_text.h"
#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/platform.h"
#include "text/process_end.h"

namespace lorvi {

namespace {

thread_local const std::string* currentNeed = nullptr;

// Kept aside from the start and given back when memory runs out, so that the
// message can still be made (its text, its conversion for the console).
constexpr size_t kReserveBytes = 4 << 20;
char* reserve = nullptr;
std::atomic_flag ending = ATOMIC_FLAG_INIT;
thread_local bool sayingHere = false;

// Said when even the message cannot be made.
constexpr char kBareMessage[] = "Memoire insuffisante !\n";

void endForLackOfMemory() {
  if (sayingHere) {
    // The message itself found no memory: the plain words, then the end.
    platform::writeErrorNow(kBareMessage, sizeof kBareMessage - 1);
    endProcessNow(exit_status::kInputOutput);
  }
  // Another thread says it and ends the process.
  if (ending.test_and_set()) {
    platform::waitForEnd();
  }
  sayingHere = true;
  delete[] reserve;
  reserve = nullptr;
  const std::string what =
      currentNeed != nullptr ? *currentNeed : messageText(msg::kOutOfMemoryForRun);
  const std::string text = messageText(msg::kOutOfMemory) + " " + what + " !\n";
  reportOnConsole(text);
  endProcessNow(exit_status::kInputOutput);
}

}  // namespace

void endRunWhenMemoryRunsOut() {
  // Without room even for the reserve the message may be the bare one.
  if (reserve == nullptr) reserve = new (std::nothrow) char[kReserveBytes];
  std::set_new_handler(endForLackOfMemory);
}

MemoryNeed::MemoryNeed(const std::string& what) : previous_(currentNeed) { currentNeed = &what; }

MemoryNeed::~MemoryNeed() { currentNeed = previous_; }

}  // namespace lorvi
