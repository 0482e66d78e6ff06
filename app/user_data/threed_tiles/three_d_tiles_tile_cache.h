#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/shared_completer.h"

namespace orvane::user_data {

// One tile as the proxy answers it.
struct TileFetchResult {
  int status = 0;
  std::string body{};
  std::optional<std::string> contentType{};
  bool fromDisk = false;
};

// The file name of a tile: the SHA-1 of its upstream path (40 lower-case
// hexadecimal digits; the query plays no part) and the path's extension.
std::string tileCacheFileName(std::string_view path);

// The photorealistic 3D tiles kept on disk: every tile body answered 200
// (except JSON bound to a session) as a file for up to 30 days, the folder
// held under 2 GiB by dropping the least recently used files down to 80 %.
// Files are written to a ".tmp" name and renamed, so no half-written tile
// ever has its final name. Overlapping fetches of one path share one
// download. When the folder cannot be used the cache is off for the process:
// tiles are still fetched, nothing is stored. File work runs off the UI loop;
// the index is kept and changed on it.
class ThreeDTilesTileCache {
 public:
  // Time limit of one tile download: 15 s to connect and 30 s of reading.
  static constexpr std::chrono::seconds kTileRequestTimeout{45};

  // `openFolder` gives the cache folder, made when missing, or throws.
  explicit ThreeDTilesTileCache(std::function<std::filesystem::path()> openFolder);

  // Reads the folder into the index once; later calls wait for that load.
  // Drops leftover ".tmp" files and files older than 30 days.
  QCoro::Task<> ensureTileCacheIndex();

  // The tile at `path` ("/v1/3dtiles/datasets/...", without query): from disk
  // when kept and fresh, else downloaded from `uri` (the whole https URI)
  // with the forwarded `headers`. Every status is answered; fails with
  // HttpError when the download fails.
  QCoro::Task<TileFetchResult> fetchThreeDTile(std::string path, std::string uri,
                                               std::map<std::string, std::string> headers);

  // Whether the folder is in use (after the index load).
  bool isOn() const { return folder_.has_value(); }
  // The indexed file names, least recently used first.
  std::vector<std::string> indexedNames() const;
  // The sum of the indexed file sizes, in bytes.
  std::int64_t totalBytes() const { return total_; }

 private:
  QCoro::Task<> loadIndex();
  QCoro::Task<TileFetchResult> fetchOnce(std::string path, std::string uri, std::map<std::string, std::string> headers);
  QCoro::Task<> store(std::string name, std::string bytes);
  QCoro::Task<> evict();
  void putMostRecent(const std::string& name, std::int64_t size);
  void forget(const std::string& name);

  std::function<std::filesystem::path()> openFolder_;
  std::optional<std::filesystem::path> folder_;
  std::optional<platform::SharedCompleter<void>> indexLoad_;
  // Least recently used first; the map points into the list.
  std::list<std::pair<std::string, std::int64_t>> recency_;
  std::unordered_map<std::string, std::list<std::pair<std::string, std::int64_t>>::iterator> index_;
  std::int64_t total_ = 0;
  bool evicting_ = false;
  std::map<std::string, platform::SharedCompleter<TileFetchResult>, std::less<>> inFlight_;
  // Tiles being written to disk: a request meanwhile is answered from here
  // rather than fetched (and written) a second time.
  std::map<std::string, std::string, std::less<>> storing_;
  // Work that nobody awaits (the index load, stores, evictions) holds a weak
  // copy and stops when the cache has gone meanwhile.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// The process's one tile cache over the folder "cache/google3d_tiles" of the
// support directory, made on first use.
ThreeDTilesTileCache& threeDTilesTileCache();

}  // namespace orvane::user_data
