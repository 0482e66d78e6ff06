/*
 * Answers a tile request from the cheapest source that has it: the memory cache, then the offline
 * store, then the network. fetchRasterTileAnswer runs that path and calls fetchTileBytes once per
 * try, which turns statuses and exceptions into an answer kind. Failure times steer the host order
 * of later fetches, while the process-wide transport failure count decides whether a fetch may
 * make another pass. Other fetches can run at each co_await, and none of this state is locked, so
 * all of it has to stay on one thread.
 */
#include "map/engines/raster_tile_fetcher.h"

#include <QTimer>

#include <vector>

#include "map/engines/core/tile_host_order.h"
#include "map/engines/core/tile_urls.h"
#include "geodata/offline_packs/mbtiles_stores.h"
#include "geodata/offline_packs/offline_tile_capture.h"
#include "map/engines/google_tile_host.h"
#include "map/engines/ports.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/state/tile_source_host_health.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"

namespace orvane::map {
namespace {

using Clock = std::chrono::steady_clock;

// The source's name in log lines: its provider key, else the URL's host.
std::string sourceName(const TileSourceDefinition& source, const std::string& url) {
  if (source.providerKey) return *source.providerKey;
  const auto scheme = url.find("://");
  const auto start = scheme == std::string::npos ? 0 : scheme + 3;
  // Without a path, query or fragment the count is npos - start, which substr cuts at the end of
  // the string.
  std::string host = url.substr(start, url.find_first_of("/?#", start) - start);
  // The host alone: no port (an IPv6 address keeps its brackets).
  if (const auto colon = host.rfind(':'); colon != std::string::npos && host.find(']', colon) == std::string::npos) {
    host.erase(colon);
  }
  return host;
}

struct UsageCounts {
  std::map<std::string, int> counts;
  QTimer* timer = nullptr;
};

UsageCounts& usageCounts() {
  static UsageCounts usage;
  return usage;
}

}  // namespace

int& tileNetworkFailureCount() {
  static int count = 0;
  return count;
}

void flushTileUsage() {
  UsageCounts& usage = usageCounts();
  // The batch is taken out before any call, so a tile counted while record runs lands in a fresh
  // map and does not disturb the loop. With no recorder set, the batch is dropped.
  const auto counts = std::exchange(usage.counts, {});
  const auto& record = mapEnginesShellPort.get().recordProviderUsage;
  if (!record) return;
  for (const auto& [provider, count] : counts) record(provider, count);
}

void recordTileUsage(const std::string& providerKey) {
  UsageCounts& usage = usageCounts();
  ++usage.counts[providerKey];
  if (usage.timer == nullptr) {
    // One timer for every provider, for the process.
    usage.timer = new QTimer();
    usage.timer->setSingleShot(true);
    QObject::connect(usage.timer, &QTimer::timeout, [] { flushTileUsage(); });
  }
  // A running timer is not restarted, or steady traffic would keep pushing the flush back. Tiles
  // at 0 s and 3 s both go out at 5 s.
  if (!usage.timer->isActive()) usage.timer->start(5000);
}

// A source without a provider key compares unequal to both names, so it is never a Google one.
bool isGoogleTileSource(const TileSourceDefinition& source) {
  return source.providerKey == "google_china_tiles" || source.providerKey == "google_official_tiles";
}

RasterTileFetcher& RasterTileFetcher::instance() {
  static RasterTileFetcher fetcher;
  return fetcher;
}

RasterTileFetcher::RasterTileFetcher(std::size_t memoryEntries, RasterTileTiming timing)
    : memoryEntries_(memoryEntries), timing_(timing) {}

// `source` is a reference held across the wait, so the caller has to keep it alive until the task
// ends; fetchRasterTileAnswer does so with its own by-value copy.
QCoro::Task<RasterTileAnswer> RasterTileFetcher::fetchTileBytes(const TileSourceDefinition& source, std::string url,
                                                                std::chrono::milliseconds limit, int z) {
  const std::string name = sourceName(source, url);
  const auto started = Clock::now();
  std::string errorType;
  try {
    platform::HttpHeaders headers{{"User-Agent", tileUserAgentFor(url, tileHostSettings())}};
    const platform::HttpResponse response = co_await platform::HttpClient().get(url, std::move(headers), limit);
    if (response.status == 200 && !response.body.empty()) {
      // With the default times an answer after 2600 ms still brings its tile but grades the host
      // slow; an early try is cut off at 3000 ms.
      const bool quick = Clock::now() - started <= timing_.slowAnswer;
      setTileHostHealth(url, quick ? HomeMapTileSourceHostHealth::working : HomeMapTileSourceHostHealth::slow);
      co_return RasterTileAnswer{RasterTileAnswer::Kind::tile, response.body};
    }
    // insert reports true only for a new key, so a repeated status at the same zoom stays silent
    // until clearMemoryCache empties the set.
    if (loggedFailures_.insert(name + ":" + std::to_string(response.status) + ":" + std::to_string(z)).second) {
      platform::logLine("URL tile source " + name + " failed at z" + std::to_string(z) + " with HTTP " +
                        std::to_string(response.status));
    }
    // A 404, say, is a failure here but leaves tileNetworkFailureCount alone, so by itself it
    // earns the fetch no second pass.
    const bool noContent = response.status == 204 || (response.status == 200 && response.body.empty());
    co_return RasterTileAnswer{noContent ? RasterTileAnswer::Kind::noContent : RasterTileAnswer::Kind::failed};
  } catch (const platform::HttpError& error) {
    errorType = platform::httpErrorKindName(error.kind());
  } catch (const std::exception&) {
    // Anything else thrown on the way counts as a failed try as well.
    errorType = "exception";
  }
  // Reached only after an exception, as each HTTP answer has returned above. This count is what
  // lets fetchRasterTileAnswer start another pass.
  ++tileNetworkFailureCount();
  if (loggedFailures_.insert(name + ":" + errorType + ":" + std::to_string(z)).second) {
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
    platform::logLine("URL tile source " + name + " failed at z" + std::to_string(z) + " after " +
                      std::to_string(took) + " ms: " + errorType);
  }
  co_return RasterTileAnswer{};
}

QCoro::Task<std::optional<std::string>> RasterTileFetcher::fetchRasterTile(TileSourceDefinition source, int x, int y,
                                                                           int z, bool useCache,
                                                                           std::string cacheName) {
  RasterTileAnswer answer = co_await fetchRasterTileAnswer(std::move(source), x, y, z, useCache, std::move(cacheName));
  if (answer.kind != RasterTileAnswer::Kind::tile) co_return std::nullopt;
  co_return std::move(answer.bytes);
}

QCoro::Task<RasterTileAnswer> RasterTileFetcher::fetchRasterTileAnswer(TileSourceDefinition source, int x, int y,
                                                                       int z, bool useCache, std::string cacheName) {
  using Kind = RasterTileAnswer::Kind;
  // Refused before anything is counted or asked, so a zoom too deep harms no host's record.
  if (z > source.maxZoom) co_return RasterTileAnswer{};
  // Counts down in the destructor, so each co_return, an exception or a destroyed coroutine leaves
  // the count right. It refers to the fetcher's member, so the fetcher must outlive its tasks.
  struct InFlight {
    int& count;
    explicit InFlight(int& c) : count(c) { ++count; }
    ~InFlight() { --count; }
  } inFlight(inFlight_);
  // Built without a chosen subdomain, so a tile is found again whichever host brought it.
  // memoryCached builds its key the same way.
  const std::string cacheKey = expandTileUrl(source, x, y, z);
  if (useCache) {
    if (auto cached = memoryLookup(cacheKey)) co_return RasterTileAnswer{Kind::tile, std::move(*cached)};
    if (auto offline = geodata::readOfflineTileFor(cacheName, {x, y, z})) {
      remember(cacheKey, *offline);
      co_return RasterTileAnswer{Kind::tile, std::move(*offline)};
    }
  }
  // Compared again before each later pass. The counter is shared, so a time-out in another fetch
  // running meanwhile counts too.
  const int failuresAtStart = tileNetworkFailureCount();
  const auto now = Clock::now();
  // The order is settled once for all passes; failures recorded below affect later fetches only.
  const auto order = tileHostOrder(source.subdomains, x, y, [&](const std::string& subdomain) {
    const auto found = failureTimes_.find(source.urlTemplate + "#" + subdomain);
    return found != failureTimes_.end() && now - found->second < timing_.subdomainPenalty;
  });
  const std::size_t n = order.size();
  std::string lastUrl;
  bool answeredEmpty = false;
  // With two hosts, tries 0 to 3 are passes one and two at 3 s each, and tries 4 and 5 are pass
  // three at 6 s. If all time out, that is about 12 + 12 s plus two pauses of 0.4 s, or 24.8 s.
  for (std::size_t attempt = 0; attempt < 3 * n; ++attempt) {
    if (attempt > 0 && attempt % n == 0) {
      // Only transport errors earn another pass: an HTTP refusal would repeat.
      if (tileNetworkFailureCount() == failuresAtStart) break;
      co_await platform::delay(timing_.pauseBetweenRounds);
    }
    const std::optional<std::string>& subdomain = order[attempt % n];
    lastUrl = expandTileUrl(source, x, y, z, subdomain);
    const auto limit = attempt < 2 * n ? timing_.earlyTryLimit : timing_.lastTryLimit;
    RasterTileAnswer answer = co_await fetchTileBytes(source, lastUrl, limit, z);
    if (answer.kind == Kind::tile) {
      if (useCache) remember(cacheKey, answer.bytes);
      if (isGoogleTileSource(source)) resetGoogleTileFailures();
      if (useCache) geodata::captureOfflineTile(answer.bytes, cacheName, x, y, z);
      // Cache hits have returned earlier, so only tiles from the network count as provider usage.
      if (source.providerKey) recordTileUsage(*source.providerKey);
      co_return answer;
    }
    // The other hosts are still asked: one of them may hold the tile.
    if (answer.kind == Kind::noContent) {
      answeredEmpty = true;
    } else if (subdomain) {
      // A later success does not remove this entry; it stops mattering once subdomainPenalty has
      // passed.
      failureTimes_[source.urlTemplate + "#" + *subdomain] = Clock::now();
    }
  }
  // A host that said it has no tile here answered: that is no outage.
  if (!answeredEmpty) {
    // Runs after the last try, so a fetch adds at most one Google failure however many tries it
    // made.
    setTileHostHealth(lastUrl, HomeMapTileSourceHostHealth::unreachable);
    if (isGoogleTileSource(source)) countGoogleTileFailure();
  }
  // A fetch of the same tile running alongside may have stored it meanwhile.
  if (useCache) {
    if (auto offline = geodata::readOfflineTileFor(cacheName, {x, y, z})) {
      co_return RasterTileAnswer{Kind::tile, std::move(*offline)};
    }
  }
  co_return RasterTileAnswer{answeredEmpty ? Kind::noContent : Kind::failed};
}

// The map and the list must be emptied together, as each Entry holds an iterator into the list.
// Failure times stay, so penalised subdomains remain at the back.
void RasterTileFetcher::clearMemoryCache() {
  memory_.clear();
  memoryOrder_.clear();
  loggedFailures_.clear();
}

std::optional<std::string> RasterTileFetcher::memoryCached(const TileSourceDefinition& source, int x, int y, int z) {
  return memoryLookup(expandTileUrl(source, x, y, z));
}

std::optional<std::string> RasterTileFetcher::memoryLookup(const std::string& key) {
  const auto it = memory_.find(key);
  if (it == memory_.end()) return std::nullopt;
  // splice moves the list node without invalidating iterators, so the stored `order` stays good.
  memoryOrder_.splice(memoryOrder_.begin(), memoryOrder_, it->second.order);
  return it->second.bytes;
}

void RasterTileFetcher::remember(std::string key, std::string bytes) {
  if (const auto it = memory_.find(key); it != memory_.end()) {
    it->second.bytes = std::move(bytes);
    memoryOrder_.splice(memoryOrder_.begin(), memoryOrder_, it->second.order);
    return;
  }
  // The key is copied into the list before it is moved into the map.
  memoryOrder_.push_front(key);
  memory_.emplace(std::move(key), Entry{std::move(bytes), memoryOrder_.begin()});
  while (memoryOrder_.size() > memoryEntries_) {
    // The map entry goes first, because its key is read from the list node that pop_back destroys.
    // With a limit of 0 even the new tile is dropped at once.
    memory_.erase(memoryOrder_.back());
    memoryOrder_.pop_back();
  }
}

// The fetcher does not ask this itself: the caller's `useCache` alone decides.
bool isUncachedStyle(HomeMapStyle style) {
  return style == HomeMapStyle::amapStandard || style == HomeMapStyle::amapHybrid || isTencentStyle(style) ||
         isBaiduStyle(style);
}

std::string tileCacheIdOf(HomeMapStyle style) { return std::string(styleId(style)); }

}  // namespace orvane::map
