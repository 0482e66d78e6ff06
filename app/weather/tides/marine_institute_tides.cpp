/*
 * Fetches a station's predicted water levels as one series and derives the high and low waters
 * from it, since the request asks only for time and level. The window starts a day before the
 * requested start. A failed request is returned as its error, and the service class passes the
 * station's id to this fetch.
 */
#include <algorithm>

#include "common/geo/map_app_links.h"
#include "common/net/cached_fetch.h"
#include "common/net/network_time.h"
#include "weather/tides/core/erddap_tide_reader.h"
#include "weather/tides/core/tide_series.h"
#include "weather/tides/other_station_tides.h"
#include "weather/tides/tide_service_providers.h"
#include "weather/tides/tide_services.h"
#include "weather/tides/tide_station_sources.h"

namespace orvane::weather {

using base::DateTime;
using base::Duration;
using common::net::sunFetchJson;
using common::net::JsonFetchOptions;

// %3E= and %3C= are the encoded forms of >= and <=, so both ends of the window are included.
// ERDDAP wants text values in double quotes, which is why the id is quoted first and then encoded.
std::string erddapTideUrl(const std::string& stationId, const DateTime& first, const DateTime& last) {
  return tideServiceAddress(kMarineInstituteBaseUrlKey, kDefaultMarineInstituteBaseUrl) +
         "/erddap/tabledap/IMI-TidePrediction.json?time,Water_Level&time%3E=" + erddapTime(first) +
         "&time%3C=" + erddapTime(last) + "&stationID=" + common::geo::encodeUriComponent("\"" + stationId + "\"");
}

TideDataFetch fetchMarineInstituteTides(std::string stationId, int days, std::optional<DateTime> from) {
  const DateTime start = tideWindowStart(from, common::net::syncedNowUtc());
  // Keeps the span between 1 and 365 days: 0 becomes 1, 500 becomes 365.
  const int span = std::clamp(days, 1, 365);
  auto fetched =
      co_await sunFetchJson(tideSourceName(TideProvider::marineInstitute),
                            erddapTideUrl(stationId, start - Duration::days(1), start + Duration::days(span)),
                            readErddapTidePrediction, kTideCacheKind, JsonFetchOptions{.maxAge = Duration::hours(6)});
  if (!fetched) co_return fetched.error();
  TideDataSet data;
  data.series = std::move(fetched->value);
  // Searches the series just stored in the data set; the fetched value was moved from and must not
  // be used here.
  data.extremes = findLocalTideExtremes(data.series);
  data.unit = "m";
  co_return common::Fetched<TideDataSet>{
      .value = std::move(data), .fetchedAt = fetched->fetchedAt, .fromCache = fetched->fromCache};
}

namespace {

class MarineInstituteTideService final : public TideService {
 public:
  TideProvider provider() const override { return TideProvider::marineInstitute; }
  TideStationFetch stations() const override { return fetchMarineInstituteStations(); }
  TideDataFetch tides(TideStation station, int days, std::optional<DateTime> from) const override {
    return fetchMarineInstituteTides(std::move(station.id), days, from);
  }
};

}  // namespace

const TideService& marineInstituteTideService() {
  // One object without fields serves every call until the program ends.
  static const MarineInstituteTideService service;
  return service;
}

}  // namespace orvane::weather
