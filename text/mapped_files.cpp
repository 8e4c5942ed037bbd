#include "text/mapped_files.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "text/pending_file.h"
#include "text/process_end.h"

namespace lorvi {

namespace {

// The grids of a request and those of the start-up checks, with room to spare.
constexpr int kMostMappedFiles = 32;
constexpr size_t kMessageBytes = 1024;

// A signal handler may not allocate: the messages live in fixed arrays.
struct MappedSlot {
  std::uintptr_t begin;
  std::uintptr_t end;
  char message[kMessageBytes];
  size_t length;
  volatile std::sig_atomic_t used;
};
MappedSlot slots[kMostMappedFiles];
int heldCount = 0;  // under `holdMutex`
std::mutex holdMutex;
struct sigaction previousAction;
bool taken = false;

void endOnReadFault(int signal, siginfo_t* info, void*) {
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (const MappedSlot& slot : slots) {
    if (slot.used == 0 || address < slot.begin || address >= slot.end) continue;
    // write() and _exit() are safe here; the message was made beforehand.
    ssize_t written = write(STDERR_FILENO, slot.message, slot.length);
    (void)written;
    removePendingFiles();
    _exit(exit_status::kInputOutput);
  }
  // A fault elsewhere is no grid's: the default action ends the process.
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signal, &defaultAction, nullptr);
}

void installHandler() {
  sigaction(SIGBUS, nullptr, &previousAction);
  // A handler of the process's own (a sanitizer's, a debugger's) stays.
  if (previousAction.sa_handler != SIG_DFL || (previousAction.sa_flags & SA_SIGINFO) != 0) {
    return;
  }
  struct sigaction action {};
  action.sa_sigaction = endOnReadFault;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  sigaction(SIGBUS, &action, nullptr);
  taken = true;
}

void restoreHandler() {
  if (!taken) return;
  sigaction(SIGBUS, &previousAction, nullptr);
  taken = false;
}

}  // namespace

int holdMappedFile(const void* begin, size_t size, const std::string& message) {
  if (message.size() > kMessageBytes) return -1;
  std::lock_guard<std::mutex> lock(holdMutex);
  for (int token = 0; token < kMostMappedFiles; ++token) {
    MappedSlot& slot = slots[token];
    if (slot.used != 0) continue;
    slot.begin = reinterpret_cast<std::uintptr_t>(begin);
    slot.end = slot.begin + size;
    std::memcpy(slot.message, message.data(), message.size());
    slot.length = message.size();
    slot.used = 1;
    if (heldCount++ == 0) installHandler();
    return token;
  }
  return -1;
}

void releaseMappedFile(int token) {
  if (token < 0 || token >= kMostMappedFiles) return;
  std::lock_guard<std::mutex> lock(holdMutex);
  if (slots[token].used == 0) return;
  slots[token].used = 0;
  if (--heldCount == 0) restoreHandler();
}

}  // namespace lorvi
