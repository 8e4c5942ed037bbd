// Coordinate files named "-": the input read from standard input, the output
// written to standard output, so that the program works inside a pipe. While
// standard output carries the output file, everything else that the program
// prints (reports, summaries, grid cache creation) goes to standard error.
#pragma once

#include <ios>
#include <memory>
#include <streambuf>
#include <string>

namespace lorvi {

// The file name that stands for standard input (-f1) or standard output (-f2).
constexpr const char* kStandardStreamName = "-";

bool namesStandardStream(const std::string& fileName);

// Keeps the descriptor of standard output for the output file and sends
// the console text of the rest of the run to standard error. Done once,
// before anything is printed; later calls change nothing.
void reserveStandardOutputForData();

// The descriptor that the output file "-" writes to: standard output as it
// was before reserveStandardOutputForData.
int dataOutputDescriptor();

// A stream buffer over a copy of `descriptor` (the original stays open).
// Null when the descriptor cannot be copied.
std::unique_ptr<std::streambuf> descriptorBuffer(int descriptor, std::ios::openmode mode);

}  // namespace lorvi
