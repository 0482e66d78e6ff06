/*
 * Fetches a station's tide curve and its high and low waters as two separate requests over the
 * same window and merges them into one data set. Either answer is enough for a result: a missing
 * curve leaves the series empty, and missing high and low waters are searched for in the curve.
 * The service class passes the station's id to this fetch.
 */
#include "common/geo/map_app_links.h"
#include "common/net/cached_fetch.h"
#include "common/net/network_time.h"
#include "weather/tides/core/dmi_tide_reader.h"
#include "weather/tides/core/tide_series.h"
#include "weather/tides/core/tide_text_fields.h"
#include "weather/tides/other_station_tides.h"
#include "weather/tides/tide_service_providers.h"
#include "weather/tides/tide_services.h"
#include "weather/tides/tide_station_sources.h"

namespace orvane::weather {

using base::DateTime;
using base::Duration;
using common::net::sunFetchJson;
using common::net::JsonFetchOptions;

std::string dmiTideUrl(const std::string& stationId, const std::string& predictionType, const DateTime& first,
                       const DateTime& last) {
  using common::geo::encodeUriComponent;
  // The two instants are joined with a slash before encoding, so the interval travels as one query
  // value. At ten-minute steps a day has 144 values, so 10000 items hold about 69 days.
  return tideServiceAddress(kDmiBaseUrlKey, kDefaultDmiBaseUrl) +
         "/v2/oceanObs/collections/tidewater/items?stationId=" + encodeUriComponent(stationId) +
         "&predictionType=" + encodeUriComponent(predictionType) + "&datetime=" +
         encodeUriComponent(formatTideUtcSeconds(first) + "/" + formatTideUtcSeconds(last)) + "&limit=10000";
}

TideDataFetch fetchDmiTides(std::string stationId, int days, std::optional<DateTime> from) {
  const DateTime start = tideWindowStart(from, common::net::syncedNowUtc());
  const DateTime first = start - Duration::days(1);
  const DateTime last = start + Duration::days(days);
  const JsonFetchOptions options{.maxAge = Duration::hours(6)};
  const std::string source = tideSourceName(TideProvider::dmi);
  // Both requests are created before either is awaited, so the second need not wait for the first
  // answer.
  auto seriesTask =
      sunFetchJson(source, dmiTideUrl(stationId, "10minutes", first, last), readDmiSeries, kTideCacheKind, options);
  auto extremesTask = sunFetchJson(source, dmiTideUrl(stationId, "minimum_maximum", first, last), readDmiExtremes,
                                   kTideCacheKind, options);
  auto series = co_await seriesTask;
  auto extremes = co_await extremesTask;
  // Past this point at least one answer exists, which the fetch time below relies on. When both
  // failed, the curve's error is the one reported.
  if (!series && !extremes) co_return series.error();
  TideDataSet data;
  // The series has to be in place before the extremes are chosen, because the fallback searches
  // it.
  if (series) data.series = std::move(series->value);
  // A successful but empty list stays empty: only a failed request is made up from the series.
  data.extremes = extremes ? std::move(extremes->value) : findLocalTideExtremes(data.series);
  data.unit = "m";
  // The curve's fetch time wins when both arrived; one cached answer is enough to mark the whole
  // set as cached.
  co_return common::Fetched<TideDataSet>{
      .value = std::move(data),
      .fetchedAt = series ? series->fetchedAt : extremes->fetchedAt,
      .fromCache = (series && series->fromCache) || (extremes && extremes->fromCache),
  };
}

namespace {

class DmiTideService final : public TideService {
 public:
  TideProvider provider() const override { return TideProvider::dmi; }
  TideStationFetch stations() const override { return loadDmiTideStations(); }
  TideDataFetch tides(TideStation station, int days, std::optional<DateTime> from) const override {
    return fetchDmiTides(std::move(station.id), days, from);
  }
};

}  // namespace

const TideService& dmiTideService() {
  static const DmiTideService service;
  return service;
}

}  // namespace orvane::weather
