#include "weather/tides/station_tide_data.h"

#include <algorithm>
#include <map>
#include <vector>

#include "common/net/network_time.h"
#include "weather/tides/core/noaa_tide_reader.h"
#include "weather/tides/linz_tides.h"
#include "weather/tides/noaa_tides.h"
#include "weather/tides/other_station_tides.h"
#include "weather/tides/tide_services.h"

namespace orvane::weather {

namespace {

using base::DateTime;
using base::Duration;
using common::net::FetchOutcome;
using common::net::FetchResult;

std::map<std::string, TideHeightRange>& heightRanges() {
  static std::map<std::string, TideHeightRange> instance;
  return instance;
}

QCoro::Task<std::vector<double>> noaaYearOfWaterHeights(std::string stationId) {
  const DateTime start = common::net::syncedNowUtc();
  auto fetched = co_await common::net::sunFetchJson(noaaDatagetterUrl(stationId, start, start + Duration::days(365), "hilo"),
                                                    readNoaaHiLo, kTideCacheKind,
                                                    common::net::JsonFetchOptions{.maxAge = Duration::days(7)});
  std::vector<double> heights;
  if (fetched.value) {
    for (const TideExtreme& extreme : *fetched.value) heights.push_back(extreme.height);
  }
  co_return heights;
}

}  // namespace

QCoro::Task<FetchResult<TideDataSet>> fetchStationTides(TideStation station, std::optional<DateTime> from, int days) {
  switch (station.provider) {
    case TideProvider::noaa:
      co_return co_await fetchNoaaTides(station.id, days, from);
    case TideProvider::dfo:
      co_return co_await fetchIwlsTides(station.id, days, from);
    case TideProvider::hko:
      co_return co_await fetchHkoTides(station.id, days, from);
    case TideProvider::kartverket:
      // Kartverket is asked by the port's coordinates and name.
      co_return co_await fetchKartverketTides(station, days, from);
    case TideProvider::dmi:
      co_return co_await fetchDmiTides(station.id, days, from);
    case TideProvider::meteogalicia:
      co_return co_await fetchMeteoGaliciaTides(station.id, days, from);
    case TideProvider::jma:
      co_return co_await fetchJmaTides(station.id, days, from);
    case TideProvider::cwa:
      co_return co_await fetchCwaTides(station.id, days, from);
    case TideProvider::marineInstitute:
      co_return co_await fetchMarineInstituteTides(station.id, days, from);
    case TideProvider::linz:
      co_return co_await fetchLinzTides(station.id, days, from);
  }
  co_return FetchResult<TideDataSet>{.outcome = FetchOutcome::unknown};
}

QCoro::Task<std::optional<TideHeightRange>> stationHeightRange(TideStation station) {
  const std::string key = tideStationKey(station);
  if (const auto found = heightRanges().find(key); found != heightRanges().end()) {
    co_return TideHeightRange(found->second);
  }
  std::vector<double> heights;
  if (station.provider == TideProvider::noaa) {
    heights = co_await noaaYearOfWaterHeights(station.id);
  } else {
    const FetchResult<TideDataSet> year = co_await fetchStationTides(station, std::nullopt, 365);
    if (year.value) {
      if (!year.value->extremes.empty()) {
        for (const TideExtreme& extreme : year.value->extremes) heights.push_back(extreme.height);
      } else {
        for (const TidePoint& point : year.value->series) heights.push_back(point.height);
      }
    }
  }
  if (heights.empty()) co_return std::nullopt;
  const auto [lowest, highest] = std::minmax_element(heights.begin(), heights.end());
  const TideHeightRange range{.highest = *highest, .lowest = *lowest};
  heightRanges()[key] = range;
  co_return range;
}

void resetStationHeightRangesForTesting() { heightRanges().clear(); }

}  // namespace orvane::weather
