#include "map/engines/raster_tile_fetcher.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "map/engines/core/tile_urls.h"
#include "map/engines/tile_catalogue_settings.h"
#include "platform/core/app_directories.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"

namespace orvane::map {
namespace {

std::string memoryKey(const std::string& cacheId, int x, int y, int z) {
  return cacheId + "/" + std::to_string(z) + "/" + std::to_string(x) + "/" + std::to_string(y);
}

// One URL per host: the tile expanded with each subdomain in turn, starting
// at the one the template would pick, or the single URL without subdomains.
std::vector<std::string> hostUrls(const TileSourceDefinition& source, int x, int y, int z) {
  if (source.subdomains.empty()) return {expandTileUrl(source, x, y, z)};
  const auto n = static_cast<long>(source.subdomains.size());
  const long first = ((static_cast<long>(x) + y) % n + n) % n;
  std::vector<std::string> urls;
  for (long i = 0; i < n; ++i) {
    urls.push_back(expandTileUrl(source, x, y, z, source.subdomains[static_cast<std::size_t>((first + i) % n)]));
  }
  return urls;
}

}  // namespace

RasterTileFetcher& RasterTileFetcher::instance() {
  static RasterTileFetcher fetcher(platform::cachesDirectory() / "raster_tiles");
  return fetcher;
}

RasterTileFetcher::RasterTileFetcher(std::filesystem::path diskCacheRoot, std::size_t memoryEntries, RasterTileTiming timing)
    : diskCacheRoot_(std::move(diskCacheRoot)), memoryEntries_(memoryEntries), timing_(timing) {}

QCoro::Task<std::optional<std::string>> RasterTileFetcher::fetchRasterTile(TileSourceDefinition source, int x, int y,
                                                                           int z, bool useCache, std::string cacheId) {
  if (z > source.maxZoom) co_return std::nullopt;
  struct InFlight {
    int& count;
    explicit InFlight(int& c) : count(c) { ++count; }
    ~InFlight() { --count; }
  } inFlight(inFlight_);
  if (useCache) {
    if (auto cached = memoryCached(cacheId, x, y, z)) co_return cached;
    if (auto onDisk = fetchFromDisk(cacheId, x, y, z)) {
      remember(memoryKey(cacheId, x, y, z), *onDisk);
      co_return onDisk;
    }
  }
  const std::vector<std::string> urls = hostUrls(source, x, y, z);
  const TileHostSettings hosts = tileHostSettings();
  const platform::HttpClient client;
  std::string lastError;
  for (int round = 0; round < 3; ++round) {
    if (round > 0) co_await platform::delay(timing_.pauseBetweenRounds);
    const auto limit = round < 2 ? timing_.earlyTryLimit : timing_.lastTryLimit;
    for (const std::string& url : urls) {
      try {
        platform::HttpHeaders headers;
        headers.emplace_back("User-Agent", tileUserAgentFor(url, hosts));
        const auto response = co_await client.get(url, std::move(headers), limit);
        if (response.ok() && !response.body.empty()) {
          if (useCache) {
            remember(memoryKey(cacheId, x, y, z), response.body);
            storeOnDisk(cacheId, x, y, z, response.body);
          }
          co_return response.body;
        }
        lastError = "status " + std::to_string(response.status);
      } catch (const platform::HttpError& error) {
        lastError = error.what();
      }
    }
  }
  platform::logLine("[raster] tile " + cacheId + " " + std::to_string(z) + "/" + std::to_string(x) + "/" +
                    std::to_string(y) + " not fetched: " + lastError);
  co_return fetchFromDisk(cacheId, x, y, z);
}

void RasterTileFetcher::clearMemoryCache() {
  memory_.clear();
  memoryOrder_.clear();
}

std::optional<std::string> RasterTileFetcher::memoryCached(const std::string& cacheId, int x, int y, int z) {
  const auto it = memory_.find(memoryKey(cacheId, x, y, z));
  if (it == memory_.end()) return std::nullopt;
  memoryOrder_.splice(memoryOrder_.begin(), memoryOrder_, it->second.order);
  return it->second.bytes;
}

void RasterTileFetcher::remember(std::string key, std::string bytes) {
  if (const auto it = memory_.find(key); it != memory_.end()) {
    it->second.bytes = std::move(bytes);
    memoryOrder_.splice(memoryOrder_.begin(), memoryOrder_, it->second.order);
    return;
  }
  memoryOrder_.push_front(key);
  memory_.emplace(std::move(key), Entry{std::move(bytes), memoryOrder_.begin()});
  while (memoryOrder_.size() > memoryEntries_) {
    memory_.erase(memoryOrder_.back());
    memoryOrder_.pop_back();
  }
}

std::filesystem::path RasterTileFetcher::diskPath(const std::string& cacheId, int x, int y, int z) const {
  return diskCacheRoot_ / cacheId / std::to_string(z) / std::to_string(x) / (std::to_string(y) + ".tile");
}

std::optional<std::string> RasterTileFetcher::fetchFromDisk(const std::string& cacheId, int x, int y, int z) const {
  if (cacheId.empty()) return std::nullopt;
  std::ifstream in(diskPath(cacheId, x, y, z), std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

void RasterTileFetcher::storeOnDisk(const std::string& cacheId, int x, int y, int z, const std::string& bytes) const {
  if (cacheId.empty()) return;
  const auto path = diskPath(cacheId, x, y, z);
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  // Written aside and renamed, so a reader never sees half a tile.
  const auto partial = path.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      platform::logLine("[raster] tile cache write failed: " + partial);
      return;
    }
  }
  std::filesystem::rename(partial, path, error);
  if (error) platform::logLine("[raster] tile cache rename failed: " + path.string() + ": " + error.message());
}

bool isUncachedStyle(HomeMapStyle style) {
  return style == HomeMapStyle::amapStandard || style == HomeMapStyle::amapHybrid || isTencentStyle(style) ||
         isBaiduStyle(style);
}

std::string tileCacheIdOf(HomeMapStyle style) { return std::string(styleId(style)); }

}  // namespace orvane::map
