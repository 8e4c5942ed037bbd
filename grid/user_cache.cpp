#include "grid/user_cache.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "grid/grid_file.h"
#include "grid/part_file.h"
#include "text/formatted.h"
#include "text/console_text.h"
#include "text/message_ids.h"
#include "text/message_resources.h"
#include "text/platform.h"

namespace lorvi {

namespace fs = std::filesystem;

namespace {

// Copies `from` over `to`, whole or not at all.
bool copyWhole(const std::string& from, const std::string& to, std::string& reason) {
  const grid::SharedFile source = grid::openSharedFile(from, "rb");
  if (source == nullptr) {
    reason = std::strerror(errno);
    return false;
  }
  grid::PartFile copy;
  if (!copy.open(to)) {
    reason = copy.reason();
    return false;
  }
  char block[1 << 14];
  size_t count = 0;
  bool copied = true;
  while (copied && (count = std::fread(block, 1, sizeof block, source.get())) > 0) {
    copied = std::fwrite(block, 1, count, copy.file()) == count;
  }
  copied = copied && !std::ferror(source.get());
  if (!copied) reason = std::strerror(errno);
  if (copied && !copy.commit()) {
    reason = copy.reason();
    return false;
  }
  return copied;
}

// Why the existing `directory` may not hold caches: a link, another user's
// directory, or one that others may write into (they could plant a cache of
// their own values, or a link where a cache will be written); empty when it
// may. Nothing is said of a directory that does not exist.
std::string distrustOf(const std::string& directory) {
  const int state = platform::privateDirectoryState(directory);
  return state != 0 ? "" : messageText(msg::kCacheDirectoryDistrusted) + " " + directory;
}

// The caches that could be written nowhere in this run.
struct UnwritableCaches {
  std::mutex mutex;
  std::set<std::string> names;
};

UnwritableCaches& unwritableCaches() {
  static UnwritableCaches caches;
  return caches;
}

}  // namespace

std::string userCacheDirectory() { return platform::userCacheBase(); }

std::string userCacheName(const std::string& besideName) {
  const std::string directory = userCacheDirectory();
  if (directory.empty()) return "";
  std::error_code error;
  const fs::path absolute =
      fs::absolute(platform::systemPath(besideName), error).lexically_normal();
  if (error) return "";
  // The drive or the server of the name becomes a folder of the cache
  // ("C:" gives "C"); a name of one tree ("/home/...") keeps its path.
  std::string root = platform::programName(absolute.root_name());
  root.erase(std::remove(root.begin(), root.end(), ':'), root.end());
  const std::string rest = platform::programName(absolute.root_directory() / absolute.relative_path());
  return directory + (root.empty() ? "" : rest.substr(0, 1) + root) + rest;
}

std::string userCacheDistrust() { return distrustOf(userCacheDirectory()); }

std::vector<std::string> cachePlaces(const std::string& besideName,
                                     const std::string& besidePath) {
  std::vector<std::string> places = {besideName};
  const std::string userName = userCacheName(besidePath);
  if (!userName.empty() && userName != besidePath && userCacheDistrust().empty()) {
    places.push_back(userName);
  }
  return places;
}

bool prepareUserCache(const std::string& cacheName, const std::string& xmlName,
                      std::string& reason) {
  std::error_code error;
  const fs::path cache = platform::systemPath(cacheName);
  const std::string directory = userCacheDirectory();
  fs::create_directories(platform::systemPath(directory).parent_path(), error);
  if (!error) {
    if (const int reason = platform::makePrivateDirectory(directory)) {
      error.assign(reason, std::generic_category());
    }
  }
  if (error) {
    reason = error.message();
    return false;
  }
  // Made by someone else between the choice of the places and now.
  reason = distrustOf(directory);
  if (!reason.empty()) return false;
  fs::create_directories(cache.parent_path(), error);
  if (error) {
    reason = error.message();
    return false;
  }
  fs::path xmlCopy = cache;
  xmlCopy.replace_extension(".xml");
  if (!fs::exists(platform::systemPath(xmlName), error)) {
    // A grid without XML header: a copy of an earlier one would be applied.
    fs::remove(xmlCopy, error);
    if (error) reason = error.message();
    return !error;
  }
  return copyWhole(xmlName, platform::programName(xmlCopy), reason);
}

bool cacheUnwritable(const std::string& besidePath) {
  UnwritableCaches& caches = unwritableCaches();
  std::lock_guard<std::mutex> lock(caches.mutex);
  return caches.names.count(besidePath) > 0;
}

bool noteCacheUnwritable(const std::string& besidePath) {
  UnwritableCaches& caches = unwritableCaches();
  std::lock_guard<std::mutex> lock(caches.mutex);
  const bool first = caches.names.empty();
  caches.names.insert(besidePath);
  return first;
}

}  // namespace lorvi
