// The program's run from its command line to its exit status: the body of
// the native entry and of the WebAssembly one.
#pragma once

#include <vector>

namespace lorvi {

// Runs the program on `argv` (argv[0] locates the program directory) and
// returns the status it ends with; start-up failures still end the process
// from the reader that meets them.
int runProgram(int argc, char** argv);

// Every message identifier the program and its layers use: the program does
// not start without all of them.
std::vector<int> requiredMessages();

class CLorviApp;
// Reads every message text the program uses from the resource files that
// `app` (started) names, and installs them; false, the reason printed, when
// one cannot be had.
bool installProgramMessages(const CLorviApp& app);

}  // namespace lorvi
