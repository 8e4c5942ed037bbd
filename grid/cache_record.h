// What a binary cache was made from, so that a cache whose text grid or XML
// header has changed since, or whose own bytes have been damaged, is never
// read: the size, modification time and checksum of the text grid, the
// checksum of its XML header, and the checksum of the cache itself (every
// byte of it but that checksum: its header and its node records). Stored in the cache's header as a tagged block that readers of
// binary grids without it skip.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace lorvi::grid {

// 64-bit FNV-1a: h = (h xor byte) * prime for each byte. Not a defence
// against forgery, a detector of edits and damage.
class Checksum {
 public:
  void add(const void* bytes, size_t count);
  uint64_t value() const { return hash_; }

 private:
  static constexpr uint64_t kOffsetBasis = 14695981039346656037ULL;
  static constexpr uint64_t kPrime = 1099511628211ULL;
  uint64_t hash_ = kOffsetBasis;
};

// The checksum of every byte of `file` but the `length` bytes at `skipAt`;
// empty when they cannot all be read.
std::optional<uint64_t> checksumExcept(std::FILE* file, long long skipAt, size_t length);
// The checksum of the file `path`; 0 when there is no such file (a grid may
// have no XML header), empty when it exists but cannot be read.
std::optional<uint64_t> checksumOfFile(const std::string& path);

struct CacheRecord {
  static constexpr char kTag[4] = {'S', 'R', 'C', '\0'};
  static constexpr size_t kEncodedSize = 5 * sizeof(uint64_t);
  static constexpr size_t kCacheChecksumPosition = 4 * sizeof(uint64_t);

  int64_t sourceSize = 0;
  int64_t sourceTime = 0;  // modification time, nanoseconds since the epoch
  uint64_t sourceChecksum = 0;
  uint64_t xmlChecksum = 0;    // of the XML header, 0 without one
  uint64_t cacheChecksum = 0;  // of the cache's bytes but these 8

  // The checksum of the cache `file` whose record block's bytes begin at
  // `recordPosition`.
  static std::optional<uint64_t> cacheChecksumOf(std::FILE* file, long long recordPosition);

  // The record of the text grid `textName` and its XML header `xmlName` as
  // they are now (cacheChecksum 0); empty when either cannot be read.
  static std::optional<CacheRecord> ofSource(const std::string& textName,
                                             const std::string& xmlName);
  // True when both were made from the same text grid and XML header.
  bool sameSource(const CacheRecord& other) const;

  void encode(unsigned char* bytes) const;  // kEncodedSize bytes, little-endian
  static CacheRecord decode(const unsigned char* bytes);
};

}  // namespace lorvi::grid
