#include "common/net/network_time.h"
#include "weather/tides/core/iwls_tide_reader.h"
#include "weather/tides/core/tide_series.h"
#include "weather/tides/other_station_tides.h"
#include "weather/tides/tide_services.h"

namespace orvane::weather {

using base::DateTime;
using base::Duration;
using common::net::FetchResult;
using common::net::JsonFetchOptions;
using common::net::sunFetchJson;

namespace {

std::string iwlsDataUrl(const std::string& stationId, const std::string& code, const DateTime& first,
                        const DateTime& last, bool hourly) {
  return tideServiceAddress(kDfoBaseUrlKey, kDefaultDfoBaseUrl) + "/api/v1/stations/" + stationId +
         "/data?time-series-code=" + code + "&from=" + formatIwlsTime(first) + "&to=" + formatIwlsTime(last) +
         (hourly ? "&resolution=SIXTY_MINUTES" : "");
}

}  // namespace

TideDataFetch fetchIwlsTides(std::string stationId, int days, std::optional<DateTime> from) {
  const DateTime start = tideWindowStart(from, common::net::syncedNowUtc());
  const DateTime first = start - Duration::days(1);
  const DateTime last = start + Duration::days(days);
  const JsonFetchOptions predictions{.maxAge = Duration::hours(6)};
  auto seriesTask =
      sunFetchJson(iwlsDataUrl(stationId, "wlp", first, last, true), readIwlsSeries, kTideCacheKind, predictions);
  auto hiloTask =
      sunFetchJson(iwlsDataUrl(stationId, "wlp-hilo", first, last, false), readIwlsHiLo, kTideCacheKind, predictions);
  auto latestTask = sunFetchJson(iwlsDataUrl(stationId, "wlo", first, last, true), readIwlsLatest, kTideCacheKind,
                                 JsonFetchOptions{});
  auto series = co_await seriesTask;
  auto hilo = co_await hiloTask;
  auto latest = co_await latestTask;
  if (series.outcome && hilo.outcome) co_return FetchResult<TideDataSet>{.outcome = series.outcome};
  TideDataSet data;
  if (!series.outcome && series.value) data.series = std::move(*series.value);
  if (!hilo.outcome && hilo.value) data.extremes = std::move(*hilo.value);
  if (!latest.outcome && latest.value && *latest.value) {
    data.observedAt = (*latest.value)->first;
    data.observedHeight = (*latest.value)->second;
  }
  data.unit = "m";
  co_return FetchResult<TideDataSet>{
      .value = std::move(data),
      .fetchedAt = !series.outcome ? series.fetchedAt : hilo.fetchedAt,
      .fromCache = (!series.outcome && series.fromCache) || (!hilo.outcome && hilo.fromCache),
  };
}

}  // namespace orvane::weather
