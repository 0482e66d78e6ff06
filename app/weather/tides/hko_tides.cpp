/*
 * Collects tide data from tables that each cover one calendar year, an hourly one and a high and
 * low water one per year, asked for one after the other. The parts are appended, sorted by time
 * and returned as whole years, not cut to the requested days. A failed table does not stop the
 * loop; an error is returned only when nothing at all was gathered.
 */
#include <algorithm>

#include "common/geo/map_app_links.h"
#include "common/net/network_time.h"
#include "weather/tides/core/hko_tide_reader.h"
#include "weather/tides/core/tide_series.h"
#include "weather/tides/other_station_tides.h"
#include "weather/tides/tide_data_fetch.h"
#include "weather/tides/tide_service_providers.h"
#include "weather/tides/tide_services.h"

namespace orvane::weather {

using base::DateTime;
using base::Duration;

namespace {

std::string hkoTableUrl(const std::string& dataType, const std::string& stationCode, int year) {
  return tideServiceAddress(kHkoBaseUrlKey, kDefaultHkoBaseUrl) + "/weatherAPI/opendata/opendata.php?dataType=" +
         dataType + "&station=" + common::geo::encodeUriComponent(stationCode) + "&year=" + std::to_string(year) + "&rformat=csv";
}

}  // namespace

TideDataFetch fetchHkoTides(std::string stationCode, int days, std::optional<DateTime> from) {
  const DateTime start = tideWindowStart(from, common::net::syncedNowUtc());
  std::vector<int> years{static_cast<int>(start.year())};
  // A start of 30 December 2025 with 5 days ends on 4 January 2026, so the tables of 2025 and 2026
  // are both read; within one year the list keeps a single entry.
  const int endYear = static_cast<int>((start + Duration::days(days)).year());
  if (endYear != years.front()) years.push_back(endYear);

  const std::string source = tideSourceName(TideProvider::hko);
  TideDataSet data;
  std::optional<common::SourceError> remembered;
  std::optional<DateTime> fetchedAt;
  bool fromCache = false;
  // Shared by both kinds of table: the first success sets the fetch time, and the cached flag
  // stays set once one part came from the cache.
  const auto noteSuccess = [&](const auto& result) {
    if (!fetchedAt) fetchedAt = result->fetchedAt;
    fromCache = fromCache || result->fromCache;
  };
  for (int year : years) {
    auto hourly = co_await fetchTideData(
        source, hkoTableUrl("HHOT", stationCode, year),
        [year](const std::string& body) { return readHkoHourly(body, year); },
        Duration::days(7));
    if (hourly) {
      noteSuccess(hourly);
      data.series.insert(data.series.end(), hourly->value.begin(), hourly->value.end());
    } else if (!remembered) {
      // Only the first hourly failure is kept. A failed high and low water table leaves no error,
      // since extremes can still be derived from the hourly heights.
      remembered = hourly.error();
    }
    auto highLow = co_await fetchTideData(
        source, hkoTableUrl("HLT", stationCode, year),
        [year](const std::string& body) { return readHkoHighLow(body, year); },
        Duration::days(7));
    if (highLow) {
      noteSuccess(highLow);
      data.extremes.insert(data.extremes.end(), highLow->value.begin(), highLow->value.end());
    }
  }
  // Sorting comes before the search for extremes further down, which compares neighbouring heights
  // and so needs them in time order.
  std::stable_sort(data.series.begin(), data.series.end(),
                   [](const TidePoint& a, const TidePoint& b) { return a.time < b.time; });
  std::stable_sort(data.extremes.begin(), data.extremes.end(),
                   [](const TideExtreme& a, const TideExtreme& b) { return a.time < b.time; });
  if (data.series.empty() && data.extremes.empty()) {
    // Tables that were read but held no entries leave no remembered error, so this case is
    // reported as bad data.
    co_return remembered ? *remembered : common::sourceErrorOfOutcome(source, FetchOutcome::badData);
  }
  // This fallback applies only when no year gave any extremes, whether its request failed or its
  // table was empty.
  if (data.extremes.empty()) data.extremes = findLocalTideExtremes(data.series);
  data.unit = "m";
  co_return common::Fetched<TideDataSet>{.value = std::move(data), .fetchedAt = fetchedAt, .fromCache = fromCache};
}

namespace {

class HkoTideService final : public TideService {
 public:
  TideProvider provider() const override { return TideProvider::hko; }
  TideStationFetch stations() const override { return builtInTideStationList(TideProvider::hko); }
  TideDataFetch tides(TideStation station, int days, std::optional<DateTime> from) const override {
    return fetchHkoTides(std::move(station.id), days, from);
  }
};

}  // namespace

const TideService& hkoTideService() {
  static const HkoTideService service;
  return service;
}

}  // namespace orvane::weather
