#include "user_data/time_zones/time_zone_db_client.h"

#include <QUrl>
#include <QUrlQuery>
#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "base/number_text.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "user_data/time_zones/network_time_zone_lookup.h"
#include "user_data/time_zones/ports.h"

namespace orvane::user_data {
namespace {

constexpr std::chrono::milliseconds kTimeout{5000};
constexpr const char* kProvider = "timezonedb";

std::string baseUrl() {
  std::string address = platform::Preferences::instance().getString(kTimeZoneDbBaseUrlKey).value_or("");
  if (address.empty()) address = kDefaultTimeZoneDbBaseUrl;
  if (address.back() == '/') address.pop_back();
  return address;
}

QString coordinate(double degrees) { return QString::fromStdString(base::fixedTextTiesAway(degrees, 7)); }

}  // namespace

std::optional<std::string> timeZoneDbZoneName(std::string_view body) {
  const auto answer = base::parseJsonOrDiscarded<nlohmann::json>(body);
  if (answer.is_discarded() || !answer.is_object()) return std::nullopt;
  const auto status = answer.find("status");
  const auto zone = answer.find("zoneName");
  if (status == answer.end() || *status != "OK" || zone == answer.end() || !zone->is_string()) return std::nullopt;
  std::string name = zone->get<std::string>();
  if (name.empty()) return std::nullopt;
  return name;
}

QCoro::Task<std::optional<std::string>> fetchTimeZoneDbZone(double latitude, double longitude,
                                                            platform::HttpClient http) {
  const TimeZonesCredentialsPort credentials = timeZonesCredentialsPort.get();
  try {
    if (credentials.loadProviderCredentials) co_await credentials.loadProviderCredentials();
    if (!credentials.providerEnabledFlag || !credentials.credentialFor) co_return std::nullopt;
    if (!credentials.providerEnabledFlag(kProvider)) co_return std::nullopt;
    const std::string key = credentials.credentialFor(kProvider);
    if (key.empty()) co_return std::nullopt;

    QUrlQuery query;
    query.addQueryItem(QStringLiteral("key"), QString::fromStdString(key));
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("json"));
    query.addQueryItem(QStringLiteral("by"), QStringLiteral("position"));
    query.addQueryItem(QStringLiteral("lat"), coordinate(latitude));
    query.addQueryItem(QStringLiteral("lng"), coordinate(longitude));
    QUrl url(QString::fromStdString(baseUrl() + "/v2.1/get-time-zone"));
    url.setQuery(query);
    const platform::HttpResponse response =
        co_await http.get(url.toString(QUrl::FullyEncoded).toStdString(), {}, kTimeout);
    if (response.status != 200) co_return std::nullopt;
    const std::optional<std::string> name = timeZoneDbZoneName(response.body);
    if (!name) co_return std::nullopt;
    if (credentials.recordProviderUsage) credentials.recordProviderUsage(kProvider, 1);
    co_return normaliseZoneName(*name);
  } catch (const std::exception& error) {
    // HTTP errors name the path only, never the key in the query.
    platform::logLine(std::string("[time-zone] TimeZoneDB lookup failed: ") + error.what());
    co_return std::nullopt;
  }
}

}  // namespace orvane::user_data
