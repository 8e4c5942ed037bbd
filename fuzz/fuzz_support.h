// What the fuzz targets share: the replaced end of the process, a private
// scratch directory, and the cutting of one input into several files.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace lorvi::fuzz {

// Thrown by endProcess in the fuzz build: the reader would have ended the
// process with `status`.
struct ProcessEnded {
  int status;
};

// The input as text.
inline std::string_view textOf(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The parts of `input` between the lines "%%\n" (at most `count` parts; the
// last one takes the rest). Seeds are files joined by that line.
inline std::vector<std::string> partsOf(std::string_view input, size_t count) {
  std::vector<std::string> parts;
  constexpr std::string_view kSeparator = "\n%%\n";
  while (parts.size() + 1 < count) {
    const size_t at = input.find(kSeparator);
    if (at == std::string_view::npos) break;
    parts.emplace_back(input.substr(0, at + 1));
    input.remove_prefix(at + kSeparator.size());
  }
  parts.emplace_back(input);
  parts.resize(count);
  return parts;
}

// A directory of this process's own for the files of one input, made once.
inline const std::string& scratchDirectory() {
  static const std::string directory = [] {
    const char* parent = std::getenv("TMPDIR");
    std::string pattern = std::string(parent != nullptr ? parent : "/tmp") + "/lorvi_fuzz_XXXXXX";
    const char* made = mkdtemp(pattern.data());
    if (made == nullptr) std::abort();
    return std::string(made) + "/";
  }();
  return directory;
}

// Writes `bytes` as `name` in the scratch directory; returns its path.
inline std::string writeScratch(const std::string& name, std::string_view bytes) {
  const std::string path = scratchDirectory() + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return path;
}

// Removes `name` from the scratch directory.
inline void removeScratch(const std::string& name) {
  std::remove((scratchDirectory() + name).c_str());
}

}  // namespace lorvi::fuzz
