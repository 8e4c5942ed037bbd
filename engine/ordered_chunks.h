// A file converted on several threads: the reader cuts it into chunks of
// whole lines, the workers convert the chunks in any order, and the writer
// receives their outputs in input order. A bounded number of chunks is in
// flight, so that the memory used does not grow with the file.
#pragma once

#include <functional>
#include <string>

namespace lorvi {

struct TextChunk {
  std::string input;   // whole lines of the input file
  std::string output;  // the lines they make in the output file
};

// Number of chunks in flight per worker: one being converted, one waiting.
constexpr int kChunksPerWorker = 2;

// Runs `workers` threads: `read` fills the input of a chunk (false at the end
// of the file), `convert(worker, chunk)` fills its output on the thread of
// `worker` (0 to workers - 1), and `write` takes the chunks in input order.
// `read` and `write` run on the calling thread.
void convertChunksInOrder(int workers, const std::function<bool(std::string&)>& read,
                          const std::function<void(int, TextChunk&)>& convert,
                          const std::function<void(TextChunk&)>& write);

// The number of threads for a file, from the text of the LORVI_THREADS
// setting (null when it is not set): a whole number from 1 up (at most 64),
// otherwise every core of the machine. `valid` tells whether a text that was
// given could be used.
int fileModeThreads(const char* setting, bool* valid = nullptr);

}  // namespace lorvi
