// Entry of the Lorvi batch program.
#include <cstdio>

#include "app/information_options.h"
#include "app/lorvi_app.h"

int main(int argc, char** argv) {
  lorvi::CLorviApp& app = lorvi::theApp();
  app.start(argc, argv);
  // -h, --help and --version are answered alone, before "log.txt" exists.
  if (lorvi::answerInformationRequest(app)) return 0;
  // "log.txt" is created empty in the working directory and kept open for the
  // whole run; nothing is written to it.
  std::FILE* log = std::fopen("log.txt", "w");
  app.run();
  std::fflush(stdout);
  if (log != nullptr) std::fclose(log);
  return 0;
}
