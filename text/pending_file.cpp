#include "text/pending_file.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <iterator>

namespace lorvi {

namespace {

// The signals that end a process by default and that a user or a system
// sends to stop a run: the run ends as they ask, without the temporary file.
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE};

// A signal handler may not allocate: the name lives in a fixed array.
char pendingPath[PATH_MAX + 1];
volatile std::sig_atomic_t pending = 0;
struct sigaction previousActions[std::size(kEndingSignals)];

void removeAndEnd(int signal) {
  removePendingFile();
  // The default action then ends the process as the signal meant to, with
  // the status that tells the parent which signal it was.
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signal, &defaultAction, nullptr);
  raise(signal);
}

}  // namespace

bool holdPendingFile(const std::string& path) {
  if (path.size() >= sizeof pendingPath) return false;
  std::memcpy(pendingPath, path.c_str(), path.size() + 1);
  pending = 1;
  struct sigaction action {};
  action.sa_handler = removeAndEnd;
  sigemptyset(&action.sa_mask);
  for (int signal : kEndingSignals) sigaddset(&action.sa_mask, signal);
  for (size_t k = 0; k < std::size(kEndingSignals); ++k) {
    sigaction(kEndingSignals[k], nullptr, &previousActions[k]);
    // Started under nohup or with SIGPIPE ignored: the user chose so.
    if (previousActions[k].sa_handler == SIG_IGN) continue;
    sigaction(kEndingSignals[k], &action, nullptr);
  }
  return true;
}

void releasePendingFile() {
  if (pending == 0) return;
  pending = 0;
  for (size_t k = 0; k < std::size(kEndingSignals); ++k) {
    if (previousActions[k].sa_handler == SIG_IGN) continue;
    sigaction(kEndingSignals[k], &previousActions[k], nullptr);
  }
}

void removePendingFile() {
  if (pending == 0) return;
  pending = 0;
  unlink(pendingPath);
}

}  // namespace lorvi
