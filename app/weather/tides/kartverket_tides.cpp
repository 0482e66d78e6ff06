/*
 * Asks for a port's tides by coordinates and name instead of a station id, in a single request.
 * The reader already returns a complete data set, so the result of the fetch, error or success, is
 * passed on unchanged. That is why nothing is merged, sorted or interpolated here, unlike in the
 * other tide services.
 */
#include <cstdio>

#include "common/geo/map_app_links.h"
#include "common/net/network_time.h"
#include "weather/tides/core/kartverket_tide_reader.h"
#include "weather/tides/core/tide_series.h"
#include "weather/tides/other_station_tides.h"
#include "weather/tides/tide_data_fetch.h"
#include "weather/tides/tide_service_providers.h"
#include "weather/tides/tide_services.h"

namespace orvane::weather {

using base::DateTime;
using base::Duration;

namespace {

// Rounds to four decimals and pads with zeros: 60.39299 becomes "60.3930" and 5 becomes "5.0000".
// The unnamed namespace keeps it apart from the function of the same name in the marine model
// code.
std::string fourDecimals(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

}  // namespace

std::string kartverketTidesUrl(const TideStation& station, const DateTime& first, const DateTime& last) {
  // The port name is free text and is therefore encoded; the coordinates are plain digits, sign
  // and point.
  return tideServiceAddress(kKartverketBaseUrlKey, kDefaultKartverketBaseUrl) + "/tideapi.php?lat=" +
         fourDecimals(station.latitude) + "&lon=" + fourDecimals(station.longitude) +
         "&fromtime=" + formatKartverketTime(first) + "&totime=" + formatKartverketTime(last) +
         "&datatype=all&refcode=cd&lang=en&place=" + common::geo::encodeUriComponent(station.name) +
         "&file=&interval=60&dst=0&tzone=0&tide_request=locationdata";
}

// The station is taken by value, so the coroutine owns its copy while it waits for the answer.
TideDataFetch fetchKartverketTides(TideStation station, int days, std::optional<DateTime> from) {
  const DateTime start = tideWindowStart(from, common::net::syncedNowUtc());
  co_return co_await fetchTideData(tideSourceName(TideProvider::kartverket),
                                   kartverketTidesUrl(station, start - Duration::days(1), start + Duration::days(days)),
                                   [](const std::string& body) { return readKartverketTides(body); },
                                   Duration::hours(6));
}

namespace {

class KartverketTideService final : public TideService {
 public:
  TideProvider provider() const override { return TideProvider::kartverket; }
  TideStationFetch stations() const override { return builtInTideStationList(TideProvider::kartverket); }
  TideDataFetch tides(TideStation station, int days, std::optional<DateTime> from) const override {
    // Kartverket is asked by the port's coordinates and name.
    return fetchKartverketTides(std::move(station), days, from);
  }
};

}  // namespace

const TideService& kartverketTideService() {
  static const KartverketTideService service;
  return service;
}

}  // namespace orvane::weather
