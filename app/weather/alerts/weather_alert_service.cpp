/*
 * Fetches the active alerts for a position from the NWS API and remembers the last good list with
 * its time and position. A request for the same position is answered from that cache while it is
 * fresh; otherwise one HTTP request is made, logged, checked and read. Failures reach the caller
 * as exceptions and leave the cache untouched, so the last good list and its time stay available.
 * The clock and cache live in a shared state that a running fetch holds as well.
 */
#include "weather/alerts/weather_alert_service.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <chrono>
#include <string>
#include <utility>

#include "common/net/network_log.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/preferences.h"
#include "weather/alerts/core/nws_alert_request.h"
#include "weather/alerts/core/weather_alert_error.h"
#include "weather/alerts/core/weather_alert_reader.h"

namespace orvane::weather {
namespace {

constexpr const char* kLogSource = "weather_alerts";
// The NWS API asks every client to name itself and a contact.
constexpr const char* kUserAgent = "OrvanePro/1.5 (support@orvane.app)";

// Read again for each request, so a changed preference applies from the next one. An empty value
// counts as unset, and one trailing slash is removed because the path is appended directly.
std::string nwsApiAddress() {
  std::string address = platform::Preferences::instance().getString(kNwsApiBaseUrlKey).value_or("");
  if (address.empty()) address = kDefaultNwsApiBaseUrl;
  if (address.ends_with('/')) address.pop_back();
  return address;
}

// The body as UTF-8, read in the character set its Content-Type gives; a
// set this platform cannot decode is read as Latin-1, which reads any bytes.
std::string bodyText(const platform::HttpResponse& response) {
  const std::string charset = alertBodyCharset(response.header("Content-Type").value_or(""));
  const QByteArray bytes = QByteArray::fromStdString(response.body);
  QStringDecoder decoder(charset.c_str());
  const QString text = decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
  return text.toStdString();
}

}  // namespace

WeatherAlertService::WeatherAlertService(Clock clock) : state_(std::make_shared<State>(State{std::move(clock)})) {}

// The position must match exactly, so even a tiny move causes a new request. The age must not be
// negative: if the clock is set back from 12:00 to 11:59 after a fetch, the age is -60 seconds and
// the cache counts as stale.
bool WeatherAlertService::isFresh(const State& state, double latitude, double longitude) {
  if (!state.cache || state.cache->latitude != latitude || state.cache->longitude != longitude) return false;
  const base::Duration age = state.clock().difference(state.cache->fetchedAt);
  return age >= base::Duration() && age <= kAlertCacheFreshness;
}

bool WeatherAlertService::isAlertCacheFresh(double latitude, double longitude) const {
  return isFresh(*state_, latitude, longitude);
}

// Gives the last list whatever its age or position. No value means that no fetch has succeeded
// yet, while an empty list is a good answer without alerts.
std::optional<std::vector<WeatherAlert>> WeatherAlertService::cachedAlerts() const {
  if (!state_->cache) return std::nullopt;
  return state_->cache->alerts;
}

std::optional<base::DateTime> WeatherAlertService::lastSuccessAt() const {
  if (!state_->cache) return std::nullopt;
  return state_->cache->fetchedAt;
}

QCoro::Task<std::vector<WeatherAlert>> WeatherAlertService::fetchActiveAlerts(double latitude, double longitude) {
  return fetch(state_, latitude, longitude);
}

// Takes the state by value, so the coroutine shares ownership across its suspension and does not
// need the service to be still alive when the response arrives.
QCoro::Task<std::vector<WeatherAlert>> WeatherAlertService::fetch(std::shared_ptr<State> state, double latitude,
                                                                  double longitude) {
  common::NetworkLog& log = common::networkLog();
  if (isFresh(*state, latitude, longitude)) {
    log.recordCacheHit(kLogSource, "NWS alerts cache");
    // A copy: the cache keeps its list.
    co_return std::vector<WeatherAlert>(state->cache->alerts);
  }

  // Measured with the steady clock, so a change of the system time during the request does not
  // distort the logged duration.
  const auto started = std::chrono::steady_clock::now();
  const auto elapsedMs = [started] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  };
  platform::HttpRequest request{
      .url = nwsApiAddress() + activeAlertsPathAndQuery(latitude, longitude),
      .headers = {{"User-Agent", kUserAgent}, {"Accept", "application/geo+json"}},
      .timeout = kAlertRequestTimeout,
  };
  platform::HttpResponse response;
  std::string failure;
  try {
    response = co_await platform::HttpClient().send(std::move(request));
  } catch (const platform::HttpError& error) {
    failure = error.what();
  }
  if (!failure.empty()) {
    log.recordNetworkFetch(kLogSource, false, elapsedMs(), "NWS alerts " + failure);
    throw WeatherAlertError("Network error: " + failure);
  }
  const std::string note = "NWS alerts HTTP " + std::to_string(response.status);
  // Logged before the status checks throw, so a refused request is recorded as well. Only 200
  // counts as a success.
  log.recordNetworkFetch(kLogSource, response.status == 200, elapsedMs(), note);
  // Has to come before the general check, which would otherwise report a 404 as an ordinary error
  // instead of a place without coverage.
  if (response.status == 404) throw WeatherAlertsNotCovered();
  if (response.status != 200) throw WeatherAlertError("NWS returned " + std::to_string(response.status));

  // Taken once, after the response, and used both for reading the alerts and as fetchedAt, so the
  // cache's age does not include the waiting time.
  const base::DateTime now = state->clock();
  std::vector<WeatherAlert> alerts = readActiveAlerts(bodyText(response), now);
  // Replaced only after the body has been read; if reading throws, the previous list stays.
  state->cache = Cache{.alerts = alerts, .fetchedAt = now, .latitude = latitude, .longitude = longitude};
  co_return alerts;
}

}  // namespace orvane::weather
