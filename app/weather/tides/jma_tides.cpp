#include <algorithm>

#include "common/net/network_time.h"
#include "weather/tides/core/jma_tide_reader.h"
#include "weather/tides/core/tide_series.h"
#include "weather/tides/core/tide_text_fields.h"
#include "weather/tides/other_station_tides.h"
#include "weather/tides/tide_data_fetch.h"
#include "weather/tides/tide_services.h"

namespace orvane::weather {

using base::DateTime;
using base::Duration;
using common::net::FetchResult;

TideDataFetch fetchJmaTides(std::string stationCode, int days, std::optional<DateTime> from) {
  const DateTime start = tideWindowStart(from, common::net::syncedNowUtc());
  const DateTime windowStart = start - Duration::days(1);
  const DateTime end = start + Duration::days(days);
  std::vector<int> years{static_cast<int>(start.year())};
  if (end.year() != start.year()) years.push_back(static_cast<int>(end.year()));

  TideDataSet data;
  std::optional<FetchOutcome> remembered;
  std::optional<DateTime> fetchedAt;
  bool fromCache = false;
  for (int year : years) {
    auto fetched = co_await fetchTideData(
        tideServiceAddress(kJmaBaseUrlKey, kDefaultJmaBaseUrl) + "/kaiyou/data/db/tide/suisan/txt/" +
            std::to_string(year) + "/" + stationCode + ".txt",
        [year](const std::string& body) { return readJmaTideText(body, year); }, Duration::days(30));
    if (fetched.outcome || !fetched.value) {
      if (!remembered) remembered = fetched.outcome.value_or(FetchOutcome::unknown);
      continue;
    }
    if (!fetchedAt) fetchedAt = fetched.fetchedAt;
    fromCache = fromCache || fetched.fromCache;
    data.series.insert(data.series.end(), fetched.value->series.begin(), fetched.value->series.end());
    data.extremes.insert(data.extremes.end(), fetched.value->extremes.begin(), fetched.value->extremes.end());
  }
  std::erase_if(data.series, [&](const TidePoint& p) { return isOutsideTideWindow(p.time, windowStart, end); });
  std::erase_if(data.extremes, [&](const TideExtreme& e) { return isOutsideTideWindow(e.time, windowStart, end); });
  std::stable_sort(data.series.begin(), data.series.end(),
                   [](const TidePoint& a, const TidePoint& b) { return a.time < b.time; });
  std::stable_sort(data.extremes.begin(), data.extremes.end(),
                   [](const TideExtreme& a, const TideExtreme& b) { return a.time < b.time; });
  if (data.series.empty() && data.extremes.empty()) {
    co_return FetchResult<TideDataSet>{.outcome = remembered.value_or(FetchOutcome::badData)};
  }
  data.unit = "m";
  co_return FetchResult<TideDataSet>{.value = std::move(data), .fetchedAt = fetchedAt, .fromCache = fromCache};
}

}  // namespace orvane::weather
