/*
 * Combines three requests for one station: the predicted curve, the predicted high and low waters,
 * and the latest observed height. The first two carry the result, and one of them is enough. The
 * observation is an extra that never makes the fetch fail. All three use the same window, from a
 * day before the start to the requested number of days after it.
 */
#include "common/geo/map_app_links.h"
#include "common/net/cached_fetch.h"
#include "common/net/network_time.h"
#include "weather/tides/core/iwls_tide_reader.h"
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

namespace {

// Serves all three requests; the resolution parameter is added only for the two hourly ones, so
// the high and low waters are asked for without a fixed step.
std::string iwlsDataUrl(const std::string& stationId, const std::string& code, const DateTime& first,
                        const DateTime& last, bool hourly) {
  return tideServiceAddress(kDfoBaseUrlKey, kDefaultDfoBaseUrl) + "/api/v1/stations/" + common::geo::encodeUriComponent(stationId) +
         "/data?time-series-code=" + code + "&from=" + formatIwlsTime(first) + "&to=" + formatIwlsTime(last) +
         (hourly ? "&resolution=SIXTY_MINUTES" : "");
}

}  // namespace

TideDataFetch fetchIwlsTides(std::string stationId, int days, std::optional<DateTime> from) {
  const DateTime start = tideWindowStart(from, common::net::syncedNowUtc());
  const DateTime first = start - Duration::days(1);
  const DateTime last = start + Duration::days(days);
  const JsonFetchOptions predictions{.maxAge = Duration::hours(6)};
  const std::string source = tideSourceName(TideProvider::dfo);
  // The three requests are created before the first is awaited, so they can run side by side.
  auto seriesTask = sunFetchJson(source, iwlsDataUrl(stationId, "wlp", first, last, true), readIwlsSeries,
                                 kTideCacheKind, predictions);
  auto hiloTask = sunFetchJson(source, iwlsDataUrl(stationId, "wlp-hilo", first, last, false), readIwlsHiLo,
                               kTideCacheKind, predictions);
  // The observation is requested with default options instead of the six-hour age given to the
  // predictions.
  auto latestTask = sunFetchJson(source, iwlsDataUrl(stationId, "wlo", first, last, true), readIwlsLatest,
                                 kTideCacheKind, JsonFetchOptions{});
  auto series = co_await seriesTask;
  auto hilo = co_await hiloTask;
  auto latest = co_await latestTask;
  // A failed observation is not looked at here. If only the high and low waters failed, the
  // extremes simply stay empty.
  if (!series && !hilo) co_return series.error();
  TideDataSet data;
  if (series) data.series = std::move(series->value);
  if (hilo) data.extremes = std::move(hilo->value);
  // Two checks are needed: the request may have failed, or it succeeded and the answer held no
  // observation.
  if (latest && latest->value) {
    data.observedAt = latest->value->first;
    data.observedHeight = latest->value->second;
  }
  data.unit = "m";
  // Fetch time and cached flag describe the predictions alone; the observation's own are left out.
  // The high and low water answer must exist when the curve does not, because of the check above.
  co_return common::Fetched<TideDataSet>{
      .value = std::move(data),
      .fetchedAt = series ? series->fetchedAt : hilo->fetchedAt,
      .fromCache = (series && series->fromCache) || (hilo && hilo->fromCache),
  };
}

namespace {

class IwlsTideService final : public TideService {
 public:
  TideProvider provider() const override { return TideProvider::dfo; }
  TideStationFetch stations() const override { return loadDfoTideStations(); }
  TideDataFetch tides(TideStation station, int days, std::optional<DateTime> from) const override {
    return fetchIwlsTides(std::move(station.id), days, from);
  }
};

}  // namespace

const TideService& iwlsTideService() {
  // The service has no fields, so one constant object can serve all callers.
  static const IwlsTideService service;
  return service;
}

}  // namespace orvane::weather
