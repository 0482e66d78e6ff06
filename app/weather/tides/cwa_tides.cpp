/*
 * Turns one forecast answer into tide data for a single station. The reader takes the station's
 * high and low waters inside the time window out of the answer, and the height series between them
 * is interpolated here. The service object at the end passes its calls on to this fetch and to the
 * station list loader.
 */
#include "common/net/cached_fetch.h"
#include "common/net/network_time.h"
#include "weather/tides/core/cwa_tide_reader.h"
#include "weather/tides/core/tide_series.h"
#include "weather/tides/other_station_tides.h"
#include "weather/tides/tide_service_providers.h"
#include "weather/tides/tide_services.h"
#include "weather/tides/tide_station_sources.h"

namespace orvane::weather {

using base::DateTime;
using base::Duration;
using common::net::sunFetchJson;
using common::net::JsonFetchOptions;

TideDataFetch fetchCwaTides(std::string stationId, int days, std::optional<DateTime> from) {
  const DateTime start = tideWindowStart(from, common::net::syncedNowUtc());
  // The window opens a day before the start: a start of 10 March 00:00 with 3 days gives 9 March
  // 00:00 to 13 March 00:00.
  const DateTime windowStart = start - Duration::days(1);
  const DateTime windowEnd = start + Duration::days(days);
  // The same request as the station list: one cached answer serves both.
  auto fetched = co_await sunFetchJson(
      tideSourceName(TideProvider::cwa), cwaTideForecastUrl(),
      [stationId, windowStart, windowEnd](const nlohmann::json& answer) {
        return readCwaTides(answer, stationId, windowStart, windowEnd);
      },
      kTideCacheKind, JsonFetchOptions{.maxAge = Duration::hours(6)});
  if (!fetched) co_return fetched.error();
  TideDataSet data;
  // Interpolation reads the extremes, so it has to run before the next line moves them away.
  data.series = interpolateTideExtremes(fetched->value);
  data.extremes = std::move(fetched->value);
  data.unit = "m";
  co_return common::Fetched<TideDataSet>{
      .value = std::move(data), .fetchedAt = fetched->fetchedAt, .fromCache = fetched->fromCache};
}

namespace {

class CwaTideService final : public TideService {
 public:
  TideProvider provider() const override { return TideProvider::cwa; }
  TideStationFetch stations() const override { return loadCwaTideStations(); }
  TideDataFetch tides(TideStation station, int days, std::optional<DateTime> from) const override {
    return fetchCwaTides(std::move(station.id), days, from);
  }
};

}  // namespace

const TideService& cwaTideService() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const CwaTideService service;
  return service;
}

}  // namespace orvane::weather
