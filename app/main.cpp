// Entry of the Lorvi batch program.
#include "app/lorvi_app.h"

int main(int argc, char** argv) {
  lorvi::CLorviApp& app = lorvi::theApp();
  app.start(argc, argv);
  app.run();
  return 0;
}
