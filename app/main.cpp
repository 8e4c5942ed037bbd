// Entry of the Lorvi batch program.
#include <cstdio>

#include "app/lorvi_app.h"

int main(int argc, char** argv) {
  // "log.txt" is created empty in the working directory and kept open for the
  // whole run; nothing is written to it.
  std::FILE* log = std::fopen("log.txt", "w");
  lorvi::CLorviApp& app = lorvi::theApp();
  app.start(argc, argv);
  app.run();
  std::fflush(stdout);
  if (log != nullptr) std::fclose(log);
  return 0;
}
