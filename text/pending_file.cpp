#include "text/pending_file.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <iterator>
#include <mutex>

namespace lorvi {

namespace {

// The signals whose default action ends the process and that a user, a
// limit (ulimit -f, -t) or a system sends: the run ends as they ask, without
// its temporary files. Faults (SEGV, BUS, FPE, ILL) are left to their
// default action: the process that meets them can no longer be trusted.
constexpr int kEndingSignals[] = {SIGTERM, SIGINT,  SIGHUP,    SIGQUIT, SIGPIPE,
                                  SIGXFSZ, SIGXCPU, SIGUSR1,   SIGUSR2, SIGALRM,
                                  SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGABRT};

// The files written at once: the output file and the cache of the grid
// being opened, with room to spare.
constexpr int kMostPendingFiles = 8;

// A signal handler may not allocate: the names live in fixed arrays.
struct PendingSlot {
  char path[PATH_MAX + 1];
  volatile std::sig_atomic_t used;
};
PendingSlot slots[kMostPendingFiles];
int heldCount = 0;  // under `holdMutex`
std::mutex holdMutex;
struct sigaction previousActions[std::size(kEndingSignals)];
bool taken[std::size(kEndingSignals)];

void removeAndEnd(int signal) {
  removePendingFiles();
  // The default action then ends the process as the signal meant to, with
  // the status that tells the parent which signal it was.
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signal, &defaultAction, nullptr);
  raise(signal);
}

void installHandlers() {
  struct sigaction action {};
  action.sa_handler = removeAndEnd;
  sigemptyset(&action.sa_mask);
  for (int signal : kEndingSignals) sigaddset(&action.sa_mask, signal);
  for (size_t k = 0; k < std::size(kEndingSignals); ++k) {
    sigaction(kEndingSignals[k], nullptr, &previousActions[k]);
    // Only a signal left to its default action is taken: one ignored (the
    // process started under nohup, SIGPIPE ignored) stays ignored, and one
    // with a handler of its own keeps it.
    if (previousActions[k].sa_handler != SIG_DFL ||
        (previousActions[k].sa_flags & SA_SIGINFO) != 0) {
      continue;
    }
    sigaction(kEndingSignals[k], &action, nullptr);
    taken[k] = true;
  }
}

void restoreHandlers() {
  for (size_t k = 0; k < std::size(kEndingSignals); ++k) {
    if (!taken[k]) continue;
    sigaction(kEndingSignals[k], &previousActions[k], nullptr);
    taken[k] = false;
  }
}

}  // namespace

int holdPendingFile(const std::string& path) {
  if (path.size() >= sizeof slots[0].path) return -1;
  std::lock_guard<std::mutex> lock(holdMutex);
  for (int token = 0; token < kMostPendingFiles; ++token) {
    PendingSlot& slot = slots[token];
    if (slot.used != 0) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.used = 1;
    if (heldCount++ == 0) installHandlers();
    return token;
  }
  return -1;
}

void releasePendingFile(int token) {
  if (token < 0 || token >= kMostPendingFiles) return;
  std::lock_guard<std::mutex> lock(holdMutex);
  if (slots[token].used == 0) return;
  slots[token].used = 0;
  if (--heldCount == 0) restoreHandlers();
}

void removePendingFiles() {
  for (PendingSlot& slot : slots) {
    if (slot.used == 0) continue;
    slot.used = 0;
    unlink(slot.path);
  }
}

}  // namespace lorvi
