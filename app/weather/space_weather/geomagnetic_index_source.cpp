/*
 * Holds the time spans of the Dst and Hp30 charts and fetches the two series. Each span is one
 * shared notifier, and neither fetch reads it, so changing a span starts no request here. Both
 * fetches hand their address and parser to sunFetchJson under one cache kind.
 */
#include "weather/space_weather/geomagnetic_index_source.h"

#include "common/net/cached_fetch.h"
#include "weather/space_weather/core/geomagnetic_index_series.h"
#include "weather/space_weather/space_weather_services.h"

namespace orvane::weather {
namespace {

constexpr const char* kCacheKind = "space_weather";

}  // namespace

platform::ValueNotifier<base::Duration>& dstRangeWindow() {
  // Created on the first call; returning a reference lets all callers change and watch the same
  // object.
  static platform::ValueNotifier<base::Duration> window(base::Duration::days(7));
  return window;
}

platform::ValueNotifier<base::Duration>& hp30RangeWindow() {
  static platform::ValueNotifier<base::Duration> window(base::Duration::days(3));
  return window;
}

std::string hp30RequestUrl(const base::DateTime& now) {
  return spaceWeatherServiceAddress(kGfzKpBaseUrlKey, kDefaultGfzKpBaseUrl) + hp30RequestPath(now);
}

QCoro::Task<common::SourceResult<common::Fetched<std::vector<TimedValue>>>> fetchDstSeries() {
  co_return co_await common::sunFetchJson("SWPC Kyoto Dst", swpcProductUrl("/products/kyoto-dst.json"), &parseDstSeries,
                                          kCacheKind);
}

QCoro::Task<common::SourceResult<common::Fetched<std::vector<TimedValue>>>> fetchHp30Series(base::DateTime now) {
  // The requested range is fixed by `now` when the fetch starts.
  co_return co_await common::sunFetchJson("GFZ Hp30", hp30RequestUrl(now), &parseHp30Series, kCacheKind);
}

}  // namespace orvane::weather
