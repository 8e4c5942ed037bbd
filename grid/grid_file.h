// The files a grid reads and writes: open files shared by the copies of a
// grid, a read-only view of a binary grid's bytes for node reading, and the
// little-endian byte order of every binary grid form.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace lorvi::grid {

// An open C file shared by the copies of a grid: it is closed exactly once,
// when its last holder lets it go.
using SharedFile = std::shared_ptr<std::FILE>;

// Opens `path` with the fopen `mode`; an empty handle when it cannot be opened.
SharedFile openSharedFile(const std::string& path, const char* mode);

// Size in bytes of an open file; -1 when the system does not tell.
long long fileSize(std::FILE* file);

// True when a file of that name can be opened for reading.
bool fileExists(const std::string& path);

// The whole content of a binary file, mapped into memory, so that a node is
// read by address instead of a seek and a read.
class FileBytes {
 public:
  // The bytes of `file`; an empty handle when they cannot be had. A read
  // fault in them (the file shrank under the process) ends the run with
  // `faultMessage` (see text/mapped_files.h).
  static std::shared_ptr<const FileBytes> of(std::FILE* file, const std::string& faultMessage);
  ~FileBytes();
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  const unsigned char* data() const { return data_; }
  // True when [offset, offset + length) lies within the file.
  bool holds(long long offset, long long length) const {
    return offset >= 0 && length >= 0 && offset <= size_ && length <= size_ - offset;
  }

 private:
  FileBytes(const unsigned char* data, long long size, int faultToken)
      : data_(data), size_(size), faultToken_(faultToken) {}
  const unsigned char* data_;
  long long size_;
  int faultToken_;
};

// Little-endian encoding of integers and IEEE reals of 2, 4 or 8 bytes, and
// the big-endian decoding of GTX grids.
template <class T, bool kBigEndian>
T decodeInOrder(const unsigned char* bytes) {
  unsigned char ordered[sizeof(T)];
  std::memcpy(ordered, bytes, sizeof(T));
  if constexpr ((__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__) != kBigEndian) {
    std::reverse(ordered, ordered + sizeof(T));
  }
  T value;
  std::memcpy(&value, ordered, sizeof(T));
  return value;
}

template <class T>
T decodeLittleEndian(const unsigned char* bytes) {
  return decodeInOrder<T, false>(bytes);
}

template <class T>
T decodeBigEndian(const unsigned char* bytes) {
  return decodeInOrder<T, true>(bytes);
}

template <class T>
void encodeLittleEndian(T value, unsigned char* bytes) {
  std::memcpy(bytes, &value, sizeof(T));
  if constexpr (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__) std::reverse(bytes, bytes + sizeof(T));
}

// Reads one little-endian value; false at the end of the file.
template <class T>
bool readLittleEndian(std::FILE* file, T& value) {
  unsigned char bytes[sizeof(T)];
  if (std::fread(bytes, sizeof(T), 1, file) != 1) return false;
  value = decodeLittleEndian<T>(bytes);
  return true;
}

template <class T>
bool writeLittleEndian(std::FILE* file, T value) {
  unsigned char bytes[sizeof(T)];
  encodeLittleEndian(value, bytes);
  return std::fwrite(bytes, sizeof(T), 1, file) == 1;
}

}  // namespace lorvi::grid
