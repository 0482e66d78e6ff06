/*
 * Keeps one process-wide table of place names in memory and writes it whole to a preference
 * whenever a name is remembered. Lookups read only the memory, so stored names are found once the
 * start-up loader has installed them. fetchReversePlaceName is independent of the table: it asks
 * the network and returns the name without remembering it.
 */
#include "home/search/place_name_cache.h"

#include <exception>
#include <utility>

#include "common/net/geo_host_fallback.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/uncaught_error.h"

namespace orvane::home {
namespace {

// An empty optional means that no table was installed or started yet, which differs from a table
// without names: only the latter is saved.
std::optional<PlaceNameTable>& cache() {
  static std::optional<PlaceNameTable> table;
  return table;
}

}  // namespace

void PlaceNameCache::rememberPlaceName(const std::string& name, double latitude, double longitude) {
  if (name.empty()) return;
  // Without a table a new one starts with this name alone, and the save below replaces the stored
  // list by it. Earlier names therefore survive only if the loader has run before.
  if (!cache()) cache().emplace();
  cache()->put(placePointKey(latitude, longitude), name);
  savePlaceNameCache();
}

std::optional<std::string> PlaceNameCache::lookupPlaceName(double latitude, double longitude) {
  if (!cache()) return std::nullopt;
  return cache()->lookup(latitude, longitude);
}

nlohmann::json PlaceNameCache::placeNameCacheToJson() {
  return cache() ? cache()->toJson() : nlohmann::json::array();
}

void PlaceNameCache::install(PlaceNameTable table) { cache() = std::move(table); }

// The table is complete before it is assigned, so a throw from fromJson leaves the old one in
// place.
void PlaceNameCache::placeNameCacheFromJson(const nlohmann::json& list) { cache() = PlaceNameTable::fromJson(list); }

void PlaceNameCache::savePlaceNameCache() {
  if (!cache()) return;
  // Serialising is inside the try as well: dump() throws on a name that is not valid UTF-8.
  try {
    platform::Preferences::instance().setString(kPreferenceKey, cache()->toJson().dump());
  } catch (...) {
    platform::logLine("Failed to save local region: " + platform::describeError(std::current_exception()));
  }
}

bool PlaceNameCache::exists() { return cache().has_value(); }

void PlaceNameCache::resetForTesting() { cache().reset(); }

platform::HttpHeaders reverseGeocodeHeaders() {
  return {{"Accept", "application/json"}, {"User-Agent", "Orvane Zuzur (desktop photography planner)"}};
}

QCoro::Task<ReverseNameResult> fetchReversePlaceName(std::string url, double latitude, double longitude,
                                                     std::string language) {
  // Built apart from the co_await: GCC 12 mishandles aggregate temporaries
  // inside a co_await expression.
  common::GeoFetchOptions options{.headers = reverseGeocodeHeaders(),
                                  .timeout = kReverseGeocodeTimeout,
                                  .language = std::move(language),
                                  .latitude = latitude,
                                  .longitude = longitude};
  const nlohmann::json answer =
      co_await common::getJsonWithFallback(std::move(url), "reverse", "osm", std::move(options));
  // An answer of an unexpected shape is logged and ends as the empty result below.
  try {
    co_return placeNameFromReverseResult(answer);
  } catch (...) {
    platform::logLine("[place-name] reverse answer not read: " + platform::describeError(std::current_exception()));
  }
  co_return ReverseNameResult{};
}

}  // namespace orvane::home
