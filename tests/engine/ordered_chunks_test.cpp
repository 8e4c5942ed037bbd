// The threads of a large file: chunks converted in any order on several
// threads reach the writer in input order; LORVI_THREADS read as a count.
#include "engine/ordered_chunks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace lorvi {
namespace {

TEST(OrderedChunks, OutputsReachTheWriterInInputOrder) {
  for (int workers : {1, 2, 3, 5}) {
    int nextRead = 0;
    std::vector<std::string> written;
    std::vector<int> convertedBy(static_cast<size_t>(workers), 0);
    // The workers call the reader and the writer themselves: each must be
    // alone in them, and the chunks read but not yet written stay bounded.
    std::atomic<int> reading{0}, writing{0}, inFlight{0};
    int mostInFlight = 0;
    bool overlapped = false;
    convertChunksInOrder(
        workers,
        [&](TextChunk& chunk) {
          overlapped |= ++reading > 1;
          std::this_thread::sleep_for(std::chrono::microseconds(20));  // a window for overlaps
          const bool more = nextRead < 200;
          if (more) {
            // The reader numbers the chunk's lines; the number travels with it.
            chunk.firstLine = 10LL * nextRead + 1;
            chunk.input = std::to_string(nextRead++);
            mostInFlight = std::max(mostInFlight, ++inFlight);
          }
          --reading;
          return more;
        },
        [&](int worker, TextChunk& chunk) {
          // Uneven work, so that later chunks often finish first.
          const int number = std::stoi(chunk.input);
          std::this_thread::sleep_for(std::chrono::microseconds((number * 7919) % 300));
          chunk.output = "<" + chunk.input + ":" + std::to_string(chunk.firstLine) + ">";
          ++convertedBy[static_cast<size_t>(worker)];
        },
        [&](TextChunk& chunk) {
          overlapped |= ++writing > 1;
          std::this_thread::sleep_for(std::chrono::microseconds(20));
          written.push_back(chunk.output);
          --inFlight;
          --writing;
        });
    EXPECT_FALSE(overlapped) << workers;
    EXPECT_LE(mostInFlight, workers * kChunksPerWorker) << workers;
    ASSERT_EQ(written.size(), 200u) << workers;
    for (int k = 0; k < 200; ++k) {
      EXPECT_EQ(written[static_cast<size_t>(k)],
                "<" + std::to_string(k) + ":" + std::to_string(10 * k + 1) + ">")
          << workers;
    }
    int total = 0;
    for (int count : convertedBy) total += count;
    EXPECT_EQ(total, 200);
  }
}

// A chunk that takes long holds back the writing of all that follow: the
// other workers park what they convert and wait, then the lot is written.
TEST(OrderedChunks, ASlowFirstChunkHoldsBackTheOthers) {
  constexpr int kWorkers = 3;
  constexpr int kBound = kWorkers * kChunksPerWorker;
  std::atomic<int> readCount{0};     // set by the reader, watched by the first chunk
  std::atomic<int> writtenCount{0};  // set by the writer, read by the reader
  int mostInFlight = 0;
  std::string written;
  convertChunksInOrder(
      kWorkers,
      [&](TextChunk& chunk) {
        if (readCount == 30) return false;
        chunk.input = std::to_string(readCount++);
        mostInFlight = std::max(mostInFlight, readCount - writtenCount);
        return true;
      },
      [&](int, TextChunk& chunk) {
        if (chunk.input != "0") {
          chunk.output = chunk.input + ",";
          return;
        }
        // The first chunk ends only once the others could fill every place
        // (or after a long while), and a little later, so that a bound that
        // does not hold has the time to show.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (readCount < kBound && std::chrono::steady_clock::now() < deadline)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        chunk.output = "0,";
      },
      [&](TextChunk& chunk) {
        written += chunk.output;
        ++writtenCount;
      });
  std::string expected;
  for (int k = 0; k < 30; ++k) expected += std::to_string(k) + ",";
  EXPECT_EQ(written, expected);
  // The others filled every place while the first chunk was converted.
  EXPECT_EQ(mostInFlight, kBound);
}

TEST(OrderedChunks, AnEmptyFileWritesNothing) {
  int writes = 0;
  convertChunksInOrder(
      2, [](TextChunk&) { return false; }, [](int, TextChunk&) {}, [&](TextChunk&) { ++writes; });
  EXPECT_EQ(writes, 0);
}

TEST(OrderedChunks, ThreadsComeFromTheSettingWhenItIsACount) {
  const int cores = fileModeThreads(nullptr);
  EXPECT_GE(cores, 1);
  const struct {
    const char* value;
    int threads;
    bool valid;  // false: the program warns that it uses every core
  } cases[] = {{"1", 1, true},        {"3", 3, true},        {"64", 64, true},
               {"1000", 64, true},    {"0", cores, false},   {"-2", cores, false},
               {"2x", cores, false},  {"", cores, false},    {"abc", cores, false},
               {" 2", cores, false},  {"1.5", cores, false}};
  for (const auto& c : cases) {
    bool valid = !c.valid;
    EXPECT_EQ(fileModeThreads(c.value, &valid), c.threads) << "'" << c.value << "'";
    EXPECT_EQ(valid, c.valid) << "'" << c.value << "'";
  }
}

}  // namespace
}  // namespace lorvi
