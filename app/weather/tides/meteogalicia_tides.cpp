/*
 * Fetches a port's high and low waters in one request and interpolates the height series between
 * them. The port id and the first and last dates go into the address, and the reader returns the
 * extremes. A failed request ends the fetch with its error before any data set is built; the
 * service class supplies the port id from the station.
 */
#include <algorithm>

#include "common/geo/map_app_links.h"
#include "common/net/cached_fetch.h"
#include "common/net/network_time.h"
#include "weather/tides/core/meteogalicia_tide_reader.h"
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

std::string meteoGaliciaTidesUrl(const std::string& portId, const DateTime& first, const DateTime& last) {
  using common::geo::encodeUriComponent;
  return tideServiceAddress(kMeteoGaliciaBaseUrlKey, kDefaultMeteoGaliciaBaseUrl) +
         "/mgrss/predicion/mareas/jsonMareas.action?idPorto=" + encodeUriComponent(portId) +
         "&dataIni=" + encodeUriComponent(formatDayMonthYear(first)) +
         "&dataFin=" + encodeUriComponent(formatDayMonthYear(last));
}

// Port id and start are taken by value, so they stay valid in the coroutine while the request is
// under way.
TideDataFetch fetchMeteoGaliciaTides(std::string portId, int days, std::optional<DateTime> from) {
  const DateTime start = tideWindowStart(from, common::net::syncedNowUtc());
  // The limit is tighter than a caller may expect: 60 days are cut to 29, which with the day
  // before the start makes a request of 30 days. Zero or negative values become 1.
  const int span = std::clamp(days, 1, 29);
  auto fetched =
      co_await sunFetchJson(tideSourceName(TideProvider::meteogalicia),
                            meteoGaliciaTidesUrl(portId, start - Duration::days(1), start + Duration::days(span)),
                            readMeteoGaliciaTides, kTideCacheKind, JsonFetchOptions{.maxAge = Duration::hours(6)});
  if (!fetched) co_return fetched.error();
  TideDataSet data;
  // The series is computed first, because the next line empties the fetched list by moving it.
  data.series = interpolateTideExtremes(fetched->value);
  data.extremes = std::move(fetched->value);
  data.unit = "m";
  co_return common::Fetched<TideDataSet>{
      .value = std::move(data), .fetchedAt = fetched->fetchedAt, .fromCache = fetched->fromCache};
}

namespace {

class MeteoGaliciaTideService final : public TideService {
 public:
  TideProvider provider() const override { return TideProvider::meteogalicia; }
  TideStationFetch stations() const override { return fetchMeteoGaliciaStations(); }
  TideDataFetch tides(TideStation station, int days, std::optional<DateTime> from) const override {
    return fetchMeteoGaliciaTides(std::move(station.id), days, from);
  }
};

}  // namespace

const TideService& meteoGaliciaTideService() {
  static const MeteoGaliciaTideService service;
  return service;
}

}  // namespace orvane::weather
