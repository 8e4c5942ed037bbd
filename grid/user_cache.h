// Where the binary cache of a text grid lives. Beside the grid first, as it
// is shipped; when it cannot be written there (an installed program run by
// a user, a full disk), in the user's cache directory instead, under the
// grid's absolute path, so that two grids of one name never share a cache.
// When it can be written nowhere, the grid is read from its text for the
// run, which is said once. The user cache directory is created private to
// the user (0700); one that is a link, another user's, or writable by group
// or others (a shared XDG_CACHE_HOME) is neither read nor written.
#pragma once

#include <string>
#include <vector>

namespace lorvi {

// $XDG_CACHE_HOME/lorvi, else $HOME/.cache/lorvi; empty when neither
// variable names an absolute directory.
std::string userCacheDirectory();

// The user cache of the cache file `besideName` (the name beside the grid):
// the user cache directory followed by the absolute path of `besideName`.
// Empty when there is no user cache directory.
std::string userCacheName(const std::string& besideName);

// Why the user cache directory may not be used (see above); empty when it
// may, or when it does not exist yet.
std::string userCacheDistrust();

// The places of the cache `besideName`, opened at `besidePath`, in the order
// they are tried: beside the grid (`besideName`), then in the user cache when
// there is one that may be used (named from `besidePath`).
std::vector<std::string> cachePlaces(const std::string& besideName,
                                     const std::string& besidePath);

// Makes the directory of `cacheName` (the user cache directory private to
// the user, and checked again once made) and puts beside it, under the cache's
// stem, a copy of the XML header `xmlName` (whole, replacing an older copy),
// since a cache is read with the header of its own stem. False, with the
// system's reason in `reason`, when either cannot be done.
bool prepareUserCache(const std::string& cacheName, const std::string& xmlName,
                      std::string& reason);

// For the length of the run: true once the cache at `besidePath` has been
// found impossible to write anywhere, so that its grid goes straight to its
// text at later openings.
bool cacheUnwritable(const std::string& besidePath);
// Records that the cache at `besidePath` can be written nowhere; true for
// the first such cache of the run, the one worth a warning.
bool noteCacheUnwritable(const std::string& besidePath);

}  // namespace lorvi
