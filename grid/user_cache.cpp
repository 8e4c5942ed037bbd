#include "grid/user_cache.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace lorvi {

namespace fs = std::filesystem;

namespace {

// The value of an environment variable when it names an absolute path.
std::string absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

std::string userCacheDirectory() {
  std::string base = absoluteVariable("XDG_CACHE_HOME");
  if (base.empty()) {
    const std::string home = absoluteVariable("HOME");
    if (home.empty()) return "";
    base = home + "/.cache";
  }
  return base + "/lorvi";
}

std::string userCacheName(const std::string& besideName) {
  const std::string directory = userCacheDirectory();
  if (directory.empty()) return "";
  std::error_code error;
  const fs::path absolute = fs::absolute(besideName, error).lexically_normal();
  if (error) return "";
  return directory + absolute.string();
}

bool directoryWritable(const std::string& fileName) {
  fs::path directory = fs::path(fileName).parent_path();
  if (directory.empty()) directory = ".";
  return access(directory.c_str(), W_OK) == 0;
}

void prepareUserCache(const std::string& cacheName, const std::string& xmlName) {
  std::error_code error;
  const fs::path cache(cacheName);
  fs::create_directories(cache.parent_path(), error);
  fs::path xmlCopy = cache;
  xmlCopy.replace_extension(".xml");
  if (!fs::exists(xmlCopy, error) && fs::exists(xmlName, error)) {
    fs::copy_file(xmlName, xmlCopy, error);
  }
}

}  // namespace lorvi
