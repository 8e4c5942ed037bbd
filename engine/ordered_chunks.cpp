#include "engine/ordered_chunks.h"

#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

// Built without threads (-DLORVI_THREADS=0, the WebAssembly build), a file
// is converted on the program's own thread, chunk after chunk.
#ifndef LORVI_THREADS
#define LORVI_THREADS 1
#endif
#if LORVI_THREADS
#include <system_error>
#include <thread>
#endif

namespace lorvi {

namespace {

// Each thread holds its chunks and its own grids: more than this many
// would cost memory for no speed on any machine this runs on.
constexpr int kMostThreads = LORVI_THREADS ? 64 : 1;

// A chunk converted before its turn to be written, with its place in the file.
struct Parked {
  TextChunk chunk;
  long long sequence = -1;  // -1: the place is free
};

// The state that the workers share. Each worker reads its own chunk and
// writes it when its turn comes: the bytes stay in the cache of the core
// that converts them, and no thread only waits for the others.
class ChunkPipeline {
 public:
  ChunkPipeline(int workers, const std::function<bool(TextChunk&)>& read,
                const std::function<void(TextChunk&)>& write)
      : parked_(static_cast<size_t>(workers) * (kChunksPerWorker - 1)), read_(read), write_(write) {}

  // Reads the next chunk into `chunk`; its place in the file, or -1 at the end.
  long long take(TextChunk& chunk) {
    std::lock_guard<std::mutex> lock(readMutex_);
    if (ended_) return -1;
    chunk.input.clear();
    if (!read_(chunk)) {
      ended_ = true;
      return -1;
    }
    return nextRead_++;
  }

  // Writes `chunk` when it is the next of the file, with the parked chunks
  // that follow it; otherwise parks it, waiting for a free place if needed.
  void deliver(TextChunk& chunk, long long sequence) {
    std::unique_lock<std::mutex> lock(writeMutex_);
    Parked* place = nullptr;
    placeFreed_.wait(lock, [&] { return sequence == nextWrite_ || (place = freePlace()); });
    if (sequence != nextWrite_) {
      std::swap(place->chunk, chunk);
      place->sequence = sequence;
      return;
    }
    write_(chunk);
    ++nextWrite_;
    while (Parked* next = parkedAt(nextWrite_)) {
      write_(next->chunk);
      next->sequence = -1;
      ++nextWrite_;
    }
    placeFreed_.notify_all();
  }

 private:
  Parked* freePlace() {
    for (Parked& place : parked_)
      if (place.sequence < 0) return &place;
    return nullptr;
  }
  Parked* parkedAt(long long sequence) {
    for (Parked& place : parked_)
      if (place.sequence == sequence) return &place;
    return nullptr;
  }

  std::mutex readMutex_;
  long long nextRead_ = 0;
  bool ended_ = false;
  std::mutex writeMutex_;
  std::condition_variable placeFreed_;
  long long nextWrite_ = 0;
  std::vector<Parked> parked_;
  const std::function<bool(TextChunk&)>& read_;
  const std::function<void(TextChunk&)>& write_;
};

}  // namespace

void convertChunksInOrder(int workers, const std::function<bool(TextChunk&)>& read,
                          const std::function<void(int, TextChunk&)>& convert,
                          const std::function<void(TextChunk&)>& write) {
  ChunkPipeline pipeline(workers, read, write);
  const auto work = [&pipeline, &convert](int worker) {
    TextChunk chunk;
    for (long long sequence; (sequence = pipeline.take(chunk)) >= 0;) {
      convert(worker, chunk);
      pipeline.deliver(chunk, sequence);
    }
  };
  // The calling thread is the first worker.
#if LORVI_THREADS
  std::vector<std::thread> threads;
  for (int worker = 1; worker < workers; ++worker) {
    // A thread the system cannot start (no memory for its stack, a limit on
    // threads) is one worker fewer: the others take its chunks, and the
    // bytes written are the same.
    try {
      threads.emplace_back(work, worker);
    } catch (const std::system_error&) {
      break;
    }
  }
  work(0);
  for (std::thread& thread : threads) thread.join();
#else
  work(0);
#endif
}

int fileModeThreads(const char* setting, bool* valid) {
  if (valid != nullptr) *valid = true;
  if (setting != nullptr) {
    int threads = 0;
    const char* end = setting + std::strlen(setting);
    auto [stop, error] = std::from_chars(setting, end, threads);
    if (error == std::errc() && stop == end && threads >= 1) {
      return threads < kMostThreads ? threads : kMostThreads;
    }
    if (valid != nullptr) *valid = false;
  }
#if LORVI_THREADS
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? static_cast<int>(cores) : 1;
#else
  return 1;
#endif
}

}  // namespace lorvi
