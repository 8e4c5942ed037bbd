// Where the binary cache of a text grid lives. Beside the grid first, as it
// is shipped; when the grid's directory cannot be written (an installed
// program run by a user), in the user's cache directory instead, under the
// grid's absolute path, so that two grids of one name never share a cache.
#pragma once

#include <string>

namespace lorvi {

// $XDG_CACHE_HOME/lorvi, else $HOME/.cache/lorvi; empty when neither
// variable names an absolute directory.
std::string userCacheDirectory();

// The user cache of the cache file `besideName` (the name beside the grid):
// the user cache directory followed by the absolute path of `besideName`.
// Empty when there is no user cache directory.
std::string userCacheName(const std::string& besideName);

// True when files can be created in the directory of `fileName`.
bool directoryWritable(const std::string& fileName);

// Makes the directory of `cacheName` and copies the XML header `xmlName`
// beside it under the cache's stem, since a cache is read with the header
// of its own stem; an XML header already there is kept.
void prepareUserCache(const std::string& cacheName, const std::string& xmlName);

}  // namespace lorvi
