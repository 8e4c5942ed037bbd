#include "engine/ordered_chunks.h"

#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace lorvi {

namespace {

// Each thread holds its chunks and its own grids: more than this many
// would cost memory for no speed on any machine this runs on.
constexpr int kMostThreads = 64;

struct Slot {
  TextChunk chunk;
  bool converted = false;
};

// The chunks handed to the workers and the end of the reading.
class ChunkQueue {
 public:
  void push(Slot* slot) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      slot->converted = false;
      waiting_.push_back(slot);
    }
    workAvailable_.notify_one();
  }
  // The next chunk to convert; null when the reading is over and none is left.
  Slot* take() {
    std::unique_lock<std::mutex> lock(mutex_);
    workAvailable_.wait(lock, [this] { return !waiting_.empty() || closed_; });
    if (waiting_.empty()) return nullptr;
    Slot* slot = waiting_.front();
    waiting_.pop_front();
    return slot;
  }
  void markConverted(Slot* slot) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      slot->converted = true;
    }
    converted_.notify_all();
  }
  void waitConverted(const Slot* slot) {
    std::unique_lock<std::mutex> lock(mutex_);
    converted_.wait(lock, [slot] { return slot->converted; });
  }
  void close() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closed_ = true;
    }
    workAvailable_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable workAvailable_;
  std::condition_variable converted_;
  std::deque<Slot*> waiting_;
  bool closed_ = false;
};

}  // namespace

void convertChunksInOrder(int workers, const std::function<bool(std::string&)>& read,
                          const std::function<void(int, TextChunk&)>& convert,
                          const std::function<void(TextChunk&)>& write) {
  ChunkQueue queue;
  std::vector<std::thread> threads;
  for (int worker = 0; worker < workers; ++worker) {
    threads.emplace_back([&queue, &convert, worker] {
      while (Slot* slot = queue.take()) {
        convert(worker, slot->chunk);
        queue.markConverted(slot);
      }
    });
  }
  std::vector<Slot> slots(static_cast<size_t>(workers) * kChunksPerWorker);
  std::deque<Slot*> free;
  for (Slot& slot : slots) free.push_back(&slot);
  std::deque<Slot*> inFlight;  // in input order
  bool reading = true;
  while (true) {
    while (reading && !free.empty()) {
      Slot* slot = free.front();
      slot->chunk.input.clear();
      if (!read(slot->chunk.input)) {
        reading = false;
        break;
      }
      free.pop_front();
      inFlight.push_back(slot);
      queue.push(slot);
    }
    if (inFlight.empty()) break;
    Slot* oldest = inFlight.front();
    inFlight.pop_front();
    queue.waitConverted(oldest);
    write(oldest->chunk);
    free.push_back(oldest);
  }
  queue.close();
  for (std::thread& thread : threads) thread.join();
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
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? static_cast<int>(cores) : 1;
}

}  // namespace lorvi
