/*
 * Reads plain-text tide tables that each cover one calendar year and hold both hourly heights and
 * extremes, then cuts the joined parts to the requested window. The years are fetched in turn, and
 * a failed year is skipped while the others still count. The emptiness check runs after the cut,
 * so the caller gets either data inside the window or an error.
 */
#include <algorithm>

#include "common/geo/map_app_links.h"
#include "common/net/network_time.h"
#include "weather/tides/core/jma_tide_reader.h"
#include "weather/tides/core/tide_series.h"
#include "weather/tides/core/tide_text_fields.h"
#include "weather/tides/other_station_tides.h"
#include "weather/tides/tide_data_fetch.h"
#include "weather/tides/tide_service_providers.h"
#include "weather/tides/tide_services.h"
#include "weather/tides/tide_station_sources.h"

namespace orvane::weather {

using base::DateTime;
using base::Duration;

TideDataFetch fetchJmaTides(std::string stationCode, int days, std::optional<DateTime> from) {
  const DateTime start = tideWindowStart(from, common::net::syncedNowUtc());
  const DateTime windowStart = start - Duration::days(1);
  const DateTime end = start + Duration::days(days);
  std::vector<int> years{static_cast<int>(start.year())};
  // With a start of 30 December 2025 and 5 days the end is 4 January 2026, so 2025 and 2026 are
  // read.
  if (end.year() != start.year()) years.push_back(static_cast<int>(end.year()));

  const std::string source = tideSourceName(TideProvider::jma);
  TideDataSet data;
  std::optional<common::SourceError> remembered;
  std::optional<DateTime> fetchedAt;
  bool fromCache = false;
  for (int year : years) {
    auto fetched = co_await fetchTideData(
        source,
        tideServiceAddress(kJmaBaseUrlKey, kDefaultJmaBaseUrl) + "/kaiyou/data/db/tide/suisan/txt/" +
            std::to_string(year) + "/" + common::geo::encodeUriComponent(stationCode) + ".txt",
        [year](const std::string& body) { return readJmaTideText(body, year); }, Duration::days(30));
    if (!fetched) {
      // Keeps the first error only; it is used if the years together leave nothing to show.
      if (!remembered) remembered = fetched.error();
      continue;
    }
    if (!fetchedAt) fetchedAt = fetched->fetchedAt;
    fromCache = fromCache || fetched->fromCache;
    // The reference is valid only within this pass of the loop, as the fetched answer ends with
    // it; hence the entries are copied out.
    const TideDataSet& part = fetched->value;
    data.series.insert(data.series.end(), part.series.begin(), part.series.end());
    data.extremes.insert(data.extremes.end(), part.extremes.begin(), part.extremes.end());
  }
  // A year's table reaches far past the window, so entries outside it are dropped. Those exactly
  // on either edge stay.
  std::erase_if(data.series, [&](const TidePoint& p) { return isOutsideTideWindow(p.time, windowStart, end); });
  std::erase_if(data.extremes, [&](const TideExtreme& e) { return isOutsideTideWindow(e.time, windowStart, end); });
  // Entries with the same time keep the order in which their years were read.
  std::stable_sort(data.series.begin(), data.series.end(),
                   [](const TidePoint& a, const TidePoint& b) { return a.time < b.time; });
  std::stable_sort(data.extremes.begin(), data.extremes.end(),
                   [](const TideExtreme& a, const TideExtreme& b) { return a.time < b.time; });
  // Also true when tables arrived but held nothing inside the window; without a remembered error
  // that counts as bad data.
  if (data.series.empty() && data.extremes.empty()) {
    co_return remembered ? *remembered : common::sourceErrorOfOutcome(source, FetchOutcome::badData);
  }
  data.unit = "m";
  co_return common::Fetched<TideDataSet>{.value = std::move(data), .fetchedAt = fetchedAt, .fromCache = fromCache};
}

namespace {

class JmaTideService final : public TideService {
 public:
  TideProvider provider() const override { return TideProvider::jma; }
  TideStationFetch stations() const override { return loadJmaTideStations(); }
  TideDataFetch tides(TideStation station, int days, std::optional<DateTime> from) const override {
    return fetchJmaTides(std::move(station.id), days, from);
  }
};

}  // namespace

const TideService& jmaTideService() {
  // Created on first use; later calls return the same object.
  static const JmaTideService service;
  return service;
}

}  // namespace orvane::weather
