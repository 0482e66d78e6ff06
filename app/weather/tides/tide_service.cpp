/*
 * Maps a provider to its service and supplies what services can share: an answer made from a
 * built-in list, and a default way to gather a year of heights from tides().
 */
#include "weather/tides/tide_service.h"

#include <stdexcept>

#include "weather/tides/tide_service_providers.h"

namespace orvane::weather {

const TideService& tideService(TideProvider provider) {
  switch (provider) {
    case TideProvider::noaa: return noaaTideService();
    case TideProvider::dfo: return iwlsTideService();
    case TideProvider::hko: return hkoTideService();
    case TideProvider::kartverket: return kartverketTideService();
    case TideProvider::dmi: return dmiTideService();
    case TideProvider::meteogalicia: return meteoGaliciaTideService();
    case TideProvider::jma: return jmaTideService();
    case TideProvider::cwa: return cwaTideService();
    case TideProvider::marineInstitute: return marineInstituteTideService();
    case TideProvider::linz: return linzTideService();
  }
  // Reached only by a value outside the listed cases, such as an integer cast to the enum.
  throw std::out_of_range("no tide service for provider " + std::to_string(static_cast<int>(provider)));
}

std::string tideSourceName(TideProvider provider) { return std::string(tideProviderLabel(provider)); }

TideStationFetch builtInTideStationList(TideProvider provider) {
  const auto builtIn = builtInTideStations(provider);
  co_return common::Fetched<TideStationList>{.value = TideStationList(builtIn.begin(), builtIn.end())};
}

QCoro::Task<std::vector<double>> TideService::yearOfWaterHeights(TideStation station) const {
  const TideDataResult year = co_await tides(std::move(station), 365, std::nullopt);
  std::vector<double> heights;
  if (!year) co_return heights;
  // High and low waters take precedence over the series: extremes of 1.8 and 0.3 give just those
  // two heights, however many points the series has. A failed fetch has already returned an empty
  // list above.
  if (!year->value.extremes.empty()) {
    for (const TideExtreme& extreme : year->value.extremes) heights.push_back(extreme.height);
  } else {
    for (const TidePoint& point : year->value.series) heights.push_back(point.height);
  }
  co_return heights;
}

}  // namespace orvane::weather
