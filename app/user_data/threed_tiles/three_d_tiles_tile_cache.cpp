/*
 * Serves tiles from a disk folder and fills that folder from the upstream. A fetch first waits for
 * the one index load, then tries the indexed file, then the bytes still being written, and last
 * the network; a storable answer is returned while a detached task writes it. A list in order of
 * use, a map into that list and a running byte total form the index, and putMostRecent and forget
 * keep the three in step. Worker tasks get their own copies of paths and bytes, so the members are
 * touched only between awaits by the coroutines themselves.
 */
#include "user_data/threed_tiles/three_d_tiles_tile_cache.h"

#include <QCryptographicHash>
#include <algorithm>
#include <exception>
#include <fstream>
#include <system_error>

#include "platform/core/app_directories.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "user_data/threed_tiles/core/mime_type_for_path.h"
#include "user_data/threed_tiles/core/tile_cache_naming.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;
using FileClock = fs::file_time_type::clock;

// The folder scan and the single read share this limit; both keep a file whose age equals it
// exactly.
constexpr std::chrono::seconds kMaxAge{kTileCacheMaxAgeSeconds};

// What the index needs of a file; the modification time serves only to order the scan.
struct KeptFile {
  std::string name;
  std::int64_t size = 0;
  fs::file_time_type modified;
};

// The folder's files, oldest first, after dropping leftovers and stale files.
// Throws fs::filesystem_error when the folder cannot be listed.
std::vector<KeptFile> scanFolder(const fs::path& folder) {
  const fs::file_time_type cutoff = FileClock::now() - kMaxAge;
  std::vector<KeptFile> kept;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    // The error_code overloads report trouble with one file without throwing, so the scan passes
    // over that file and goes on.
    std::error_code error;
    if (!entry.is_regular_file(error)) continue;
    const std::string name = entry.path().filename().string();
    // Tested before the age, so a temporary file goes however new it is. The scan runs before
    // folder_ is set, when this cache has no write of its own under way.
    if (name.ends_with(kTileCacheTemporarySuffix)) {
      fs::remove(entry.path(), error);
      continue;
    }
    // A file that vanishes between the listing and its status is simply left out.
    const fs::file_time_type modified = fs::last_write_time(entry.path(), error);
    if (error) continue;
    if (modified < cutoff) {
      fs::remove(entry.path(), error);
      continue;
    }
    const std::uintmax_t size = fs::file_size(entry.path(), error);
    if (error) continue;
    kept.push_back({name, static_cast<std::int64_t>(size), modified});
  }
  // loadIndex relies on this order. Reading a tile does not change its modification time, so after
  // a restart the order of use begins as the order of writing.
  std::stable_sort(kept.begin(), kept.end(), [](const KeptFile& a, const KeptFile& b) { return a.modified < b.modified; });
  return kept;
}

// The bytes of a kept tile while it is at most 30 days old; a stale one is
// deleted. None for a stale, vanished or unreadable file.
std::optional<std::string> readFresh(const fs::path& file) {
  std::error_code error;
  const fs::file_time_type modified = fs::last_write_time(file, error);
  if (error) return std::nullopt;
  if (FileClock::now() - modified > kMaxAge) {
    fs::remove(file, error);
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Writes through a temporary name, so a crash never leaves a half tile under
// its final name. Throws with the reason when a step fails, after removing
// the temporary file.
void writeThrough(const fs::path& target, const std::string& bytes) {
  fs::path temporary = target;
  temporary += std::string(kTileCacheTemporarySuffix);
  try {
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      // Closing flushes the last bytes, so a full disk shows in the stream state tested next,
      // before the file gets its final name.
      out.close();
      if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    // rename replaces an existing target at once on POSIX.
    fs::rename(temporary, target);
  } catch (...) {
    // The clean-up uses an error code so that its own failure cannot replace the exception being
    // passed on.
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
}

}  // namespace

// The extension stays in the name because fetchOnce derives the content type of a kept tile from
// the name alone; the upstream's header is not stored.
std::string tileCacheFileName(std::string_view path) {
  const QByteArray digest =
      QCryptographicHash::hash(QByteArray(path.data(), static_cast<qsizetype>(path.size())), QCryptographicHash::Sha1);
  return digest.toHex().toStdString() + tileCacheExtension(path);
}

ThreeDTilesTileCache::ThreeDTilesTileCache(std::function<fs::path()> openFolder) : openFolder_(std::move(openFolder)) {}

std::vector<std::string> ThreeDTilesTileCache::indexedNames() const {
  std::vector<std::string> names;
  for (const auto& [name, size] : recency_) names.push_back(name);
  return names;
}

// The old entry goes first, so its size is not counted twice: with a total of 1000, putting a
// 300-byte tile again at 500 gives 700, then 1200. The name must not refer to the string inside
// the list, which forget destroys.
void ThreeDTilesTileCache::putMostRecent(const std::string& name, std::int64_t size) {
  forget(name);
  recency_.emplace_back(name, size);
  index_[name] = std::prev(recency_.end());
  total_ += size;
}

void ThreeDTilesTileCache::forget(const std::string& name) {
  const auto found = index_.find(name);
  if (found == index_.end()) return;
  // The size lives in the list node, so it is subtracted before the node is erased. An unknown
  // name changes nothing.
  total_ -= found->second->second;
  recency_.erase(found->second);
  index_.erase(found);
}

QCoro::Task<> ThreeDTilesTileCache::ensureTileCacheIndex() {
  if (!indexLoad_) {
    // The completer is in place before the load starts, because loadIndex copies it and later
    // callers take its presence as a sign that the load has begun.
    indexLoad_.emplace();
    platform::runDetached(loadIndex());
  }
  const platform::SharedCompleter<void> load = *indexLoad_;
  co_await load.wait();
}

QCoro::Task<> ThreeDTilesTileCache::loadIndex() {
  const platform::SharedCompleter<void> load = *indexLoad_;
  const std::weak_ptr<int> life = life_;
  try {
    const fs::path folder = openFolder_();
    const std::vector<KeptFile> kept = co_await platform::runInBackground([folder] { return scanFolder(folder); });
    if (life.expired()) {
      load.complete();
      co_return;
    }
    // The files come oldest first and each goes to the end of the list, so the newest file ends up
    // as the most recently used.
    for (const KeptFile& file : kept) putMostRecent(file.name, file.size);
    // Set only once the index is filled; until then folder_ is empty and the cache counts as off.
    folder_ = folder;
    if (total_ > kTileCacheSizeLimit) platform::runDetached(evict());
  } catch (const std::exception& error) {
    // A scan that failed in the worker ends here after the cache may have gone.
    if (life.expired()) {
      load.complete();
      co_return;
    }
    // A failure in openFolder_ or in the scan arrives before folder_ is set, so clearing the index
    // leaves the cache consistently off.
    recency_.clear();
    index_.clear();
    total_ = 0;
    platform::logLine(std::string("[g3d-cache] the tile cache is off: ") + error.what());
  }
  // The load never fails: without a folder every tile is fetched upstream.
  load.complete();
}

QCoro::Task<TileFetchResult> ThreeDTilesTileCache::fetchThreeDTile(std::string path, std::string uri,
                                                                   std::map<std::string, std::string> headers) {
  // Overlap is judged by the path alone; a caller that joins gets the first caller's result, and
  // its own uri and headers go unused.
  if (const auto flight = inFlight_.find(path); flight != inFlight_.end()) {
    const platform::SharedCompleter<TileFetchResult> shared = flight->second;
    co_return co_await shared.wait();
  }
  const platform::SharedCompleter<TileFetchResult> shared;
  inFlight_.emplace(path, shared);
  std::exception_ptr failure;
  try {
    shared.complete(co_await fetchOnce(path, std::move(uri), std::move(headers)));
  } catch (...) {
    failure = std::current_exception();
  }
  inFlight_.erase(path);
  if (failure) {
    shared.completeError(failure);
    std::rethrow_exception(failure);
  }
  co_return co_await shared.wait();
}

QCoro::Task<TileFetchResult> ThreeDTilesTileCache::fetchOnce(std::string path, std::string uri,
                                                             std::map<std::string, std::string> headers) {
  co_await ensureTileCacheIndex();
  const std::string name = tileCacheFileName(path);
  if (folder_ && index_.contains(name)) {
    const fs::path file = *folder_ / name;
    std::optional<std::string> bytes = co_await platform::runInBackground([file] { return readFresh(file); });
    if (bytes) {
      // An eviction may have dropped it meanwhile: the bytes are still good to answer.
      if (const auto found = index_.find(name); found != index_.end()) putMostRecent(name, found->second->second);
      co_return TileFetchResult{
          .status = 200, .body = std::move(*bytes), .contentType = std::string(mimeTypeForPath(name)), .fromDisk = true};
    }
    // The file was stale, gone or unreadable. Its entry leaves the index and the total, and the
    // download below can store the tile afresh.
    forget(name);
  }
  // These bytes come from memory but are marked fromDisk, as no request goes upstream for them.
  if (const auto pending = storing_.find(name); pending != storing_.end()) {
    co_return TileFetchResult{
        .status = 200, .body = pending->second, .contentType = std::string(mimeTypeForPath(name)), .fromDisk = true};
  }
  platform::HttpHeaders fields(headers.begin(), headers.end());
  platform::HttpResponse response =
      co_await platform::HttpClient().get(uri, std::move(fields), std::chrono::milliseconds(kTileRequestTimeout));
  TileFetchResult result{
      .status = response.status, .body = std::move(response.body), .contentType = response.header("content-type")};
  // An empty body is answered but not kept. The store gets its own copy of the body, so the caller
  // need not wait for the write.
  if (result.status == 200 && folder_ && !result.body.empty() && !isSessionBoundJson(name, result.body)) {
    platform::runDetached(store(name, result.body));
  }
  co_return result;
}

QCoro::Task<> ThreeDTilesTileCache::store(std::string name, std::string bytes) {
  const fs::path target = *folder_ / name;
  const auto size = static_cast<std::int64_t>(bytes.size());
  const std::weak_ptr<int> life = life_;
  // Copied before the bytes are moved into the worker's task.
  storing_.insert_or_assign(name, bytes);
  std::exception_ptr failure;
  try {
    co_await platform::runInBackground([target, bytes = std::move(bytes)] { writeThrough(target, bytes); });
  } catch (...) {
    failure = std::current_exception();
  }
  // Checked before any member is touched, since the cache may have been destroyed during the
  // write.
  if (life.expired()) co_return;
  // On success the index entry follows with no await in between, so no request on the loop finds
  // the tile in neither place.
  storing_.erase(name);
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& error) {
      // Fetched again next time.
      platform::logLine(std::string("[g3d-cache] a tile was not stored: ") + error.what());
    }
    co_return;
  }
  putMostRecent(name, size);
  if (total_ > kTileCacheSizeLimit) platform::runDetached(evict());
}

QCoro::Task<> ThreeDTilesTileCache::evict() {
  // One eviction runs at a time. A second call may end at once because the running loop reads the
  // total again after each file and so counts tiles stored meanwhile.
  if (evicting_) co_return;
  if (!folder_) co_return;
  evicting_ = true;
  const std::weak_ptr<int> life = life_;
  // Eviction starts above 2 GiB and stops at 80 % of that, about 1.6 GiB; the gap keeps each
  // further store from starting another one.
  while (total_ > kTileCacheEvictionTarget && !recency_.empty()) {
    const std::string name = recency_.front().first;
    // Forgotten before the deletion, so a request that comes in during it does not find the file
    // in the index.
    forget(name);
    const fs::path file = *folder_ / name;
    co_await platform::runInBackground([file] {
      std::error_code ignored;  // a file that is already gone is no loss
      fs::remove(file, ignored);
    });
    if (life.expired()) co_return;
  }
  evicting_ = false;
}

// Making the cache does not touch the disk; the folder is opened at the first index load.
ThreeDTilesTileCache& threeDTilesTileCache() {
  static ThreeDTilesTileCache cache([] { return platform::appCacheSubdirectory({"google3d_tiles"}); });
  return cache;
}

}  // namespace orvane::user_data
