/*
 * Builds a port's tides from yearly tables of high and low waters. Each year is a task of its own;
 * the tasks are started together, awaited in year order, and their extremes joined and sorted. The
 * hourly series is then interpolated from the joined list, which also bridges the turn of the
 * year.
 */
#include "weather/tides/linz_tides.h"

#include <algorithm>
#include <utility>

#include "common/geo/map_app_links.h"
#include "common/net/network_time.h"
#include "weather/tides/core/linz_tide_table.h"
#include "weather/tides/core/tide_series.h"
#include "weather/tides/tide_data_fetch.h"
#include "weather/tides/tide_service_providers.h"
#include "weather/tides/tide_services.h"

namespace orvane::weather {

using base::DateTime;
using base::Duration;
using LinzYearResult = common::SourceResult<common::Fetched<std::vector<TideExtreme>>>;

std::string linzTideTableUrl(const std::string& portName, int year) {
  // Year and ending are joined to the port name before encoding, so the whole file name is encoded
  // as one piece.
  return tideServiceAddress(kLinzBaseUrlKey, kDefaultLinzBaseUrl) + "/tide-tables/maj-ports/csv/" +
         common::geo::encodeUriComponent(portName + " " + std::to_string(year) + ".csv");
}

// The parameters are values because the task outlives the call that creates it. The reader applies
// the window, so the years joined later need no further cutting.
QCoro::Task<LinzYearResult> fetchLinzYear(std::string portName, int year, DateTime windowStart, DateTime windowEnd) {
  co_return co_await fetchTideData(
      tideSourceName(TideProvider::linz), linzTideTableUrl(portName, year),
      [windowStart, windowEnd](const std::string& body) { return readLinzTideTable(body, windowStart, windowEnd); },
      Duration::days(30));
}

TideDataFetch fetchLinzTides(std::string portName, int days, std::optional<DateTime> from) {
  const DateTime start = tideWindowStart(from, common::net::syncedNowUtc());
  const DateTime windowStart = start - Duration::days(1);
  // 0 days becomes 1 and 400 becomes 365; with the day before the start, the window is at most 366
  // days long.
  const DateTime windowEnd = start + Duration::days(std::clamp(days, 1, 365));
  // The list begins with the window's year, not the start's: for a start on 1 January 2026 the
  // window opens on 31 December 2025, so both tables are needed.
  std::vector<int> years{static_cast<int>(windowStart.year())};
  if (windowEnd.year() != windowStart.year()) years.push_back(static_cast<int>(windowEnd.year()));

  // Every year's request starts before the first is awaited.
  std::vector<QCoro::Task<LinzYearResult>> requests;
  for (int year : years) requests.push_back(fetchLinzYear(portName, year, windowStart, windowEnd));

  std::vector<TideExtreme> joined;
  std::optional<DateTime> fetchedAt;
  bool fromCache = false;
  std::optional<common::SourceError> firstFailure;
  for (auto& request : requests) {
    LinzYearResult year = co_await request;
    if (!year) {
      if (!firstFailure) firstFailure = year.error();
      continue;
    }
    // The time comes from the earliest year that succeeded, as the tasks are awaited in year
    // order.
    if (!fetchedAt) fetchedAt = year->fetchedAt;
    fromCache = fromCache || year->fromCache;
    joined.insert(joined.end(), year->value.begin(), year->value.end());
  }
  // A failure beside a table with no entries in the window still returns the error; if no request
  // failed, an empty list is a valid result.
  if (joined.empty() && firstFailure) co_return std::as_const(*firstFailure);
  std::stable_sort(joined.begin(), joined.end(),
                   [](const TideExtreme& a, const TideExtreme& b) { return a.time < b.time; });
  TideDataSet data;
  // Needs the sorted list, and must run before it is moved into the data set.
  data.series = interpolateTideExtremes(joined);
  data.extremes = std::move(joined);
  data.unit = "m";
  co_return common::Fetched<TideDataSet>{.value = std::move(data), .fetchedAt = fetchedAt, .fromCache = fromCache};
}

namespace {

class LinzTideService final : public TideService {
 public:
  TideProvider provider() const override { return TideProvider::linz; }
  TideStationFetch stations() const override { return builtInTideStationList(TideProvider::linz); }
  TideDataFetch tides(TideStation station, int days, std::optional<DateTime> from) const override {
    // A station's id here is the port name that goes into the table's file name.
    return fetchLinzTides(std::move(station.id), days, from);
  }
};

}  // namespace

const TideService& linzTideService() {
  static const LinzTideService service;
  return service;
}

}  // namespace orvane::weather
