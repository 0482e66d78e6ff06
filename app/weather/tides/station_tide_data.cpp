/*
 * Routes tide requests to the service of the station's provider and derives a yearly height range
 * from that service's high and low waters. Ranges are kept by station key for the run, and only
 * when heights were found.
 */
#include "weather/tides/station_tide_data.h"

#include <algorithm>
#include <map>
#include <vector>

namespace orvane::weather {

namespace {

std::map<std::string, TideHeightRange>& heightRanges() {
  static std::map<std::string, TideHeightRange> instance;
  return instance;
}

}  // namespace

TideDataFetch fetchStationTides(TideStation station, std::optional<base::DateTime> from, int days) {
  const TideService& service = tideService(station.provider);
  co_return co_await service.tides(std::move(station), days, from);
}

QCoro::Task<std::optional<TideHeightRange>> stationHeightRange(TideStation station) {
  // The key is taken first because the station is moved into the service call below, while the key
  // is needed again to store the range.
  const std::string key = tideStationKey(station);
  if (const auto found = heightRanges().find(key); found != heightRanges().end()) {
    co_return TideHeightRange(found->second);
  }
  const TideService& service = tideService(station.provider);
  const std::vector<double> heights = co_await service.yearOfWaterHeights(std::move(station));
  if (heights.empty()) co_return std::nullopt;
  const auto [lowest, highest] = std::minmax_element(heights.begin(), heights.end());
  const TideHeightRange range{.highest = *highest, .lowest = *lowest};
  heightRanges()[key] = range;
  co_return range;
}

void resetStationHeightRangesForTesting() { heightRanges().clear(); }

}  // namespace orvane::weather
