/*
 * Fetches a summit's seven-day forecast through the card cache and parses it. The coordinates give
 * a zone name that is used twice: in the request, so that the reply's hours are local readings,
 * and in the zone lookup, which lets the parser turn those readings into instants. The parser is
 * handed to the cached read, and the outcome is a forecast with its source or a thrown error.
 */
#include "planning/summits/cloud_sea_forecast_fetch.h"

#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "astronomy/time_zones/time_zone_name_lookup.h"
#include "base/json_parse.h"
#include "base/number_text.h"
#include "common/net/cached_fetch.h"
#include "platform/core/preferences.h"
#include "platform/core/qt_zone_rules.h"

namespace orvane::planning {

std::string summitTimeZoneName(const CloudSeaSummit& summit) {
  try {
    return std::string(astro::timeZoneNameAt(summit.latitude, summit.longitude));
  } catch (const std::exception&) {
    return "UTC";
  }
}

std::shared_ptr<const base::IanaZone> cloudSeaZone(const std::string& zoneName) {
  try {
    return platform::systemZoneRules()->findZone(zoneName);
  } catch (const base::ZoneRulesError&) {
    // A null zone is a usable result: the parser then takes the local readings as UTC.
    return nullptr;
  }
}

std::string cloudSeaForecastUrl(const CloudSeaSummit& summit, const std::string& zoneName) {
  std::string base = platform::Preferences::instance().getString(kCloudSeaForecastBaseUrlKey).value_or("");
  if (base.empty()) base = kDefaultCloudSeaForecastBaseUrl;
  // One trailing slash is dropped so that "host/" does not give "host//v1/forecast".
  if (base.ends_with('/')) base.pop_back();
  return base + "/v1/forecast?latitude=" + base::fixedTextTiesEven(summit.latitude, 4) +
         "&longitude=" + base::fixedTextTiesEven(summit.longitude, 4) +
         "&hourly=temperature_2m,dew_point_2m,relative_humidity_2m,cloud_cover_low,cloud_cover_mid,"
         "cloud_cover_high,wind_speed_10m,precipitation&timezone=" +
         zoneName + "&forecast_days=7";
}

QCoro::Task<CloudSeaForecastFetch> fetchCloudSeaForecast(CloudSeaSummit summit, bool force) {
  const std::string zoneName = summitTimeZoneName(summit);
  const std::shared_ptr<const base::IanaZone> zone = cloudSeaZone(zoneName);
  // An answer that does not read is never kept: the last good one stands in.
  auto readsAsForecast = [&](const std::string& body) -> std::optional<CloudSeaForecast> {
    const nlohmann::json answer = base::parseJsonOrDiscarded(body);
    if (answer.is_discarded()) {
      throw CloudSeaForecastError(CloudSeaForecastError::Kind::format, "cloud sea forecast: the answer is no JSON");
    }
    return parseCloudSeaForecast(summit, answer, zoneName, zone);
  };
  // A local, not a braced temporary: GCC 12 destroys aggregate temporaries of
  // a co_await expression twice.
  common::CachedFetchOptions options{.maxAge = force ? base::Duration() : base::Duration::minutes(30),
                                     .timeout = std::chrono::milliseconds(15000)};
  common::CachedReadResult<CloudSeaForecast> read = co_await common::fetchCachedRead(
      cloudSeaForecastUrl(summit, zoneName), kCloudSeaCacheKind, std::move(options), std::move(readsAsForecast));
  const common::CachedTextResult& fetched = read.fetched;
  // Without a value the causes are tried in order: the parser's exception, a 404, then the
  // request's own error. The 404 test has to precede the last one, or a 404 that also carries an
  // error would lose its "not found" text.
  if (!read.value) {
    if (read.readFailure) std::rethrow_exception(read.readFailure);
    if (fetched.statusCode == 404) {
      throw CloudSeaForecastError(CloudSeaForecastError::Kind::format, "not found");
    }
    if (fetched.error) std::rethrow_exception(fetched.error);
    throw std::runtime_error("cloud sea forecast failed");
  }
  co_return CloudSeaForecastFetch{std::move(*read.value), fetched.fromCache, fetched.fetchedAt};
}

}  // namespace orvane::planning
