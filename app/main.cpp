// Entry of the Lorvi batch program.
#include "app/program_entry.h"

int main(int argc, char** argv) { return lorvi::runProgram(argc, argv); }
