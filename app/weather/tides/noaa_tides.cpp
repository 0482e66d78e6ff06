/*
 * Gathers a NOAA station's tide data from separate web requests and joins them into one data set.
 * Predictions, high and low waters and the latest level start together; the datums follow once at
 * least one prediction request has succeeded. Datums are also kept in a map for the run, while the
 * other answers rely on the fetch layer's cache alone. The service class at the end puts these
 * functions behind the common tide interface.
 */
#include "weather/tides/noaa_tides.h"

#include <map>

#include "common/geo/map_app_links.h"
#include "common/net/cached_fetch.h"
#include "common/net/network_time.h"
#include "weather/tides/core/noaa_tide_reader.h"
#include "weather/tides/core/tide_series.h"
#include "weather/tides/tide_service_providers.h"
#include "weather/tides/tide_services.h"

namespace orvane::weather {

namespace {

using base::DateTime;
using base::Duration;
using common::net::sunFetchJson;
using common::net::JsonFetchOptions;

// Filled only by fetchNoaaDatums after a successful request, so a station missing here has not
// been answered yet in this run.
std::map<std::string, NoaaStationDatums>& datumsByStation() {
  static std::map<std::string, NoaaStationDatums> instance;
  return instance;
}

std::string source() { return tideSourceName(TideProvider::noaa); }

std::string dataApi() { return tideServiceAddress(kNoaaDataBaseUrlKey, kDefaultNoaaDataBaseUrl); }
std::string metadataApi() { return tideServiceAddress(kNoaaMetadataBaseUrlKey, kDefaultNoaaMetadataBaseUrl); }

}  // namespace

std::string noaaDatagetterUrl(const std::string& stationId, const DateTime& begin, const DateTime& end,
                              const std::string& interval) {
  // Both prediction requests share the datum, units and time zone given here, so hourly heights
  // and high and low waters can be mixed in one data set. The station id is encoded; the interval
  // goes in as it is.
  return dataApi() + "/api/prod/datagetter?begin_date=" + formatNoaaDate(begin) + "&end_date=" + formatNoaaDate(end) +
         "&station=" + common::geo::encodeUriComponent(stationId) + "&product=predictions" +
         "&datum=MLLW&units=metric&time_zone=gmt&format=json&interval=" + interval;
}

TideDataFetch fetchNoaaTides(std::string stationId, int days, std::optional<DateTime> from) {
  const DateTime start = tideWindowStart(from, common::net::syncedNowUtc());
  // With a start on 10 June and 15 days, the requests run from 9 June to 25 June.
  const DateTime begin = start - Duration::days(1);
  const DateTime end = start + Duration::days(days);
  const JsonFetchOptions predictionOptions{.maxAge = Duration::hours(6)};
  // The three start together (tasks run at once) and are awaited in turn.
  auto hourlyTask = sunFetchJson(source(), noaaDatagetterUrl(stationId, begin, end, "h"), readNoaaPredictions,
                                 kTideCacheKind, predictionOptions);
  auto hiloTask = sunFetchJson(source(), noaaDatagetterUrl(stationId, begin, end, "hilo"), readNoaaHiLo, kTideCacheKind,
                               predictionOptions);
  // The latest level uses default options, not the six-hour age of the predictions, because it is
  // a measurement and not a forecast.
  auto latestTask = sunFetchJson(
      source(),
      dataApi() + "/api/prod/datagetter?date=latest&station=" + common::geo::encodeUriComponent(stationId) +
          "&product=water_level&datum=MLLW&units=metric&time_zone=gmt&format=json",
      readNoaaLatestWaterLevel, kTideCacheKind, JsonFetchOptions{});
  auto hourly = co_await hourlyTask;
  auto hilo = co_await hiloTask;
  auto latest = co_await latestTask;
  // One prediction kind is enough to go on. The latest level does not count here, and its own
  // failure is not reported.
  if (!hourly && !hilo) co_return hourly.error();

  // Missing datums do not fail the fetch; the field just stays empty.
  const std::optional<NoaaStationDatums> datums = co_await fetchNoaaDatums(stationId);

  TideDataSet data;
  if (hilo) data.extremes = std::move(hilo->value);
  if (hourly) data.series = std::move(hourly->value);
  // Covers both a failed hourly request and one that succeeded without any points.
  if (data.series.empty() && !data.extremes.empty()) data.series = interpolateTideExtremes(data.extremes);
  // The request can succeed and still carry no reading, hence the second test.
  if (latest && latest->value) {
    data.observedAt = latest->value->first;
    data.observedHeight = latest->value->second;
  }
  data.datums = datums;
  // Only the values were moved out above, so the times and cache flags are still readable. Without
  // the hourly answer the high and low waters must have succeeded, which makes reading their time
  // valid.
  co_return common::Fetched<TideDataSet>{
      .value = std::move(data),
      .fetchedAt = hourly ? hourly->fetchedAt : hilo->fetchedAt,
      .fromCache = (hourly && hourly->fromCache) || (hilo && hilo->fromCache),
  };
}

QCoro::Task<std::optional<NoaaStationDatums>> fetchNoaaDatums(std::string stationId) {
  if (const auto found = datumsByStation().find(stationId); found != datumsByStation().end()) {
    co_return NoaaStationDatums(found->second);
  }
  auto fetched = co_await sunFetchJson(source(),
                                       metadataApi() + "/mdapi/prod/webapi/stations/" +
                                           common::geo::encodeUriComponent(stationId) + "/datums.json?units=metric",
                                       readNoaaDatums, kTideCacheKind, JsonFetchOptions{.maxAge = Duration::days(7)});
  if (!fetched) co_return std::nullopt;
  // The copy into the map has to come before the move below, which empties the fetched value.
  datumsByStation()[stationId] = fetched->value;
  co_return std::move(fetched->value);
}

TideStationFetch fetchNoaaStations() {
  // The station list gets a longer time limit than the other requests here, which keep the
  // default.
  co_return co_await sunFetchJson(source(), metadataApi() + "/mdapi/prod/webapi/stations.json?type=tidepredictions",
                                  readNoaaStationList, kTideCacheKind,
                                  JsonFetchOptions{.maxAge = Duration::days(7), .timeout = std::chrono::seconds(30)});
}

namespace {

class NoaaTideService final : public TideService {
 public:
  TideProvider provider() const override { return TideProvider::noaa; }
  TideStationFetch stations() const override { return fetchNoaaStations(); }
  TideDataFetch tides(TideStation station, int days, std::optional<DateTime> from) const override {
    return fetchNoaaTides(std::move(station.id), days, from);
  }
  // The year's high and low waters alone, one request kept a week.
  QCoro::Task<std::vector<double>> yearOfWaterHeights(TideStation station) const override {
    // Failure gives an empty list, which stationHeightRange takes as not found and does not keep.
    const DateTime start = common::net::syncedNowUtc();
    auto fetched =
        co_await sunFetchJson(source(), noaaDatagetterUrl(station.id, start, start + Duration::days(365), "hilo"),
                              readNoaaHiLo, kTideCacheKind, JsonFetchOptions{.maxAge = Duration::days(7)});
    std::vector<double> heights;
    if (fetched) {
      for (const TideExtreme& extreme : fetched->value) heights.push_back(extreme.height);
    }
    co_return heights;
  }
};

}  // namespace

const TideService& noaaTideService() {
  static const NoaaTideService service;
  return service;
}

void resetNoaaDatumsForTesting() { datumsByStation().clear(); }

}  // namespace orvane::weather
