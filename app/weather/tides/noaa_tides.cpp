#include "weather/tides/noaa_tides.h"

#include <map>

#include "common/net/network_time.h"
#include "weather/tides/core/noaa_tide_reader.h"
#include "weather/tides/core/tide_series.h"
#include "weather/tides/tide_services.h"

namespace orvane::weather {

namespace {

using base::DateTime;
using base::Duration;
using common::net::FetchResult;
using common::net::JsonFetchOptions;
using common::net::sunFetchJson;

std::map<std::string, NoaaStationDatums>& datumsByStation() {
  static std::map<std::string, NoaaStationDatums> instance;
  return instance;
}

std::string dataApi() { return tideServiceAddress(kNoaaDataBaseUrlKey, kDefaultNoaaDataBaseUrl); }
std::string metadataApi() { return tideServiceAddress(kNoaaMetadataBaseUrlKey, kDefaultNoaaMetadataBaseUrl); }

}  // namespace

std::string noaaDatagetterUrl(const std::string& stationId, const DateTime& begin, const DateTime& end,
                              const std::string& interval) {
  return dataApi() + "/api/prod/datagetter?begin_date=" + formatNoaaDate(begin) + "&end_date=" + formatNoaaDate(end) +
         "&station=" + stationId + "&product=predictions" +
         "&datum=MLLW&units=metric&time_zone=gmt&format=json&interval=" + interval;
}

QCoro::Task<FetchResult<TideDataSet>> fetchNoaaTides(std::string stationId, int days, std::optional<DateTime> from) {
  const DateTime start = tideWindowStart(from, common::net::syncedNowUtc());
  const DateTime begin = start - Duration::days(1);
  const DateTime end = start + Duration::days(days);
  const JsonFetchOptions predictionOptions{.maxAge = Duration::hours(6)};
  // The three start together (tasks run at once) and are awaited in turn.
  auto hourlyTask = sunFetchJson(noaaDatagetterUrl(stationId, begin, end, "h"), readNoaaPredictions, kTideCacheKind,
                                 predictionOptions);
  auto hiloTask = sunFetchJson(noaaDatagetterUrl(stationId, begin, end, "hilo"), readNoaaHiLo, kTideCacheKind,
                               predictionOptions);
  auto latestTask = sunFetchJson(dataApi() + "/api/prod/datagetter?date=latest&station=" + stationId +
                                     "&product=water_level&datum=MLLW&units=metric&time_zone=gmt&format=json",
                                 readNoaaLatestWaterLevel, kTideCacheKind, JsonFetchOptions{});
  auto hourly = co_await hourlyTask;
  auto hilo = co_await hiloTask;
  auto latest = co_await latestTask;
  if (hourly.outcome && hilo.outcome) co_return FetchResult<TideDataSet>{.outcome = hourly.outcome};

  const std::optional<NoaaStationDatums> datums = co_await fetchNoaaDatums(stationId);

  TideDataSet data;
  if (!hilo.outcome && hilo.value) data.extremes = std::move(*hilo.value);
  if (!hourly.outcome && hourly.value) data.series = std::move(*hourly.value);
  if (data.series.empty() && !data.extremes.empty()) data.series = interpolateTideExtremes(data.extremes);
  if (!latest.outcome && latest.value && *latest.value) {
    data.observedAt = (*latest.value)->first;
    data.observedHeight = (*latest.value)->second;
  }
  data.datums = datums;
  co_return FetchResult<TideDataSet>{
      .value = std::move(data),
      .fetchedAt = !hourly.outcome ? hourly.fetchedAt : hilo.fetchedAt,
      .fromCache = hourly.fromCache || hilo.fromCache,
  };
}

QCoro::Task<std::optional<NoaaStationDatums>> fetchNoaaDatums(std::string stationId) {
  if (const auto found = datumsByStation().find(stationId); found != datumsByStation().end()) {
    co_return NoaaStationDatums(found->second);
  }
  auto fetched = co_await sunFetchJson(metadataApi() + "/mdapi/prod/webapi/stations/" + stationId +
                                           "/datums.json?units=metric",
                                       readNoaaDatums, kTideCacheKind, JsonFetchOptions{.maxAge = Duration::days(7)});
  if (fetched.outcome || !fetched.value) co_return std::nullopt;
  datumsByStation()[stationId] = *fetched.value;
  co_return std::move(fetched.value);
}

QCoro::Task<FetchResult<std::vector<TideStation>>> fetchNoaaStations() {
  co_return co_await sunFetchJson(metadataApi() + "/mdapi/prod/webapi/stations.json?type=tidepredictions",
                                  readNoaaStationList, kTideCacheKind,
                                  JsonFetchOptions{.maxAge = Duration::days(7), .timeout = std::chrono::seconds(30)});
}

void resetNoaaDatumsForTesting() { datumsByStation().clear(); }

}  // namespace orvane::weather
