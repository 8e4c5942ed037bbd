// The progress of a long file-mode run: a bar of up to one hundred "|" on
// standard error, like the one shown while a grid cache is built, for a
// user who watches a terminal. Nothing is shown to a pipe or a file.
#pragma once

#include <cstdio>
#include <string>

namespace lorvi {

class ProgressBar {
 public:
  static constexpr int kBars = 100;

  // A bar over `total` units written to `stream`; silent when the stream
  // is null or the total not positive.
  ProgressBar(std::FILE* stream, long long total);
  // `done` units of the total are done: prints the bars reached since the
  // last update.
  void update(long long done);
  // Completes the bar and ends its line (when it is shown).
  void finish();

 private:
  std::FILE* stream_;
  long long total_;
  int shown_ = 0;
};

// Input files of more lines than this show a bar.
constexpr long long kProgressMinimumLines = 100000;

// True when `path` is a regular file of more than `lines` lines.
bool hasMoreLinesThan(const std::string& path, long long lines);

// The bar of a file-mode run over the input file `path` (bytes read out of
// its size): shown on standard error when it is a terminal and the file
// holds more than kProgressMinimumLines lines.
ProgressBar fileModeProgress(const std::string& path);

}  // namespace lorvi
