// Entry of the Lorvi batch program.
#include <cstdio>

#include "app/information_options.h"
#include "text/process_end.h"
#include "app/lorvi_app.h"

int main(int argc, char** argv) {
  lorvi::CLorviApp& app = lorvi::theApp();
  app.start(argc, argv);
  // -h, --help and --version are answered alone.
  if (lorvi::answerInformationRequest(app)) return lorvi::exit_status::kSuccess;
  // No log file is made: the program has nothing to log, and a user's own
  // "log.txt" in the working directory is left as it is.
  app.run();
  std::fflush(stdout);
  return app.exitStatus;
}
