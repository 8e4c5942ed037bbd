// Coordinate files named "-": the input read from standard input, the output
// written to standard output, so that the program works inside a pipe. While
// standard output carries the output file, everything else that the program
// prints (reports, summaries, grid cache creation) goes to standard error.
// Also the buffer size that every coordinate file, named or "-", reads and
// writes through.
#pragma once

#include <cstddef>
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

// Bytes that the stream buffer of a coordinate file holds, named file or
// standard stream: a file of a million lines is read and written in some
// hundreds of system calls, not in thousands.
constexpr std::size_t kCoordinateBufferBytes = std::size_t{1} << 16;

}  // namespace lorvi
