// A file converted on several threads: each worker in turn cuts the next
// chunk of whole lines from the input, converts it, and writes its output
// when all the chunks before it are written, so that the output keeps the
// input order. A bounded number of chunks is in flight, so that the memory
// used does not grow with the file.
#pragma once

#include <functional>
#include <string>

namespace lorvi {

struct TextChunk {
  std::string input;   // whole lines of the input file
  std::string output;  // the lines they make in the output file
  long long firstLine = 0;  // the number in the input file of the first of them
};

// Number of chunks in flight per worker: one being converted, one converted
// and waiting for its turn to be written.
constexpr int kChunksPerWorker = 2;

// Runs `workers` workers, the calling thread being the first: `read` fills
// the input of a chunk and its first line number (false at the end of the
// file), `convert(worker,
// chunk)` fills its output on the thread of `worker` (0 to workers - 1), and
// `write` takes the chunks in input order. `read` and `write` are called
// from any of the workers' threads, but never two `read` or two `write` at
// once.
void convertChunksInOrder(int workers, const std::function<bool(TextChunk&)>& read,
                          const std::function<void(int, TextChunk&)>& convert,
                          const std::function<void(TextChunk&)>& write);

// The number of threads for a file, from the text of the LORVI_THREADS
// setting (null when it is not set): a whole number from 1 up (at most 64),
// otherwise every core of the machine. `valid` tells whether a text that was
// given could be used.
int fileModeThreads(const char* setting, bool* valid = nullptr);

}  // namespace lorvi
