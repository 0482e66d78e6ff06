/*
 * Composes the address of each service's station list and fetches it with the reader that turns
 * the answer into stations. A base address comes from tideServiceAddress, given a settings key and
 * a default, and the fixed path and query are appended to it. The five JSON services go through
 * sunFetchJson with the shared cache kind and timeout, while JMA's text page goes through
 * fetchTideData. Nothing is retried or kept in memory here.
 */
#include "weather/tides/tide_station_sources.h"

#include <QByteArray>
#include <QUrl>

#include "common/net/cached_fetch.h"
#include "platform/core/preferences.h"
#include "weather/tides/core/tide_station_list_readers.h"
#include "weather/tides/tide_data_fetch.h"
#include "weather/tides/tide_services.h"

namespace orvane::weather {

namespace {

using base::Duration;
using common::net::sunFetchJson;
using common::net::JsonFetchOptions;
using nlohmann::json;

constexpr std::chrono::milliseconds kListTimeout{30000};

// The timeout is common to the JSON lists, so a caller chooses just the age up to which a cached
// list will do.
JsonFetchOptions listOptions(Duration maxAge) { return JsonFetchOptions{.maxAge = maxAge, .timeout = kListTimeout}; }

// Encodes the characters that would end or alter a query value: "a+b&c" becomes "a%2Bb%26c".
std::string queryValue(const std::string& text) {
  return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

}  // namespace

TideStationFetch fetchMeteoGaliciaStations() {
  const std::string url = tideServiceAddress(kMeteoGaliciaBaseUrlKey, kDefaultMeteoGaliciaBaseUrl) +
                          "/mgrss/predicion/mareas/jsonMareas.action";
  co_return co_await sunFetchJson(tideSourceName(TideProvider::meteogalicia), url, readMeteoGaliciaStationList,
                                  kTideCacheKind, listOptions(Duration::days(7)));
}

TideStationFetch fetchMarineInstituteStations() {
  // The query names three columns, and distinct() drops repeated rows, as the table holds
  // predictions and a station would otherwise come back once per row.
  const std::string url = tideServiceAddress(kMarineInstituteBaseUrlKey, kDefaultMarineInstituteBaseUrl) +
                          "/erddap/tabledap/IMI-TidePrediction.json?stationID,longitude,latitude&distinct()";
  co_return co_await sunFetchJson(tideSourceName(TideProvider::marineInstitute), url, parseMarineInstituteTideStations,
                                  kTideCacheKind, listOptions(Duration::days(7)));
}

TideStationFetch loadDfoTideStations() {
  const std::string url = tideServiceAddress(kDfoBaseUrlKey, kDefaultDfoBaseUrl) + "/api/v1/stations";
  co_return co_await sunFetchJson(tideSourceName(TideProvider::dfo), url, readDfoStationList, kTideCacheKind,
                                  listOptions(Duration::days(7)));
}

TideStationFetch loadDmiTideStations() {
  const std::string url = tideServiceAddress(kDmiBaseUrlKey, kDefaultDmiBaseUrl) +
                          "/v2/oceanObs/collections/station/items?status=Active&type=Tide-gauge-primary&limit=1000";
  co_return co_await sunFetchJson(tideSourceName(TideProvider::dmi), url, readDmiStationList, kTideCacheKind,
                                  listOptions(Duration::days(7)));
}

TideStationFetch loadJmaTideStations() {
  const std::string url = tideServiceAddress(kJmaBaseUrlKey, kDefaultJmaBaseUrl) + "/kaiyou/db/tide/suisan/station.php";
  co_return co_await fetchTideData(
      tideSourceName(TideProvider::jma), url, [](const std::string& page) { return parseJmaTideStations(page); },
      Duration::days(30), kListTimeout);
}

std::string cwaTideForecastUrl() {
  // Without a stored key the request is still built, with nothing after "Authorization=".
  const std::string key = platform::Preferences::instance().getString(kCwaAccessKeyKey).value_or("");
  return tideServiceAddress(kCwaBaseUrlKey, kDefaultCwaBaseUrl) +
         "/api/v1/rest/datastore/F-A0021-001?Authorization=" + queryValue(key);
}

TideStationFetch loadCwaTideStations() {
  co_return co_await sunFetchJson(tideSourceName(TideProvider::cwa), cwaTideForecastUrl(), parseCwaTideStations,
                                  kTideCacheKind, listOptions(Duration::hours(6)));
}

}  // namespace orvane::weather
