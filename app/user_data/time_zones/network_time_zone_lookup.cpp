#include "user_data/time_zones/network_time_zone_lookup.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/number_text.h"
#include "base/text_trim.h"
#include "common/net/geo_host_fallback.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/qt_zone_rules.h"
#include "user_data/time_zones/ports.h"

namespace orvane::user_data {
namespace {

constexpr std::chrono::milliseconds kServiceTimeout{5000};

std::string googleTimeZoneBaseUrl() {
  std::string address = platform::Preferences::instance().getString(kGoogleTimeZoneBaseUrlKey).value_or("");
  if (address.empty()) address = kDefaultGoogleTimeZoneBaseUrl;
  if (address.back() == '/') address.pop_back();
  return address;
}

struct ChargedKey {
  std::string provider;
  std::string key;
};

// The provider's own key first; the Maps key serves the time-zone service too.
std::optional<ChargedKey> googleKey(const TimeZonesCredentialsPort& credentials) {
  if (!credentials.providerEnabledFlag || !credentials.credentialFor) return std::nullopt;
  for (const char* provider : {"google_timezone", "google_maps"}) {
    if (!credentials.providerEnabledFlag(provider)) continue;
    std::string key = credentials.credentialFor(provider);
    if (!key.empty()) return ChargedKey{provider, std::move(key)};
  }
  return std::nullopt;
}

}  // namespace

std::string normaliseZoneName(std::string_view name) {
  for (const std::string_view merged : {"Asia/Urumqi", "Asia/Kashgar", "Asia/Harbin", "Asia/Chongqing"}) {
    if (name == merged) return "Asia/Shanghai";
  }
  return std::string(name);
}

std::optional<std::string> googleTimeZoneName(const nlohmann::json& answer) {
  if (!answer.is_object()) return std::nullopt;
  const auto status = answer.find("status");
  const auto zoneId = answer.find("timeZoneId");
  if (status == answer.end() || *status != "OK" || zoneId == answer.end() || !zoneId->is_string()) {
    return std::nullopt;
  }
  std::string name = zoneId->get<std::string>();
  if (name.empty()) return std::nullopt;
  return name;
}

QCoro::Task<std::optional<std::string>> networkTimeZoneAt(double latitude, double longitude) {
  // A copy: the services outlive the wait even if start-up fills the port again.
  const TimeZonesCredentialsPort credentials = timeZonesCredentialsPort.get();
  if (credentials.timeZoneDbAt) {
    try {
      std::optional<std::string> name = co_await credentials.timeZoneDbAt(latitude, longitude);
      if (name && !name->empty()) co_return name;
    } catch (const std::exception& error) {
      platform::logLine(std::string("[time-zone] TimeZoneDB lookup failed: ") + error.what());
    }
  }
  co_return co_await googleTimeZoneAt(latitude, longitude);
}

QCoro::Task<std::optional<std::string>> googleTimeZoneAt(double latitude, double longitude) {
  const TimeZonesCredentialsPort credentials = timeZonesCredentialsPort.get();
  try {
    if (credentials.loadProviderCredentials) co_await credentials.loadProviderCredentials();
    const std::optional<ChargedKey> charged = googleKey(credentials);
    if (!charged) co_return std::nullopt;

    const std::int64_t timestamp = QDateTime::currentSecsSinceEpoch();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("location"),
                       QString::fromStdString(base::shortestDecimalText(latitude) + "," +
                                              base::shortestDecimalText(longitude)));
    query.addQueryItem(QStringLiteral("timestamp"), QString::number(timestamp));
    query.addQueryItem(QStringLiteral("key"), QString::fromStdString(charged->key));
    QUrl url(QString::fromStdString(googleTimeZoneBaseUrl() + "/maps/api/timezone/json"));
    url.setQuery(query);

    common::GeoFetchOptions options;
    options.timeout = kServiceTimeout;
    options.key = charged->key;
    options.latitude = latitude;
    options.longitude = longitude;
    options.timestamp = timestamp;
    const std::string urlText = url.toString(QUrl::FullyEncoded).toStdString();
    // The request is made apart from the await: its arguments must not be
    // temporaries of the awaiting expression.
    QCoro::Task<nlohmann::json> request = common::getJsonWithFallback(urlText, "timezone", "google", options);
    const nlohmann::json answer = co_await std::move(request);

    std::optional<std::string> name = googleTimeZoneName(answer);
    if (!name) co_return std::nullopt;
    if (credentials.recordProviderUsage) credentials.recordProviderUsage(charged->provider, 1);
    co_return normaliseZoneName(*name);
  } catch (const std::exception& error) {
    // The key never reaches this line: URLs in errors are reduced to their path.
    platform::logLine(std::string("[time-zone] Google time-zone lookup failed: ") + error.what());
    co_return std::nullopt;
  }
}

bool applyDeepLinkTimeZone(const std::optional<std::string>& value, platform::SelectedTimeZone& selection,
                           const base::ZoneRules& rules) {
  const std::string name(value ? base::trimmedText(*value) : std::string_view());
  if (name.empty()) return false;
  try {
    rules.findZone(name);
  } catch (const base::ZoneRulesError& error) {
    platform::logLine("deep link timezone \"" + name + "\" not recognised: " + error.what());
    return false;
  }
  // A zone named by the link stands as confirmed: no network check follows.
  selection.applyDisplayZone(name, platform::EphemerisTimezoneStatus::networkConfirmed);
  return true;
}

bool applyDeepLinkTimeZone(const std::optional<std::string>& value) {
  return applyDeepLinkTimeZone(value, platform::SelectedTimeZone::instance(), *platform::systemZoneRules());
}

}  // namespace orvane::user_data
