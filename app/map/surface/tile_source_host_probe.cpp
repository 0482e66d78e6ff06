/*
 * Probes a tile host with one request, times the answer and stores a health grade for the URL.
 * probeTileSource turns a style into a tile URL and passes it to probeTileUrl, which does the work
 * and counts itself in flight meanwhile. The timing settings are a shared mutable object, copied
 * once at the start of a probe, so a later change does not affect one already waiting.
 */
#include "map/surface/tile_source_host_probe.h"

#include <exception>
#include <string>

#include "map/engines/core/tile_source_catalogue.h"
#include "map/engines/core/tile_urls.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/overlays/controller/core/tile_host_key.h"
#include "map/state/tile_source_host_health.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"

namespace orvane::map {

TileSourceProbeTiming& tileSourceProbeTiming() {
  static TileSourceProbeTiming timing;
  return timing;
}

namespace {

int& probesInFlight() {
  static int count = 0;
  return count;
}

}  // namespace

int tileSourceProbesInFlight() { return probesInFlight(); }

QCoro::Task<> probeTileSource(HomeMapStyle style) {
  const std::optional<TileSourceDefinition> source = tileSourceFor(style, currentTileCatalogueInputs());
  if (!source || source->urlTemplate.empty()) co_return;
  co_await probeTileUrl(expandTileUrl(*source, 0, 0, 1));
}

QCoro::Task<> probeTileUrl(std::string url) {
  // A source whose host is not set (a machine kept off the tile services) has nothing to ask.
  if (tileHostKey(url).empty()) co_return;
  const TileSourceProbeTiming timing = tileSourceProbeTiming();
  ++probesInFlight();
  // Lowers the count on each way out of the coroutine. It is destroyed after setTileHostHealth
  // below, so a probe leaves the count only once its result has been handed over.
  struct InFlight {
    ~InFlight() { --probesInFlight(); }
  } inFlight;
  const auto started = std::chrono::steady_clock::now();
  // The starting value stands for failure: an exception, a status other than 200 or an empty body
  // leaves it unchanged.
  HomeMapTileSourceHostHealth health = HomeMapTileSourceHostHealth::unreachable;
  try {
    platform::HttpHeaders headers{{"User-Agent", tileUserAgentFor(url, currentTileCatalogueInputs().hosts)}};
    const platform::HttpResponse response = co_await platform::HttpClient().get(url, std::move(headers), timing.limit);
    if (response.status == 200 && !response.body.empty()) {
      // With the default timing an answer after 2500 ms is still working and one after 2600 ms is
      // slow.
      health = std::chrono::steady_clock::now() - started <= timing.slowAnswer ? HomeMapTileSourceHostHealth::working
                                                                              : HomeMapTileSourceHostHealth::slow;
    } else {
      platform::logLine("[home-map] tile host probe: " + platform::redactedUrl(url) + " answered HTTP " +
                        std::to_string(response.status) + (response.body.empty() ? " with no body" : ""));
    }
  } catch (const std::exception& error) {
    // The address's query can carry the style's key: only the redacted form is logged.
    platform::logLine("[home-map] tile host probe failed: " + platform::redactedUrl(url) + ": " + error.what());
  }
  setTileHostHealth(url, health);
}

}  // namespace orvane::map
