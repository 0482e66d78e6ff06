#include "common/net/network_time.h"
#include "weather/tides/core/cwa_tide_reader.h"
#include "weather/tides/core/tide_series.h"
#include "weather/tides/other_station_tides.h"
#include "weather/tides/tide_services.h"
#include "weather/tides/tide_station_sources.h"

namespace orvane::weather {

using base::DateTime;
using base::Duration;
using common::net::FetchResult;
using common::net::JsonFetchOptions;
using common::net::sunFetchJson;

TideDataFetch fetchCwaTides(std::string stationId, int days, std::optional<DateTime> from) {
  const DateTime start = tideWindowStart(from, common::net::syncedNowUtc());
  const DateTime windowStart = start - Duration::days(1);
  const DateTime windowEnd = start + Duration::days(days);
  // The same request as the station list: one cached answer serves both.
  auto fetched = co_await sunFetchJson(
      cwaTideForecastUrl(),
      [stationId, windowStart, windowEnd](const nlohmann::json& answer) {
        return readCwaTides(answer, stationId, windowStart, windowEnd);
      },
      kTideCacheKind, JsonFetchOptions{.maxAge = Duration::hours(6)});
  if (fetched.outcome || !fetched.value) co_return FetchResult<TideDataSet>{.outcome = fetched.outcome};
  TideDataSet data;
  data.series = interpolateTideExtremes(*fetched.value);
  data.extremes = std::move(*fetched.value);
  data.unit = "m";
  co_return FetchResult<TideDataSet>{
      .value = std::move(data), .fetchedAt = fetched.fetchedAt, .fromCache = fetched.fromCache};
}

}  // namespace orvane::weather
