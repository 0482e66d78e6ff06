/*
 * Serves downloaded bodies through one file per URL on disk. fetchSourceWithFileCache resolves the
 * file's path, answers from that file unless forced, and otherwise sends the request, writes a
 * usable body back and returns it. When the request ends in an HttpError, it reads the file once
 * more before giving the error. File reads and writes go through runInBackground, while resolving
 * the folder and recording in the network log happen in the calling coroutine.
 */
#include "planning/skyglow/skyglow_tile_cache.h"

#include <QDir>
#include <QString>
#include <chrono>
#include <system_error>

#include "common/net/network_log.h"
#include "geodata/elevation/elevation_services.h"
#include "planning/skyglow/core/tile_file_name.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"

namespace orvane::planning {
namespace {

constexpr std::chrono::milliseconds kRequestTimeout{20000};
// The largest body kept or read: an elevation tile's gzip stays far below.
constexpr std::size_t kMaxBodyBytes = 16u << 20;

// The path is taken by value, so the coroutine holds its own copy while the read is under way. A
// path of none gives none, which makes a missing folder look like a cache miss to the callers.
QCoro::Task<std::optional<std::string>> readEntry(std::optional<std::filesystem::path> file) {
  if (!file) co_return std::nullopt;
  co_return co_await platform::runInBackground(
      [file = *file] { return geodata::readTileCacheFile(file, kMaxBodyBytes); });
}

}  // namespace

std::optional<std::filesystem::path> FileCacheFolder::folder() {
  if (folder_) return folder_;
  try {
    const std::filesystem::path candidate =
        std::filesystem::path(QDir::tempPath().toStdString()) / ("orvanepro_" + name_);
    std::error_code error;
    std::filesystem::create_directories(candidate, error);
    // This overload of is_directory may throw, unlike the error_code one used above; the catch
    // below turns that into none as well, because folder_ is still unset at that point.
    if (error || !std::filesystem::is_directory(candidate)) {
      platform::logLine("[skyglow] cannot create " + candidate.string() + ": " + error.message());
      return std::nullopt;
    }
    folder_ = candidate;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[skyglow] no tile cache folder: ") + error.what());
  }
  return folder_;
}

// Allocated once and not destroyed at exit, so the reference handed to a suspended fetch stays
// valid for the life of the process.
FileCacheFolder& skyglowTileCache() {
  static auto* cache = new FileCacheFolder("skyglow_tiles", "skyglow");
  return *cache;
}

std::optional<std::filesystem::path> fileCacheFolder(FileCacheFolder& cache) { return cache.folder(); }

std::optional<std::filesystem::path> fileCacheEntry(FileCacheFolder& cache, const std::string& url) {
  const std::optional<std::filesystem::path> folder = fileCacheFolder(cache);
  if (!folder) return std::nullopt;
  return *folder / tileFileName(QString::fromStdString(url).toStdU16String());
}

QCoro::Task<common::SourceResult<std::string>> fetchSourceWithFileCache(FileCacheFolder& cache, std::string url,
                                                                        bool force) {
  // Resolved once for the whole call, so that both reads and the write use the same file even if
  // forgetFolder() runs while the request is under way.
  const std::optional<std::filesystem::path> file = fileCacheEntry(cache, url);
  const std::string source = cache.logSource();
  if (!force) {
    if (std::optional<std::string> cached = co_await readEntry(file)) {
      common::networkLog().recordCacheHit(source, "cached tile");
      co_return std::move(*cached);
    }
  }
  const auto started = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  };
  // Declared outside the try because a catch handler may not contain co_await: the handler only
  // fills it in, and the fallback read follows after the handler.
  common::SourceError failure;
  try {
    const platform::HttpClient http;
    platform::HttpResponse response =
        co_await http.send({.url = url, .timeout = kRequestTimeout, .maxResponseBytes = kMaxBodyBytes});
    // A 200 with 0 bytes is as unusable as a 404. Both return their error from inside the try, so
    // the fallback to the cached file is not reached for them.
    const bool usable = response.status == 200 && !response.body.empty();
    common::networkLog().recordNetworkFetch(source, usable, elapsed(), "HTTP " + std::to_string(response.status));
    if (!usable) {
      platform::logLine("[skyglow] " + url + " answered " + std::to_string(response.status) +
                        (response.status == 200 ? " with an empty body" : ""));
      if (response.status != 200) co_return common::sourceErrorOfStatus(source, response.status);
      co_return common::SourceError{
          .kind = common::SourceErrorKind::badReply, .source = source, .detail = "answered 200 with an empty body"};
    }
    if (file) {
      // The body is copied for the writer because the original is moved out to the caller
      // afterwards.
      co_await platform::runInBackground(
          [file = *file, body = response.body] { geodata::writeTileCacheFile(file, body); });
    }
    co_return std::move(response.body);
  } catch (const platform::HttpError& error) {
    platform::logLine(std::string("[skyglow] ") + error.what());
    common::networkLog().recordNetworkFetch(source, false, elapsed(),
                                            std::string(platform::httpErrorKindName(error.kind())));
    // current_exception() has to be called inside the handler; after it the error could no longer
    // be converted.
    failure = common::sourceErrorOf(source, std::current_exception());
  }
  // Reached only after an HttpError. For a forced call this is the first look at the file; for an
  // unforced one the earlier read found nothing, but another call may have written the file since.
  std::optional<std::string> cached = co_await readEntry(file);
  if (!cached) co_return failure;
  common::networkLog().recordCacheHit(source, "cached tile in place of a failed request");
  co_return std::move(*cached);
}

QCoro::Task<std::optional<std::string>> fetchWithFileCache(FileCacheFolder& cache, std::string url, bool force) {
  co_return (co_await fetchSourceWithFileCache(cache, std::move(url), force)).valueOrNone();
}

}  // namespace orvane::planning
