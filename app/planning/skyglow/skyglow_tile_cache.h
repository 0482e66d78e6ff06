#pragma once

#include <qcoro/qcorotask.h>

#include <filesystem>
#include <optional>
#include <string>

#include "common/net/source_result.h"

namespace orvane::planning {

// A folder of downloaded bodies, "orvanepro_" + name under the system
// temporary directory, one file per URL (named by tileFileName) holding the
// body exactly as received. Entries are never deleted here. Its requests and
// cache uses are recorded in the network log under `logSource`. Used on the UI
// thread.
class FileCacheFolder {
 public:
  FileCacheFolder(std::string name, std::string logSource)
      : name_(std::move(name)), logSource_(std::move(logSource)) {}

  const std::string& name() const { return name_; }
  const std::string& logSource() const { return logSource_; }
  // The folder, created with its parents on first use and then kept; none
  // when it cannot be made (the next call tries again).
  std::optional<std::filesystem::path> folder();
  // Forgets the resolved folder, so that the next use resolves it again
  // under the temporary directory of that moment.
  void forgetFolder() { folder_.reset(); }

 private:
  std::string name_;
  std::string logSource_;
  std::optional<std::filesystem::path> folder_{};
};

// The cache of night-light and elevation tiles, "skyglow_tiles", logged as
// "skyglow".
FileCacheFolder& skyglowTileCache();

// The cache's folder; none when it cannot be made.
std::optional<std::filesystem::path> fileCacheFolder(FileCacheFolder& cache);
// The file of `url` in the cache; none when the folder is none.
std::optional<std::filesystem::path> fileCacheEntry(FileCacheFolder& cache, const std::string& url);

// The body of a GET of `url` (abandoned after 20 s) through `cache`, which
// must outlive the call: unless `force`, a non-empty cached file is used
// without a request; a 200 answer with a body is kept (a failed write is
// logged and ignored); another status or an empty body gives the error of
// the cache's log source saying so; a failed request falls back to the
// non-empty cached file, else gives its error. Never throws.
QCoro::Task<common::SourceResult<std::string>> fetchSourceWithFileCache(FileCacheFolder& cache, std::string url,
                                                                        bool force);
// The same, none in place of the error.
QCoro::Task<std::optional<std::string>> fetchWithFileCache(FileCacheFolder& cache, std::string url, bool force);

}  // namespace orvane::planning
