// Entry of the Lorvi batch program.
#include <cstdio>

#include "app/lorvi_app.h"

int main(int argc, char** argv) {
  // No log file is made: the program has nothing to log, and a user's own
  // "log.txt" in the working directory is left as it is.
  lorvi::CLorviApp& app = lorvi::theApp();
  app.start(argc, argv);
  app.run();
  std::fflush(stdout);
  return app.exitStatus;
}
