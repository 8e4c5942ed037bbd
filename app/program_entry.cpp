#include "app/program_entry.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/information_options.h"
#include "app/lorvi_app.h"
#include "grid/grid_messages.h"
#include "text/console_text.h"
#include "text/memory_need.h"
#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/platform.h"
#include "text/process_end.h"

namespace lorvi {

namespace {

// The results printed on standard output (a point, the usage text) are the
// run's output too: when they could not all be written the run failed, and
// says so, whatever it did before.
int withStandardOutputChecked(int status) {
  const bool flushed = std::fflush(stdout) == 0;
  const int reason = errno;
  if (flushed && !std::ferror(stdout)) return status;
  std::string text = consoleText(messageText(msg::kStandardOutputFailed));
  if (!flushed) text += std::string(" : ") + std::strerror(reason);
  printOnConsole(stderr, text + " !\n");
  // A failed write is the worse news: it wins over points left out.
  const bool milder = status == exit_status::kSuccess || status == exit_status::kIncomplete;
  return milder ? exit_status::kInputOutput : status;
}

// The end of a run that met an exception no part of it could answer (memory
// that runs out ends the run where it happens): the message says what
// happened, the temporary files go, and the status is that of a failed
// input or output (nothing was produced).
[[noreturn]] void endAfter(int textId, const char* detail) {
  const std::string text = messageText(textId) + " " + detail;
  reportOnConsole(text + " !\n");
  endProcess(exit_status::kInputOutput);
}

int runRequest(int argc, char** argv) {
  CLorviApp& app = theApp();
  app.start(argc, argv);
  // Every text is read before anything else is done: a run never stops
  // half-way for want of one.
  if (!installProgramMessages(app)) return exit_status::kStartFailure;
  // -h, --help and --version are answered alone.
  if (const std::optional<int> status = answerInformationRequest(app)) {
    return withStandardOutputChecked(*status);
  }
  // No log file is made: the program has nothing to log, and a user's own
  // "log.txt" in the working directory is left as it is.
  app.run();
  return withStandardOutputChecked(app.exitStatus);
}

}  // namespace

std::vector<int> requiredMessages() {
  std::vector<int> ids = msg::programMessages();
  const std::vector<int> gridIds = grid::gridMessages();
  ids.insert(ids.end(), gridIds.begin(), gridIds.end());
  return ids;
}

bool installProgramMessages(const CLorviApp& app) {
  MessageTable::Loaded messages = MessageTable::load(
      app.resourceHeaderPath, app.resourceScriptPath, requiredMessages());
  if (!messages.error.empty()) {
    reportOnConsole(messages.error);
    return false;
  }
  useMessages(std::move(messages.table));
  return true;
}

int runProgram(int argc, char** argv) {
  endRunWhenMemoryRunsOut();
  try {
    // The arguments as the system gives them whole (on Windows, file names
    // in any script rather than those of the ANSI code page alone).
    std::vector<std::string> line = platform::commandLine(argc, argv);
    std::vector<char*> arguments;
    for (std::string& argument : line) arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    return runRequest(static_cast<int>(line.size()), arguments.data());
  } catch (const std::exception& error) {
    endAfter(msg::kInternalError, error.what());
  }
}


}  // namespace lorvi
